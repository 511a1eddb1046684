/*
 * Drives the two sets of link procedures, serial and TCP, through the same calls for reading,
 * writing and clearing. The serial ones run on a fake port that records each write. The TCP ones
 * talk to a real server socket on this machine, so the test waits for each delivery before it
 * reads.
 */
#include "older/link/link_procedures.h"
#include "platform/clock.h"
#include "sim/fake_transport.h"
#include "support/printers.h"

#include <QTcpServer>
#include <QTcpSocket>

namespace varo::older {
namespace {

TEST(SerialLinkProcedures, ReadTheWaitingBytesAndWriteOneByOne) {
    sim::FakeTransport port;
    port.open("/dev/ttyS0", {});
    SerialLinkProcedures link(port);
    EXPECT_EQ(link.GetSerialChar(), QByteArray(1, '\0')) << "nothing received";
    // The length is given because the text starts with a zero byte. Reading that byte looks just
    // like reading an empty port, so the count of 3 has to tell them apart.
    port.deliver(QByteArray("\0AB", 3));
    EXPECT_EQ(link.inbuffercount(), 3);
    EXPECT_EQ(link.GetSerialChar(), QByteArray(1, '\0'));
    EXPECT_EQ(link.GetSerialStr(), "AB");
    port.deliver("xyz");
    link.ClearSerialBuff();
    EXPECT_EQ(link.inbuffercount(), 0);
    link.PutSerialStr("HEL");
    // Just the low byte goes out: 0x10D is sent as 0x0D. With H, E, L and Q that makes five single
    // writes.
    link.PutSerialByte(0x10D);
    link.PutSerialChar("Q");
    ASSERT_EQ(port.written.size(), 5);
    EXPECT_EQ(port.written[3], QByteArray(1, '\x0D'));
    EXPECT_TRUE(link.portopen());
    port.close();
    EXPECT_FALSE(link.portopen());
}

TEST(TcpLinkProcedures, TakeWhatArrivedAtTheirYields) {
    SystemClock clock;
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QTcpSocket socket;
    TcpLinkProcedures link(socket, clock);
    EXPECT_TRUE(link.portopen()) << "before any connection";
    EXPECT_EQ(link.GetSerialChar(), QByteArray());
    link.tcp_hostname = "127.0.0.1";
    link.tcp_remoteport = server.serverPort();
    link.tcp_setup();
    link.ChangePCBaud(9600);
    socket.connectToHost(link.tcp_hostname, link.tcp_remoteport);
    ASSERT_TRUE(socket.waitForConnected(5000));
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* far = server.nextPendingConnection();

    link.PutSerialStr("HELLO");
    link.PutSerialByte(13);
    ASSERT_TRUE(socket.waitForBytesWritten(5000));
    QByteArray heard;
    // TCP may deliver the six bytes in pieces, so reading goes on until all have come or a wait
    // fails.
    while (heard.size() < 6 && far->waitForReadyRead(5000))
        heard += far->readAll();
    EXPECT_EQ(heard, "HELLO\r");

    far->write("AK");
    far->flush();
    ASSERT_TRUE(socket.waitForReadyRead(5000));
    EXPECT_EQ(link.GetSerialStr(), "AK");
    far->write("late");
    far->flush();
    ASSERT_TRUE(socket.waitForReadyRead(5000));
    link.ClearSerialBuff();
    EXPECT_EQ(link.inbuffercount(), 0);
}

} // namespace
} // namespace varo::older
