// The computer's own serial port.
#pragma once

#include "platform/transport.h"

#include <QSerialPort>

namespace varo {

class SerialPort final : public Transport {
public:
    SerialPort();
    ~SerialPort() override;

    bool open(const QString& device, LineSettings settings) override;
    void close() override;
    bool is_open() const override { return port_.isOpen(); }
    bool write(const QByteArray& bytes) override;
    QByteArray read_all() override;
    QString error_text() const override { return error_; }

private:
    void note_error(QSerialPort::SerialPortError error);

    QSerialPort port_;
    QString error_;
};

} // namespace varo
