// How long the end of a full download takes, and how busy a download keeps the wire.
#include "measure.h"
#include "platform/files.h"
#include "platform/ftdi_driver.h"
#include "platform/serial_port.h"
#include "sim/pseudo_terminal.h"
#include "support/link_bench.h"

#include <QCoreApplication>

#include <sys/resource.h>

using namespace varo;
using namespace varo::bench;

namespace {

// Prints two groups of figures from a simulated logger. The first stores the image of a filled
// memory and sets the time beside a bare flushed write of the same table, then beside an image
// made of nothing but false markers. The second runs a Link against the logger through a pseudo
// terminal, once as RS232 and once as USB, and works out for how much of the download the logger
// was sending.
constexpr int full_memory = 135265;

void finish_download() {
    LinkBench bench;
    bench.logger.fill(full_memory);
    bench.connect_logger();
    const RecordSet set = bench.link.logger.record();
    const auto finish = [&](const QByteArray& image) {
        return median_ms(5, [&] { bench.link.download_store.store(image, {set}); });
    };
    const double finish_ms = finish(bench.logger.memory().read(0, logger_memory_size));
    rusage usage{};
    // ru_maxrss is the highest figure the process has reached and never falls, so it is read
    // before the hostile image can raise it. Linux gives it in kilobytes.
    getrusage(RUSAGE_SELF, &usage);

    const QByteArray table = read_file(bench.tables->datasets.path_of(bench.link.logger.record()));
    const double plain_ms = median_ms(5, [&] {
        QFile file(bench.folder.filePath("plain"));
        open_file(file, QIODevice::WriteOnly);
        write_all(file, table);
        flush_to_disk(file);
    });
    // Each false marker claims the longest record there is, which costs the most CRC.
    const double hostile_ms = finish(("\xAA\x55" + IntToStr2(SampleRecord::longest)).repeated(logger_memory_size / 4));

    report("finish_download", finish_ms, "ms");
    report("finish_download_per_plain_write", finish_ms / plain_ms, "x");
    report("finish_download_memory", static_cast<double>(usage.ru_maxrss) / 1024, "MB");
    report("hostile_decode", hostile_ms, "ms");
    report("hostile_decode_per_finish_download", hostile_ms / finish_ms, "x");
}

void wire_share(const char* name, LinkType type) {
    Workbench bench;
    SystemClock clock;
    sim::Logger logger(clock);
    logger.set_baud_rate(115200);
    logger.fill(1500);
    const sim::PseudoTerminal terminal(logger);
    // The port's name has to be in the file before Settings is built from the folder.
    replace_file(bench.folder.filePath("varo2.ini"),
                 (type == LinkType::usb ? "[usb]\nQPN3USB=" : "[serial]\nport1=") + terminal.path().toUtf8());
    bench.tables->options.update([&](Options& options) {
        options.conn_type = type;
        options.baud = baud_code_of(115200);
    });
    const Settings settings(bench.folder);
    SerialPort port;
    FtdiDriver usb(settings);
    Link link(port, usb, *bench.tables, settings, clock, bench.status, bench.prompter);
    // Sleeps until an event arrives instead of spinning, and asks busy() again after each batch.
    const auto run_while = [](const auto& busy) {
        while (busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    link.line.set_connection_type(type);
    link.process.connect_logger();
    run_while([&] { return link.process.is_busy(); });

    // Connecting has already made the logger send, so that time is subtracted below.
    const auto sent_before = logger.time_sending();
    const Stopwatch stopwatch(clock);
    Milliseconds until_last_packet{0};
    // Each signal overwrites the time before it, so whatever follows the last one is left out.
    QObject::connect(&link.download, &Download::progress, [&] { until_last_packet = stopwatch.elapsed(); });
    link.download.all_data();
    run_while([&] { return link.process.is_busy(); });
    // Sending for 900 ms with the last progress at 1000 ms gives 90 %.
    report(name, 100.0 * (logger.time_sending() - sent_before) / until_last_packet, "%");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // Goes first, since its memory figure is the peak of the whole process so far.
    finish_download();
    wire_share("wire_share_rs232", LinkType::rs232);
    wire_share("wire_share_usb", LinkType::usb);
}
