/*
 * Moves raw bytes between callers and a serial port or a TCP socket, each with a receive buffer of
 * its own. The serial side pulls from the port whenever a caller reads, counts or clears. The TCP
 * side is filled by the socket's signal instead, which needs events to run, so a caller polls with
 * inbuffercount() before it takes a character. Sending bypasses both buffers.
 */
#include "older/link/link_procedures.h"

#include "platform/clock.h"
#include "platform/transport.h"

#include <QTcpSocket>

namespace varo::older {

SerialLinkProcedures::SerialLinkProcedures(Transport& comm) : comm_(comm) {}

void SerialLinkProcedures::gather() {
    waiting_ += comm_.read_all();
}

QByteArray SerialLinkProcedures::newgetserialchr() {
    gather();
    if (waiting_.isEmpty())
        return {};
    QByteArray first = waiting_.left(1);
    waiting_.remove(0, 1);
    return first;
}

QByteArray SerialLinkProcedures::GetSerialChar() {
    if (inbuffercount() == 0)
        return QByteArray(1, '\0');
    const QByteArray character = newgetserialchr();
    return character.isEmpty() ? QByteArray(1, '\0') : character;
}

void SerialLinkProcedures::PutSerialChar(QByteArrayView chartosend) {
    comm_.write(chartosend.first(std::min<qsizetype>(1, chartosend.size())).toByteArray());
}

void SerialLinkProcedures::PutSerialByte(int bytetosend) {
    // Keeps the low eight bits: 321 goes out as 65, and -1 as 255.
    comm_.write(QByteArray(1, static_cast<char>(bytetosend & 0xFF)));
}

QByteArray SerialLinkProcedures::GetSerialStr() {
    QByteArray result;
    // The count is a snapshot; bytes that arrive during the inner loop are met by the next count,
    // and the text ends when a count finds nothing.
    while (const int count = inbuffercount())
        for (int index = 0; index < count; ++index)
            result += newgetserialchr();
    return result;
}

void SerialLinkProcedures::PutSerialStr(QByteArrayView strtosend) {
    for (char character : strtosend)
        comm_.write(QByteArray(1, character));
}

bool SerialLinkProcedures::portopen() {
    return comm_.is_open();
}

int SerialLinkProcedures::inbuffercount() {
    gather();
    return static_cast<int>(waiting_.size());
}

void SerialLinkProcedures::ClearSerialBuff() {
    gather();
    waiting_.clear();
}

TcpLinkProcedures::TcpLinkProcedures(QTcpSocket& tcp, Clock& clock) : tcp_(tcp), clock_(clock) {
    // The socket's receive event: every byte goes into the buffer.
    connect(&tcp_, &QTcpSocket::readyRead, this, [this] { tcp_inbuffer_ += tcp_.readAll(); });
}

QByteArray TcpLinkProcedures::GetSerialChar() {
    // No events run here, so bytes still in the socket stay unseen until the next inbuffercount().
    QByteArray first = tcp_inbuffer_.left(1);
    tcp_inbuffer_.remove(0, first.size());
    return first;
}

void TcpLinkProcedures::PutSerialChar(QByteArrayView chartosend) {
    tcp_.write(chartosend.first(std::min<qsizetype>(1, chartosend.size())).toByteArray());
}

void TcpLinkProcedures::PutSerialByte(int bytetosend) {
    tcp_.write(QByteArray(1, static_cast<char>(bytetosend & 0xFF)));
}

QByteArray TcpLinkProcedures::GetSerialStr() {
    QByteArray result;
    // Taking the whole buffer leaves it empty, so the next count covers only bytes that arrived
    // during that yield.
    while (inbuffercount() != 0)
        result += std::exchange(tcp_inbuffer_, {});
    return result;
}

void TcpLinkProcedures::PutSerialStr(QByteArrayView strtosend) {
    tcp_.write(strtosend.toByteArray());
}

int TcpLinkProcedures::inbuffercount() {
    clock_.let_events_run();
    return static_cast<int>(tcp_inbuffer_.size());
}

void TcpLinkProcedures::ClearSerialBuff() {
    tcp_inbuffer_ = QByteArray();
    clock_.let_events_run();
}

void TcpLinkProcedures::tcp_setup() {
    // Bounds only what the socket itself holds; tcp_inbuffer_ has no such limit.
    tcp_.setReadBufferSize(1024);
    tcp_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

} // namespace varo::older
