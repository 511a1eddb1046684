// A serial port inside the process, with a simulated device at its far end.
#pragma once

#include "platform/transport.h"
#include "sim/device.h"

#include <QPointer>
#include <QStringList>

#include <vector>

namespace varo::sim {

class FakeTransport final : public Transport {
public:
    /// With nothing at the far end.
    FakeTransport() = default;
    explicit FakeTransport(Device& far_end) { attach(&far_end); }

    /// Puts another device at the far end, or none.
    void attach(Device* far_end);
    /// The port vanishes: it closes itself and cannot be opened until it is plugged in again.
    void unplug();
    void plug_in() { refuses_to_open = false; }
    /// These bytes arrive now, as noise or a reply made by hand would.
    void deliver(const QByteArray& bytes);

    bool open(const QString& name, LineSettings line) override;
    void close() override;
    bool is_open() const override { return open_; }
    bool write(const QByteArray& bytes) override;
    QByteArray read_all() override { return std::exchange(arrived_, {}); }
    QString error_text() const override { return error_; }

    bool refuses_to_open = false;
    /// Only these refuse.
    QStringList missing_devices;

    /// Of the last opening that succeeded.
    QString device;
    LineSettings settings;
    int times_opened = 0;
    /// One entry for each write.
    std::vector<QByteArray> written;

private:
    QPointer<Device> far_end_;
    QByteArray arrived_;
    QString error_;
    bool open_ = false;
};

} // namespace varo::sim
