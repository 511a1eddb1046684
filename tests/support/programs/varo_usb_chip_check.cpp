// Drives the USB layer against real FTDI converter chips: the driver's calls, the plug notices, a download through the
// link and the tray program's modem cable, each through the system's serial driver and through libftdi. It runs where
// a logger and a modem answer on the chips' lines, as in the emulated system of scripts/usb_on_emulated_chip, and
// asks for a chip to be pulled out and put back by writing "unplug logger", "plug logger", "unplug modem" or
// "plug modem" to the file named by --requests. Each check prints one line; the exit status is 0 when none failed.
#include "link/link.h"
#include "platform/ftdi_driver.h"
#include "platform/serial_port.h"
#include "records/datasets/dataset_file.h"
#include "startup/startup.h"
#include "support/fake_prompter.h"
#include "support/workbench.h"
#include "tray/modem_cable.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <iostream>
#include <set>

namespace varo {
namespace {

using namespace std::chrono_literals;

/// The descriptions by which the programs choose their cables.
const QString logger_description = "QPN3USB";
// Taken from ModemCable, so that the label given to the chip here follows any change there.
const QString modem_description = ModemCable::description;

/// What the chips' lines are known by, as the command line gives it.
struct Chips {
    // Both serial numbers serve twice: as part of a device path on the kernel way, and as the key
    // to a chip's new description on the libftdi way.
    QString logger_serial;
    QString modem_serial;
    QString requests;
    // A lower bound for the download check: more stored samples pass, fewer fail.
    int samples = 0;
};

// Prints the outcome of each check of one way as it falls and counts the failures, which main()
// adds up over both ways.
class Report {
public:
    explicit Report(QString way) : way_(std::move(way)) {}

    // Gives `holds` back so that a caller can stop where later steps build on this one.
    // `otherwise` is printed only on failure, but callers work it out in either case.
    bool check(bool holds, const QString& what, const QString& otherwise = {}) {
        if (holds)
            print("ok", what);
        else
            fail(what + (otherwise.isEmpty() ? "" : ": " + otherwise));
        return holds;
    }
    void fail(const QString& what) {
        print("FAILED", what);
        ++failures;
    }
    /// For what the chip, or the way that reaches it, may not offer: its refusal is told and fails nothing, but a
    /// chip that went away, or a handle that was lost, fails.
    void may_refuse(UsbStatus status, const QString& what) {
        // The three statuses in the middle branch mean that the chip or its handle is gone, which
        // no missing feature explains. Any other refusal is printed as "cannot" and leaves the
        // count of failures alone.
        const QString text = emesg(status).trimmed();
        if (status == UsbStatus::ok)
            print("ok", what);
        else if (status == UsbStatus::io_error || status == UsbStatus::invalid_handle ||
                 status == UsbStatus::device_not_opened)
            fail(what + ": " + text);
        else
            print("cannot", what + ": " + text);
    }

    int failures = 0;

private:
    void print(const char* outcome, const QString& what) const {
        // Outcome and way are padded to seven columns so that the lines align. `what` goes in
        // last, since a "%1" within it would otherwise be taken for a place to fill. The flush
        // keeps each line even if the process is ended during a later check.
        std::cout << QString("%1 %2 %3\n").arg(outcome, -7).arg(way_ + ':', -7).arg(what).toStdString() << std::flush;
    }

