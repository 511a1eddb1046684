/*
 * Joins a real Link to a simulated logger and moves the fake clock until the link comes to rest,
 * so that hours of waiting cost no real time. Both ends get the same baud code before anything is
 * sent. The exchange's signals keep note of whether the last command went unanswered, which is how
 * a download that would wait on is recognised and stopped.
 */
#include "support/link_bench.h"

#include "records/datasets/dataset_file.h"
#include "support/printers.h"

namespace varo {

LinkBench::LinkBench(const sim::Identity& identity, LinkType type, int baud_code)
    : logger(clock, identity), link(serial, usb_driver, *tables, settings, clock, status, prompter) {
    logger.set_status(sim::Status::stopped);
    logger.set_baud_rate(baud_rate_of(baud_code));
    if (type == LinkType::usb)
        usb_driver.plug_in("QPN3USB", &logger);
    else
        serial.attach(&logger);
    tables->options.update([&](Options& options) {
        options.conn_type = type;
        options.baud = baud_code;
    });
    link.line.set_connection_type(type);
    QObject::connect(&link.sequencer, &Sequencer::wait_changed, &status, [this](WaitText text) { wait = text; });
    QObject::connect(&link.exchange, &Exchange::gave_up, &status, [this] { given_up_ = true; });
    QObject::connect(&link.exchange, &Exchange::sent, &status, [this] { given_up_ = false; });
}

void LinkBench::run_until_idle() {
    EXPECT_TRUE(clock.advance_until([this] { return !link.process.is_busy(); }, 10h)) << "the link hangs";
    // The loop stops as soon as the link is idle, so actions due at this same moment may be left;
    // this runs them.
    clock.advance(0ms);
}

void LinkBench::connect_logger() {
    link.process.connect_logger();
    run_until_idle();
    logger.commands.clear();
}

bool LinkBench::download() {
    bool stored = false;
    // The connection ends with this object, so the lambda is not called once the local it writes
    // to is gone.
    const QObject watcher;
    QObject::connect(&link.download, &Download::ended, &watcher, [&](bool outcome) { stored = outcome; });
    link.download.update();
    finish_download();
    return stored;
}

void LinkBench::finish_download() {
    EXPECT_TRUE(clock.advance_until([this] { return !link.process.is_busy() || has_given_up(); }, 10h))
        << "the link hangs";
    if (has_given_up())
        link.download.stop();
    run_until_idle();
}

std::vector<sim::Sample> LinkBench::stored_samples() {
    const RecordSet set = link.logger.record();
    return as_samples(tables->datasets.has_table(set) ? read_dataset(tables->datasets.path_of(set)) : Dataset{});
}

QString LinkBench::heard() {
    QStringList names;
    // Takes the list and leaves an empty one, so the next call reports only newer commands. A
    // START whose payload begins with byte 2 is listed as START2.
    for (const sim::Command& command : std::exchange(logger.commands, {})) {
        const bool numbered = command.name == "START" || command.name.endsWith("CHSU");
        names << QString::fromLatin1(command.name) + (numbered ? QString::number(byte_at(command.payload, 0)) : "");
    }
    return names.join(u' ');
}

std::vector<sim::Sample> as_samples(const Dataset& rows) {
    std::vector<sim::Sample> samples;
    for (const SampleRow& row : rows_of(rows))
        samples.push_back({static_cast<int>(row.sam_num),
                           static_cast<int>(row.sam_type),
                           row.sam_dt,
                           {row.ch.begin(), row.ch.begin() + 4}});
    return without_event_values(std::move(samples));
}

std::vector<sim::Sample> without_event_values(std::vector<sim::Sample> samples) {
    for (sim::Sample& sample : samples)
        if (sample.type != 1)
            sample.values.clear();
    return samples;
}

} // namespace varo
