// Something simulated at the far end of a serial line.
#pragma once

#include <QByteArray>
#include <QObject>

namespace varo::sim {

/// Bytes travel with the rate at which they were sent; an end that is set to another rate makes nothing of them.
class Device : public QObject {
    Q_OBJECT

public:
    virtual int baud_rate() const = 0;
    /// The computer has begun to send these bytes. Any answer comes later, from the clock.
    virtual void hear(const QByteArray& bytes, int baud) = 0;

signals:
    /// These bytes have reached the computer's end.
    void said(const QByteArray& bytes, int baud);
};

} // namespace varo::sim
