// A serial line: the real port, or a simulated device in the tests.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace varo {

/// There are always eight data bits, no parity and no flow control.
struct LineSettings {
    int baud = 19200;
    int stop_bits = 2;

    /// As in "19200,n,8,2".
    QString text() const { return QString("%1,n,8,%2").arg(baud).arg(stop_bits); }
    friend bool operator==(const LineSettings&, const LineSettings&) = default;
};

/// No operation blocks, and none emits a signal before it has returned.
class Transport : public QObject {
    Q_OBJECT

public:
    /// Closes whatever is open first.
    virtual bool open(const QString& device, LineSettings settings) = 0;
    virtual void close() = 0;
    /// A port whose device has vanished closes itself.
    virtual bool is_open() const = 0;

    virtual bool write(const QByteArray& bytes) = 0;
    /// Whatever has arrived since the last call.
    virtual QByteArray read_all() = 0;

    /// The system's reason for the last failure.
    virtual QString error_text() const = 0;

signals:
    void bytes_arrived();
};

} // namespace varo
