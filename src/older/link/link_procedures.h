// The byte-level link procedures of the older generation. Each transport offers the same eight, so that code written
// against them works over whichever is in use: the serial port or a TCP connection.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace varo {
class Clock;
class Transport;
} // namespace varo

namespace varo::older {

class LinkProcedures {
public:
    virtual ~LinkProcedures() = default;

    /// One received byte as a text of one character.
    virtual QByteArray GetSerialChar() = 0;
    virtual void PutSerialChar(QByteArrayView chartosend) = 0;
    virtual void PutSerialByte(int bytetosend) = 0;
    virtual QByteArray GetSerialStr() = 0;
    virtual void PutSerialStr(QByteArrayView strtosend) = 0;
    virtual bool portopen() = 0;
    virtual int inbuffercount() = 0;
    /// Discards what has been received.
    virtual void ClearSerialBuff() = 0;
};

/// Over a serial port, whose received bytes wait in the port's own buffer. It never lets events run.
class SerialLinkProcedures final : public QObject, public LinkProcedures {
public:
    explicit SerialLinkProcedures(Transport& comm);

    /// CHR(0) when nothing waits, as for a received zero byte.
    QByteArray GetSerialChar() override;
    void PutSerialChar(QByteArrayView chartosend) override;
    void PutSerialByte(int bytetosend) override;
    QByteArray GetSerialStr() override;
    /// One write for each character.
    void PutSerialStr(QByteArrayView strtosend) override;
    bool portopen() override;
    int inbuffercount() override;
    void ClearSerialBuff() override;

private:
    /// Takes what the port has received into the buffer.
    void gather();
    /// `newgetserialchr`: one received character, or an empty text.
    QByteArray newgetserialchr();

    Transport& comm_;
    QByteArray waiting_;
};

/// Over a TCP connection. Received bytes enter `tcp_inbuffer` only while inbuffercount() or ClearSerialBuff() let
/// events run, so the buffer never changes between two statements of a caller.
class TcpLinkProcedures final : public QObject, public LinkProcedures {
public:
    TcpLinkProcedures(QTcpSocket& tcp, Clock& clock);

    /// An empty text when nothing waits.
    QByteArray GetSerialChar() override;
    void PutSerialChar(QByteArrayView chartosend) override;
    void PutSerialByte(int bytetosend) override;
    /// Ends at the first yield that brings nothing new.
    QByteArray GetSerialStr() override;
    /// One write of the whole text.
    void PutSerialStr(QByteArrayView strtosend) override;
    /// A TCP link counts as open, whether or not it is connected.
    bool portopen() override { return true; }
    int inbuffercount() override;
    void ClearSerialBuff() override;

    /// Sets the socket up for raw bytes and keeps the end point; connecting is the caller's.
    void tcp_setup();
    /// A TCP link has no baud rate.
    void ChangePCBaud(int /*newbaudrate*/) {}

    QString tcp_hostname;
    int tcp_remoteport = 0;
    const QByteArray& tcp_inbuffer() const { return tcp_inbuffer_; }

private:
    QTcpSocket& tcp_;
    Clock& clock_;
    QByteArray tcp_inbuffer_;
};

} // namespace varo::older