    QString way_;
};

QString status_text(UsbStatus status) {
    return emesg(status).trimmed();
}

/// Lets events run until `done` holds or `most` has passed. `done` is not asked again once it held.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds most) {
    const QDeadlineTimer deadline(most);
    // Asked once before any waiting, so a condition that already holds costs no time and the loop
    // below is never entered.
    bool held = done();
    QEventLoop loop;
    QTimer look;
    // `done` is asked before the deadline is looked at, so a condition that comes true by the last
    // look still counts. Quitting at the first success matters, as some callers pass a `done` that
    // opens a port or takes bytes out of a queue.
    look.callOnTimeout([&] {
        held = done();
        if (held || deadline.hasExpired())
            loop.quit();
    });
    look.start(20ms);
    // A loop of its own lets timers, plug notices and the link's signals be served while the
    // caller stands still.
    if (!held)
        loop.exec();
    return held;
}

/// Only the libftdi way gives the chip's own description, which is the emulator's whatever is asked: the chips are
/// told apart by their serial numbers and given the descriptions of the cables that they stand for.
class Relabelled final : public UsbDriver {
public:
    // The wrapped driver is only referred to and must outlive this object. Way sees to that by
    // declaring it first.
    Relabelled(UsbDriver& driver, QMap<QString, QString> descriptions)
        : driver_(driver), descriptions_(std::move(descriptions)) {
        // Whoever is given this object connects to its signal, not to the wrapped driver's, so
        // plug notices have to be passed on.
        connect(&driver, &UsbDriver::devices_changed, this, &UsbDriver::devices_changed);
    }

    UsbStatus list_devices(std::vector<UsbDevice>& devices) override {
        // Order and number of the devices stay as the driver gave them, which is why open() can
        // pass its index on unchanged. A chip whose serial number is not in the map keeps its own
        // description.
        const UsbStatus status = driver_.list_devices(devices);
        for (UsbDevice& device : devices)
            device.description = descriptions_.value(device.serial_number, device.description);
        return status;
    }
    UsbStatus open(int index, UsbHandle& handle) override { return driver_.open(index, handle); }
    UsbStatus close(UsbHandle handle) override { return driver_.close(handle); }
    UsbStatus set_baud_rate(UsbHandle handle, int rate) override { return driver_.set_baud_rate(handle, rate); }
    UsbStatus set_data_8_1_n(UsbHandle handle) override { return driver_.set_data_8_1_n(handle); }
    UsbStatus set_flow_control_none(UsbHandle handle) override { return driver_.set_flow_control_none(handle); }
    UsbStatus set_dtr(UsbHandle handle) override { return driver_.set_dtr(handle); }
    UsbStatus set_rts(UsbHandle handle) override { return driver_.set_rts(handle); }
    UsbStatus set_timeouts(UsbHandle handle, std::chrono::milliseconds read, std::chrono::milliseconds write) override {
        return driver_.set_timeouts(handle, read, write);
    }
    UsbStatus queue_status(UsbHandle handle, int& waiting) override { return driver_.queue_status(handle, waiting); }
    UsbStatus read(UsbHandle handle, int most, QByteArray& bytes) override { return driver_.read(handle, most, bytes); }
    UsbStatus write(UsbHandle handle, const QByteArray& bytes) override { return driver_.write(handle, bytes); }
    UsbStatus clear_rx_buffer(UsbHandle handle) override { return driver_.clear_rx_buffer(handle); }
    UsbStatus reset_device(UsbHandle handle) override { return driver_.reset_device(handle); }
    UsbStatus reset_port(UsbHandle handle) override { return driver_.reset_port(handle); }
    UsbStatus cycle_port(UsbHandle handle) override { return driver_.cycle_port(handle); }
    UsbStatus set_flow_control(UsbHandle handle, FlowControl mode) override {
        return driver_.set_flow_control(handle, mode);
    }
    UsbStatus get_status(UsbHandle handle, UsbQueues& queues) override { return driver_.get_status(handle, queues); }
    UsbStatus ee_ua_size(UsbHandle handle, int& size) override { return driver_.ee_ua_size(handle, size); }
    UsbStatus ee_read(UsbHandle handle, QByteArray& contents) override { return driver_.ee_read(handle, contents); }
    UsbStatus ee_ua_write(UsbHandle handle, const QByteArray& bytes) override {
        return driver_.ee_ua_write(handle, bytes);
    }
    UsbStatus ee_ua_read(UsbHandle handle, int most, QByteArray& bytes) override {
        return driver_.ee_ua_read(handle, most, bytes);
    }

private:
    UsbDriver& driver_;
    QMap<QString, QString> descriptions_;
};

/// A working folder whose settings reach the chips one way, with the driver that the programs would make there.
struct Way {
    // On the kernel way the ini file names a device path for each cable description. On the
    // libftdi way it stays empty, and the wrapper supplies the descriptions instead.
    Way(bool direct, const Chips& chips) : name(direct ? "libftdi" : "kernel") {
        QFile ini(folder.filePath("varo2.ini"));
        if (ini.open(QIODevice::WriteOnly) && !direct)
            ini.write(
                QString("[usb]\n%1=%2\n%3=%4\n")
                    .arg(logger_description, by_id(chips.logger_serial), modem_description, by_id(chips.modem_serial))
                    .toUtf8());
        // Closed before Settings is made on the folder, so that the lines are in the file by then
        // and not in a buffer.
        ini.close();
        settings = std::make_unique<Settings>(folder);
        ftdi = std::make_unique<FtdiDriver>(*settings);
        if (direct)
            relabelled =
                std::make_unique<Relabelled>(*ftdi, QMap<QString, QString>{{chips.logger_serial, logger_description},
                                                                           {chips.modem_serial, modem_description}});
    }

