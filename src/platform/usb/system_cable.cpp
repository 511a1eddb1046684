/*
 * Drives a serial device file directly through termios and ioctl calls. open_system_cable() opens
 * the file, then take_over() locks it, makes the line raw and drops old bytes; only a cable that
 * passes all of this is handed out. Later settings go through change(), which reads the line's
 * settings, edits them and writes them back, so each setter leaves the others' work alone.
 */
#include "platform/usb/cable.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace varo::usb {

namespace {

constexpr cc_t xon = 0x11;
constexpr cc_t xoff = 0x13;

/// Uses the device file itself, so that arriving bytes show without the event loop.
class SystemCable final : public Cable {
public:
    // O_NONBLOCK lets collect() return when nothing waits, and O_NOCTTY keeps the cable from
    // becoming the program's controlling terminal. A failed open leaves -1, which take_over() and
    // the destructor check.
    explicit SystemCable(const QString& device)
        : file_(::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {}
    ~SystemCable() override {
        if (file_ >= 0)
            ::close(file_);
    }

    // The lock comes before any change, so a cable that another program has locked keeps its
    // settings. LOCK_NB makes a held lock fail at once instead of waiting.
    bool take_over() {
        const auto make_raw = [](termios& line) {
            cfmakeraw(&line);
            // CLOCAL ignores the carrier line, and CREAD turns the receiver on.
            line.c_cflag |= CLOCAL | CREAD;
        };
        return file_ >= 0 && flock(file_, LOCK_EX | LOCK_NB) == 0 && change(make_raw) && reset();
    }

    UsbStatus set_baud_rate(int rate) override {
        static const std::map<int, speed_t> speeds{{1200, B1200},   {2400, B2400},   {9600, B9600},    {19200, B19200},
                                                   {38400, B38400}, {57600, B57600}, {115200, B115200}};
        // A rate outside the table, such as 4800, is refused before the line is touched.
        if (!speeds.contains(rate))
            return UsbStatus::invalid_baud_rate;
        return change([&](termios& line) { cfsetspeed(&line, speeds.at(rate)); }) ? UsbStatus::ok : UsbStatus::io_error;
    }

    bool set_data_8_1_n() override {
        return change([](termios& line) { line.c_cflag = (line.c_cflag & ~(CSIZE | CSTOPB | PARENB)) | CS8; });
    }

    /// The serial driver keeps no DTR/DSR handshake. XON/XOFF uses the line's own start and stop characters.
    UsbStatus set_flow_control(FlowControl mode) override {
        if (mode == FlowControl::dtr_dsr)
            return UsbStatus::not_supported;
        const bool done = change([&](termios& line) {
            // Both handshakes are cleared first, so a new mode replaces the old one, and `none`
            // needs nothing more.
            line.c_cflag &= ~CRTSCTS;
            line.c_iflag &= ~(IXON | IXOFF | IXANY);
            if (mode == FlowControl::rts_cts)
                line.c_cflag |= CRTSCTS;
            if (mode == FlowControl::xon_xoff) {
                line.c_iflag |= IXON | IXOFF;
                line.c_cc[VSTART] = xon;
                line.c_cc[VSTOP] = xoff;
            }
        });
        return done ? UsbStatus::ok : UsbStatus::io_error;
    }

    bool set_dtr() override { return raise(TIOCM_DTR); }
    bool set_rts() override { return raise(TIOCM_RTS); }

    // Appends to `bytes` until a read finds nothing. If one read gives 4096 bytes and the next
    // 904, 5000 are added and the third ends the loop with EAGAIN, which counts as success. Bytes
    // read before a failure stay in `bytes`.
    bool collect(QByteArray& bytes) override {
        std::array<char, 4096> buffer;
        ssize_t count = 0;
        while ((count = ::read(file_, buffer.data(), buffer.size())) > 0)
            bytes.append(buffer.data(), count);
        // A device that has gone reads as the end of the file.
        return count < 0 && (errno == EAGAIN || errno == EINTR);
    }

    // The timeout starts anew for each round, so it limits one wait for room and not the whole
    // call. On false, a part may have been sent already. Empty `bytes` succeed without waiting.
    bool write(const QByteArray& bytes, std::chrono::milliseconds timeout) override {
        for (qsizetype sent = 0; sent < bytes.size();) {
            pollfd room{file_, POLLOUT, 0};
            if (poll(&room, 1, static_cast<int>(timeout.count())) <= 0)
                return false;
            const ssize_t count = ::write(file_, bytes.constData() + sent, bytes.size() - sent);
            if (count <= 0)
                return false;
            sent += count;
        }
        return true;
    }

    bool count_unsent(int& count) override {
        count = 0;
        return ioctl(file_, TIOCOUTQ, &count) == 0;
    }

    /// A device without control lines keeps them still.
    bool modem_lines(int& lines) override {
        lines = 0;
        if (ioctl(file_, TIOCMGET, &lines) == 0) {
            // Keeps the lines that the other side drives; DTR and RTS, which this side raises, are
            // left out.
            lines &= TIOCM_CTS | TIOCM_DSR | TIOCM_RNG | TIOCM_CAR;
            return true;
        }
        lines = 0;
        return errno == ENOTTY || errno == EINVAL;
    }

    bool reset() override { return tcflush(file_, TCIOFLUSH) == 0; }
    bool cycle() override { return reset(); }

private:
    bool change(const std::function<void(termios&)>& edit) {
        termios line{};
        if (tcgetattr(file_, &line) != 0)
            return false;
        edit(line);
        return tcsetattr(file_, TCSANOW, &line) == 0;
    }

    /// A device without control lines has nothing to raise.
    bool raise(int control_line) {
        // TIOCMBIS sets only the given bit, so raising RTS leaves DTR as it was.
        return ioctl(file_, TIOCMBIS, &control_line) == 0 || errno == ENOTTY || errno == EINVAL;
    }

    int file_;
};

} // namespace

// On failure the cable is destroyed here, which closes the file and gives up the lock, and the
// caller gets null.
std::unique_ptr<Cable> open_system_cable(const QString& device) {
    auto cable = std::make_unique<SystemCable>(device);
    return cable->take_over() ? std::move(cable) : nullptr;
}

} // namespace varo::usb
