// Puts a simulated device behind a device file, which a program opens like any serial port.
#pragma once

#include "platform/usb_driver.h"
#include "sim/device.h"

#include <QSocketNotifier>

namespace varo::sim {

/// Needs the event loop. Destroying it is like pulling out the cable.
class PseudoTerminal final : public QObject {
public:
    /// Throws std::system_error when the system has no terminal to give.
    explicit PseudoTerminal(Device& device);
    ~PseudoTerminal() override;

    QString path() const { return path_; }
    /// What the other end has set; 0 for a rate that no logger speaks.
    int baud_rate() const;
    /// The handshake that the other end has set; a line that keeps both kinds reads as neither.
    FlowControl flow_control() const;

private:
    int own_end_ = -1;
    /// Held open, so that the line outlasts the other end's closing it.
    int other_end_ = -1;
    QString path_;
    QSocketNotifier notifier_{QSocketNotifier::Read};
};

} // namespace varo::sim
