/*
 * Builds the parts of the link and joins them by reference, from the serial port and cable up to
 * the download. The work is all in the constructor's initialiser list.
 */
#include "link/link.h"

#include "startup/tables.h"

namespace varo {

// Members are built in the order of their declaration in link.h, whatever the order here, so a
// part must be declared after those it is given. The exchange's callback reads `logger` at each
// call and holds `this`, so a Link must stay where it was built. The tables must outlive it.
Link::Link(Transport& serial, UsbDriver& usb_driver, Tables& tables, const Settings& settings, Clock& clock,
           StatusLine& status, Prompter& prompter)
    : logger(tables.record_sets), usb(usb_driver, tables.folder, tables.options, clock, status, prompter),
      line(serial, usb, settings, tables.options, status),
      exchange(line, usb, clock, status, prompter, [this](Reply reply) { return payload_size(reply, logger); }),
      commands(exchange, logger, clock, status, prompter), replies(exchange, commands, logger, status),
      sequencer(exchange, commands, replies, clock),
      process(sequencer, commands, exchange, line, logger,
              {tables.options, tables.lookups, tables.trigger_names, tables.record_sets, tables.datasets}, clock,
              status),
      trips(process, sequencer, commands, logger,
            {tables.lookups, tables.record_sets, tables.templates, tables.datasets, tables.view}, clock, status,
            prompter),
      packet_reader(exchange, commands, logger, status),
      download_store(tables.record_sets, tables.datasets, tables.view, tables.saved_datasets, tables.locations,
                     tables.lookups, status, prompter),
      download(process, sequencer, exchange, line, packet_reader, download_store, logger, tables.record_sets,
               tables.options, status) {}

} // namespace varo
