/*
 * Passes what is written straight to the simulated device and gathers what it says until it is
 * read. Both directions need an open port, and closing discards unread bytes. A device's bytes
 * count only when sent at the rate of the last successful opening.
 */
#include "sim/fake_transport.h"

namespace varo::sim {

void FakeTransport::attach(Device* far_end) {
    if (far_end_)
        far_end_->disconnect(this);
    far_end_ = far_end;
    if (far_end_)
        connect(far_end_, &Device::said, this, [this](const QByteArray& bytes, int baud) {
            if (baud == settings.baud)
                deliver(bytes);
        });
}

void FakeTransport::unplug() {
    close();
    refuses_to_open = true;
    error_ = "No such device";
}

void FakeTransport::deliver(const QByteArray& bytes) {
    if (!open_)
        return;
    arrived_ += bytes;
    emit bytes_arrived();
}

bool FakeTransport::open(const QString& name, LineSettings line) {
    // Closing first means that a refused opening also leaves the port closed and its unread bytes
    // gone.
    close();
    if (refuses_to_open || missing_devices.contains(name)) {
        error_ = "No such file or directory";
        return false;
    }
    device = name;
    settings = line;
    ++times_opened;
    open_ = true;
    return true;
}

void FakeTransport::close() {
    open_ = false;
    arrived_.clear();
}

bool FakeTransport::write(const QByteArray& bytes) {
    if (!open_) {
        error_ = "Device is not open";
        return false;
    }
    written.push_back(bytes);
    if (far_end_)
        far_end_->hear(bytes, settings.baud);
    return true;
}

} // namespace varo::sim