    /// The name that the system's serial driver gives a chip for good, whichever ttyUSB it is.
    static QString by_id(const QString& serial) {
        // The serial number "7" gives "/dev/serial/by-id/usb-QEMU_QEMU_USB_SERIAL_7-if00-port0".
        // The fixed part holds QEMU's maker and product names, so this fits the emulated chips
        // only.
        return "/dev/serial/by-id/usb-QEMU_QEMU_USB_SERIAL_" + serial + "-if00-port0";
    }

    // The outermost driver, which callers should use for calls and signals alike. The cast gives
    // both branches the common type UsbDriver.
    UsbDriver& driver() { return relabelled ? static_cast<UsbDriver&>(*relabelled) : *ftdi; }

    QString name;
    // The order of the members from here on counts. The folder takes its path from the temporary
    // directory, and each object below uses one above it. Destruction runs the other way, so the
    // directory is removed only after the driver and the settings are gone.
    QTemporaryDir temporary;
    QDir folder{temporary.path()};
    std::unique_ptr<Settings> settings;
    std::unique_ptr<FtdiDriver> ftdi;
    std::unique_ptr<Relabelled> relabelled;
};

// The place of the first device with that description, as open() takes it, or -1 when there is
// none.
int find(const std::vector<UsbDevice>& devices, const QString& description) {
    const auto found =
        std::ranges::find_if(devices, [&](const UsbDevice& device) { return device.description == description; });
    return found == devices.end() ? -1 : static_cast<int>(found - devices.begin());
}

/// Says HELLO and frames the answer, which is whole when it is an intact AK with its ten bytes.
bool hello(Report& report, UsbDriver& driver, UsbHandle handle, const QString& when) {
    const QByteArray command = "$HELLO\r";
    // 16 bytes, ten of them the data of the AK. The wait ends at 16 or more, but the check asks
    // for exactly 16, so stray bytes behind the reply fail it too.
    constexpr int whole_reply = 4 + 10 + 2;
    if (const UsbStatus status = driver.write(handle, command); status != UsbStatus::ok) {
        report.fail("HELLO written " + when + ": " + status_text(status));
        return false;
    }
    int waiting = 0;
    UsbStatus status = UsbStatus::ok;
    // An error of the driver ends the wait at once, so a lost chip does not cost the full ten
    // seconds.
    wait_until(
        [&] {
            status = driver.queue_status(handle, waiting);
            return status != UsbStatus::ok || waiting >= whole_reply;
        },
        10s);
    if (!report.check(status == UsbStatus::ok && waiting == whole_reply,
                      QString("the queue count shows the reply %1, %2 bytes").arg(when).arg(waiting),
                      status_text(status)))
        return false;
    QByteArray bytes;
    status = driver.read(handle, waiting, bytes);
    // Tells the framer how many data bytes follow each kind of reply: ten for AK, none for others.
    Framer framer([](Reply reply) { return reply == Reply::AK ? 10 : 0; });
    framer.add(bytes);
    const std::optional<Frame> frame = framer.next();
    // Starts at a count that no queue has, so the check passes only when the driver reports an
    // empty queue after the read.
    int left = -1;
    driver.queue_status(handle, left);
    return report.check(status == UsbStatus::ok && frame && frame->kind == Frame::Kind::reply &&
                            frame->reply == Reply::AK && frame->intact && frame->bytes.size() == 10 && left == 0,
                        "the logger's whole reply to HELLO read " + when,
                        QString("%1, read %2").arg(status_text(status), bytes.toHex(' ')));
}

/// Every call of the driver, on the logger's chip.
void driver_calls(Report& report, UsbDriver& driver) {
    // The calls go from listing and opening through set-up, optional features, resets and closing
    // to a port cycle. A HELLO after each stage shows that the line still carries data, which a
    // status of ok alone would not.
    std::vector<UsbDevice> devices;
    const UsbStatus listed = driver.list_devices(devices);
    const int index = find(devices, logger_description);
    QStringList labels;
    for (const UsbDevice& device : devices)
        labels << device.serial_number + " \"" + device.description + '"';
    if (!report.check(listed == UsbStatus::ok && index >= 0, "list: " + labels.join(", "), status_text(listed)))
        return;
    UsbHandle handle = 0;
    const UsbStatus opened = driver.open(index, handle);
    if (!report.check(opened == UsbStatus::ok && handle != 0, "open", status_text(opened)))
        return;
    // Uses a variable of its own, so that the first handle stays usable for the calls that follow.
    // A refused open must leave it at 0.
    UsbHandle second = 0;
    report.check(driver.open(index, second) != UsbStatus::ok && second == 0, "a second open is refused");

    // For calls that the programs cannot do without: any status but ok is a failure here, where
    // may_refuse() would let some pass.
    const auto set_up = [&](UsbStatus status, const QString& what) {
        report.check(status == UsbStatus::ok, what, status_text(status));
    };
    set_up(driver.set_baud_rate(handle, 19200), "baud rate 19200");
    set_up(driver.set_data_8_1_n(handle), "8 data bits, 1 stop bit, no parity");
    set_up(driver.set_flow_control_none(handle), "no flow control");
    set_up(driver.set_dtr(handle), "DTR raised");
    set_up(driver.set_rts(handle), "RTS raised");
    set_up(driver.set_timeouts(handle, 1000ms, 1000ms), "time-outs");
    set_up(driver.clear_rx_buffer(handle), "receive queue emptied");
    hello(report, driver, handle, "at once");

    for (const auto& [mode, name] : {std::pair{FlowControl::rts_cts, "RTS/CTS"},
                                     {FlowControl::dtr_dsr, "DTR/DSR"},
                                     {FlowControl::xon_xoff, "XON/XOFF"}})
        report.may_refuse(driver.set_flow_control(handle, mode), QString("handshake %1").arg(name));
    // Handshaking has to be off again before the next HELLO, or the exchange could wait for a
    // signal that the other side does not give.
    set_up(driver.set_flow_control(handle, FlowControl::none), "no flow control again");
    UsbQueues queues;
    // Called ahead of the report, so that the text below is built from the counts that it filled
    // in.
    const UsbStatus got = driver.get_status(handle, queues);
    report.may_refuse(got, QString("status: %1 received, %2 to send, events %3")
                               .arg(queues.received)
                               .arg(queues.to_send)
                               .arg(queues.events));
    int size = 0;
    report.may_refuse(driver.ee_ua_size(handle, size), QString("EEPROM user area size %1").arg(size));
    QByteArray contents;
    report.may_refuse(driver.ee_read(handle, contents), QString("EEPROM read, %1 bytes").arg(contents.size()));
    QByteArray user_area;
    report.may_refuse(driver.ee_ua_read(handle, 40, user_area), "EEPROM user area read");
    report.may_refuse(driver.ee_ua_write(handle, "varo"), "EEPROM user area written");
    hello(report, driver, handle, "after the handshake, status and EEPROM calls");

    report.may_refuse(driver.reset_device(handle), "reset device");
    report.may_refuse(driver.reset_port(handle), "reset port");
    // The HELLO that follows must not depend on whether the rate outlives a reset.
    set_up(driver.set_baud_rate(handle, 19200), "baud rate set again after the resets");
    hello(report, driver, handle, "after the resets");

    set_up(driver.close(handle), "close");
    // The same handle is closed a second time on purpose: a driver must know a handle that it has
    // already given up.
    report.check(driver.close(handle) == UsbStatus::invalid_handle, "a closed handle is refused");
    int waiting = 0;
    report.check(driver.queue_status(handle, waiting) == UsbStatus::invalid_handle, "no queue count once closed");

    // Cycling the port leaves the handle of no use; the chip is then found and opened anew.
    if (driver.open(index, handle) != UsbStatus::ok)
        return report.fail("open again");
    report.may_refuse(driver.cycle_port(handle), "cycle port");
    report.check(driver.queue_status(handle, waiting) == UsbStatus::invalid_handle, "no queue count once cycled");
    // Each look lists the devices anew, as the chip may be away for a while or come back at
    // another index. A look that fails at any step is repeated every 20 ms for up to 20 seconds.
    // The first open that works ends the wait, so the new handle is not overwritten by a further,
    // refused open.
    const bool again = wait_until(
        [&] {
            handle = 0;
            return driver.list_devices(devices) == UsbStatus::ok && find(devices, logger_description) >= 0 &&
                   driver.open(find(devices, logger_description), handle) == UsbStatus::ok;
        },
        20s);
    // The handle is a new one, so the rate and the data format are set again before it is used.
    if (!report.check(again && driver.set_baud_rate(handle, 19200) == UsbStatus::ok &&
                          driver.set_data_8_1_n(handle) == UsbStatus::ok,
                      "found, opened and set up again after the cycle"))
        return;
    hello(report, driver, handle, "after the cycle");
    // The chip is left closed, as the link that is tried next has to open it itself.
    set_up(driver.close(handle), "close after the cycle");
}

/// Asks the emulator to pull a chip out or put it back.
void request(const Chips& chips, const QByteArray& what) {
    // Opening for writing empties a regular file first, so it holds the latest request only.
    // Unbuffered, the line goes out in the write call itself. If the file cannot be opened nothing
    // is asked for, and the caller's wait for the chip runs out.
    QFile requests(chips.requests);
    if (requests.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        requests.write(what + '\n');
}

/// The real link on the chip: plugged out and in, another chip plugged out and in, then a connection and a whole
/// download.
void link_on_chip(Report& report, Way& way, const Chips& chips) {
    SystemClock clock;
    FakePrompter prompter;
    StatusLine status;
    QStringList shown;
    // Keeps each text of the status line, since one that is replaced soon after would be missed by
    // looking at the caption now and then.
    QObject::connect(&status, &StatusLine::changed, &status, [&] { shown << status.caption().trimmed(); });
    // The answer in store for the one question that the start in a new working folder asks.
    prompter.answers = {false};
    const std::unique_ptr<Tables> tables = varomod_init(way.folder, *way.settings, clock, status, prompter);
    if (!report.check(tables != nullptr, "working folder made"))
        return;
    // The first start's question.
    prompter.shown.clear();
    // The choice of USB is stored before the link is built on these tables. The line itself is
    // switched to it further down.
    tables->options.update([](Options& options) { options.conn_type = LinkType::usb; });
    SerialPort serial;
    Link link(serial, way.driver(), *tables, *way.settings, clock, status, prompter);
    // Both helpers read the state when they are called, so each report tells how things stood at
    // that check.
    const auto box_texts = [&] { return prompter.texts().join(" | "); };
    const auto cable_state = [&] {
        return QString("cable %1, poll %2, status line \"%3\"")
            .arg(link.usb.usb_cable_ok() ? "ok" : "absent", link.usb.is_polling() ? "on" : "off",
                 shown.isEmpty() ? "" : shown.back());
    };
    // Compared whole with the trimmed captions, so these two must follow any change of the link's
    // wording.
    const QString found = "USB Cable Found - USB Initialisation OK";
    const QString unplugged = "USB Cable Unplugged - USB Disconnect";

    // There is no wait between this call and the check: the cable must be found and polled by the
    // time it returns.
    link.line.set_connection_type(LinkType::usb);
    report.check(link.usb.usb_cable_ok() && link.usb.is_polling() && shown.contains(found),
                 "the link finds the cable: " + cable_state());
    // Emptied before the request, not after it, so that an earlier text cannot satisfy the wait
    // and a quick new one is not thrown away.
    shown.clear();
    request(chips, "unplug logger");
    const bool gone = wait_until([&] { return shown.contains(unplugged); }, 30s);
    report.check(gone && !link.usb.usb_cable_ok() && !link.usb.is_polling(),
                 "the plug watcher sees the chip pulled out: " + cable_state());
    shown.clear();
    request(chips, "plug logger");
    const bool back = wait_until([&] { return shown.contains(found); }, 30s);
    // Further notices of the same plugging must leave the cable open and polled.
    wait_until([] { return false; }, 3s);
    // One "found" and no "unplugged" within the three further seconds show that later notices did
    // not open the cable a second time or drop it.
    report.check(back && link.usb.usb_cable_ok() && link.usb.is_polling() && shown.count(found) == 1 &&
                     !shown.contains(unplugged),
                 "the plug watcher sees the chip put back: " + cable_state());
    // Another device that comes and goes must leave the cable as it is, and say nothing.
    int notices = 0;
    // The driver outlives this function and goes on to serve the modem check. With `status` as the
    // context the connection ends here, and the lambda never touches a counter that is gone.
    QObject::connect(&way.driver(), &UsbDriver::devices_changed, &status, [&] { ++notices; });
    shown.clear();
    for (const QByteArray what : {"unplug modem", "plug modem"}) {
        // Waits for at least one notice more than before this request, then three seconds longer
        // for any that follow. One for the unplugging and one for the plugging make the two that
        // the check below asks for.
        const int before = notices;
        request(chips, what);
        wait_until([&] { return notices > before; }, 30s);
        wait_until([] { return false; }, 3s);
    }
    report.check(notices >= 2 && shown.isEmpty() && link.usb.usb_cable_ok() && link.usb.is_polling(),
                 QString("the cable stays while the modem's chip is pulled out and put back: %1 notices, %2")
                     .arg(notices)
                     .arg(cable_state()));
    report.check(prompter.shown.empty(), "no box while plugging", box_texts());

    // Only starts the work. The wait then looks for the end of it, and the check after that tells
    // a connection from an attempt that was given up.
    link.process.connect_logger();
    wait_until([&] { return !link.process.is_busy(); }, 120s);
    if (!report.check(link.logger.connection_status() == ConnectionStatus::connected && link.logger.has_record(),
                      "the logger is connected: " + status.caption().trimmed(), box_texts()))
        return;

    // Empty while the download runs, then true or false as it ended. The wait can thus tell a
    // failed download from one that has not ended, and a time-out counts as a failure through
    // value_or().
    std::optional<bool> stored;
    QObject::connect(&link.download, &Download::ended, &status, [&](bool outcome) { stored = outcome; });
    QElapsedTimer took;
    took.start();
    link.download.all_data();
    wait_until([&] { return stored.has_value(); }, 300s);
    const RecordSet set = link.logger.record();
    // Without a table there is no file to read. The rows then stay empty, which fails the check
    // below.
    const std::vector<SampleRow> rows = tables->datasets.has_table(set)
                                            ? rows_of(read_dataset(tables->datasets.path_of(set)))
                                            : std::vector<SampleRow>{};
    std::set<std::uint32_t> numbers;
    for (const SampleRow& row : rows)
        numbers.insert(row.sam_num);
    // Duplicates shrink the set and gaps push its last number past the count. Rows 1, 2, 2, 4 give
    // three numbers for four rows; rows 1, 2, 3, 5 give four numbers, but the last is 5. The test
    // for empty rows must come first, as begin() and rbegin() of an empty set may not be read.
    const bool every_one = !rows.empty() && numbers.size() == rows.size() && *numbers.begin() == 1 &&
                           *numbers.rbegin() == rows.size() && std::ssize(rows) >= chips.samples;
    report.check(stored.value_or(false) && every_one,
                 QString("a whole download in %1 s: %2 samples stored, numbered 1 to %3 without a gap")
                     .arg(took.elapsed() / 1000.0, 0, 'f', 1)
                     .arg(rows.size())
                     .arg(numbers.empty() ? 0 : *numbers.rbegin()),
                 status.caption().trimmed() + (box_texts().isEmpty() ? "" : " | " + box_texts()));
}

/// The tray program's modem on its chip: found, opened, and answering an AT command.
void modem_on_chip(Report& report, Way& way) {
    FakePrompter prompter;
    ModemCable modem(way.driver(), way.folder, prompter);
    // A box counts as a failure even when the start reports success, as an undisturbed start has
    // nothing to tell the user.
    if (!report.check(modem.usb_startup() && prompter.shown.empty(), "the modem cable starts up",
                      prompter.texts().join(" | ")))
        return;
    // Any of the calls on the cable may end in ModemLost. It is caught here so that a lost modem
    // is one failure and the other way still gets its turn.
    try {
        // Bytes left from before would otherwise be taken for part of the first answer.
        modem.ClearSerialBuff();
        QByteArray answer;
        for (const QByteArray command : {"AT\r", "AT+CMGF=1\r"}) {
            modem.PutSerialStr(command);
            answer.clear();
            wait_until(
                [&] {
                    // An answer may arrive in pieces, so each look adds what has come. "O" in one
                    // look and "K\r\n" in the next still make an "OK\r\n".
                    if (modem.inbuffercount() > 0)
                        answer += modem.GetSerialStr();
                    // ERROR ends the wait as well, though it fails the check: a refusal need not
                    // take the full ten seconds.
                    return answer.contains("OK\r\n") || answer.contains("ERROR");
                },
                10s);
            report.check(answer.contains("OK\r\n") && modem.inbuffercount() == 0,
                         QString("the modem answers %1").arg(command.trimmed()), answer.toHex(' '));
        }
        report.check(modem.usb_close() && prompter.shown.empty(), "the modem cable closes",
                     prompter.texts().join(" | "));
    } catch (const ModemLost&) {
        report.fail("the modem's cable was lost: " + prompter.texts().join(" | "));
    }
}

} // namespace
} // namespace varo

