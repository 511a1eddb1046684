// Serves one simulated logger on a pseudo-terminal, whose path is the one line that it prints.
#include "sim/logger.h"
#include "sim/pseudo_terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <iostream>
#include <limits>

// The order of the locals matters: the terminal keeps a reference to the logger, so it is declared
// after it and destroyed before it, and the clock is declared ahead of both.
int main(int argc, char** argv) {
    using namespace varo;
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("A simulated logger on a pseudo-terminal.");
    options.addHelpOption();
    options.addOptions(
        {{"type", "Logger type, 1 to 3.", "type", "1"},
         {"serial", "Serial number, seven digits.", "serial", "1000001"},
         {"samples", "Records already in the memory.", "count", "2880"},
         {"event-every", "Every n-th of them is an event; 0 for none.", "n", "200"},
         {"baud", "Baud rate.", "rate", "19200"},
         {"damaged-packet", "Every answer to this packet request, counted from 0, fails its CRC.", "n"},
         {"lost-packet", "The answer to this packet request, counted from 0 with resends, is lost. May be repeated.",
          "n"},
         {"late-packet",
          "The answer to this packet request, counted as for --lost-packet, comes late. May be repeated.", "n"},
         {"lateness", "How late a late answer comes, in milliseconds.", "ms", "1500"},
         {"unknown-reply",
          "The first command of this name, such as HELLO, is answered with XY, a code that no logger "
          "sends. May be repeated.",
          "name"}});
    // Ends the program here for --help or an unknown option, before any terminal is made.
    options.process(application);

    SystemClock clock;
    sim::Logger logger(clock, {options.value("type").toInt(), options.value("serial").toLatin1()});
    logger.set_baud_rate(options.value("baud").toInt());
    // The defaults ask for 2880 records of which each 200th is an event, 14 events in all.
    logger.fill(options.value("samples").toInt(), options.value("event-every").toInt());
    // This option has no default. Without the test its empty value would read as 0, and packet 0
    // would be damaged in every run. The largest int as the count suits an option that promises
    // every answer.
    if (options.isSet("damaged-packet"))
        logger.faults.at_packet(sim::Fault::bad_crc, options.value("damaged-packet").toInt(),
                                std::numeric_limits<int>::max());
    // An option that was not given yields an empty list, so these loops need no test.
    for (const QString& packet : options.values("lost-packet"))
        logger.faults.at_packet(sim::Fault::lost_reply, packet.toInt());
    for (const QString& packet : options.values("late-packet"))
        logger.faults.at_packet(sim::Fault::late_reply, packet.toInt());
    logger.faults.lateness = Milliseconds(options.value("lateness").toInt());
    for (const QString& name : options.values("unknown-reply"))
        logger.faults.at_command(sim::Fault::unknown_reply, name.toLatin1());
    const sim::PseudoTerminal terminal(logger);
    // Output to a pipe is buffered and the event loop runs until the program quits, so without the
    // flush a parent process would wait in vain for the path.
    std::cout << terminal.path().toStdString() << '\n' << std::flush;
    return QCoreApplication::exec();
}
