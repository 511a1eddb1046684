#include "platform/serial_port.h"

namespace varo {

SerialPort::SerialPort() {
    // Queued, because the port holds back further notices for as long as a direct receiver shows a message box.
    connect(&port_, &QSerialPort::readyRead, this, &Transport::bytes_arrived, Qt::QueuedConnection);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialPort::note_error);
}

SerialPort::~SerialPort() {
    port_.disconnect(this);
}

bool SerialPort::open(const QString& device, LineSettings settings) {
    close();
    port_.setPortName(device);
    port_.setBaudRate(settings.baud);
    port_.setStopBits(settings.stop_bits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    return port_.open(QIODevice::ReadWrite) && port_.clear(QSerialPort::Input);
}

void SerialPort::close() {
    if (port_.isOpen())
        port_.close();
}

bool SerialPort::write(const QByteArray& bytes) {
    if (!is_open() || port_.write(bytes) != bytes.size())
        return false;
    port_.flush();
    return is_open();
}

QByteArray SerialPort::read_all() {
    return is_open() ? port_.readAll() : QByteArray();
}

void SerialPort::note_error(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError)
        return;
    error_ = port_.errorString();
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError)
        close();
}

} // namespace varo