int main(int argc, char** argv) {
    using namespace varo;
    // Has to exist before the first wait, as event loops and timers need it.
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("Drives the USB layer against emulated converter chips.");
    options.addHelpOption();
    options.addOptions({{"logger-serial", "Serial number of the chip on whose line a logger answers.", "serial"},
                        {"modem-serial", "Serial number of the chip on whose line a modem answers.", "serial"},
                        {"requests", "Where to ask for the logger's chip to be unplugged and plugged.", "file"},
                        {"samples", "Samples that the logger holds at least.", "count", "1"}});
    // Ends the program itself after --help or an option that it does not know.
    options.process(application);
    const Chips chips{options.value("logger-serial"), options.value("modem-serial"), options.value("requests"),
                      options.value("samples").toInt()};

    int failures = 0;
    // The kernel's driver comes first, then libftdi. Each Way lives for one round only, so its
    // driver is gone before the next one reaches for the same chips.
    for (const bool direct : {false, true}) {
        Way way(direct, chips);
        Report report(way.name);
        // The three parts take turns on one driver, and each should leave its chip closed for what
        // comes after.
        driver_calls(report, way.driver());
        link_on_chip(report, way, chips);
        modem_on_chip(report, way);
        failures += report.failures;
    }
    std::cout << (failures == 0 ? "every check held" : std::to_string(failures) + " checks failed") << '\n';
    // The count itself is not used as the exit status, because the system keeps only its low eight
    // bits: 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}
