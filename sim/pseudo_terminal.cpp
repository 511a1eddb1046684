/*
 * Carries bytes between a simulated device and whatever program opens the terminal's path. Bytes
 * read from the device's own end go to `hear` with the rate set on the line, and what the device
 * says is written back to that end. Line settings belong to the terminal and not to a descriptor,
 * so `other_end_` shows what the program has set.
 */
#include "sim/pseudo_terminal.h"

#include <array>
#include <fcntl.h>
#include <map>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace varo::sim {

PseudoTerminal::PseudoTerminal(Device& device) : own_end_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    if (own_end_ < 0 || grantpt(own_end_) != 0 || unlockpt(own_end_) != 0)
        throw std::system_error(errno, std::generic_category(), "No pseudo-terminal");
    path_ = ptsname(own_end_);
    other_end_ = open(qPrintable(path_), O_RDWR | O_NOCTTY | O_CLOEXEC);

    // A new terminal would echo the device's replies back to it.
    termios line{};
    tcgetattr(other_end_, &line);
    cfmakeraw(&line);
    tcsetattr(other_end_, TCSANOW, &line);

    notifier_.setSocket(own_end_);
    notifier_.setEnabled(true);
    connect(&notifier_, &QSocketNotifier::activated, &device, [this, &device] {
        std::array<char, 4096> buffer;
        // The descriptor does not block, so a wake-up with nothing to read gives -1 and is passed
        // over.
        if (const ssize_t count = read(own_end_, buffer.data(), buffer.size()); count > 0)
            device.hear({buffer.data(), count}, baud_rate());
    });
    // A reply at another rate than the line's is dropped whole. On a line with an unlisted rate
    // `baud_rate()` is 0, which matches no real rate.
    connect(&device, &Device::said, this, [this](const QByteArray& bytes, int baud) {
        // What does not fit is lost, as in a port that nobody reads.
        if (baud == baud_rate())
            std::ignore = write(own_end_, bytes.constData(), bytes.size());
    });
}

PseudoTerminal::~PseudoTerminal() {
    // The notifier is a member and outlives this body, so it has to stop watching the descriptor
    // before that is closed.
    notifier_.setEnabled(false);
    close(other_end_);
    close(own_end_);
}

int PseudoTerminal::baud_rate() const {
    static const std::map<speed_t, int> rates{{B1200, 1200},   {B2400, 2400},   {B9600, 9600},    {B19200, 19200},
                                              {B38400, 38400}, {B57600, 57600}, {B115200, 115200}};
    termios line{};
    tcgetattr(other_end_, &line);
    const auto rate = rates.find(cfgetospeed(&line));
    return rate == rates.end() ? 0 : rate->second;
}

FlowControl PseudoTerminal::flow_control() const {
    termios line{};
    tcgetattr(other_end_, &line);
    const bool hardware = (line.c_cflag & CRTSCTS) != 0;
    const bool software =
        (line.c_iflag & (IXON | IXOFF)) == (IXON | IXOFF) && line.c_cc[VSTART] == 0x11 && line.c_cc[VSTOP] == 0x13;
    if (hardware == software)
        return FlowControl::none;
    return hardware ? FlowControl::rts_cts : FlowControl::xon_xoff;
}

} // namespace varo::sim
