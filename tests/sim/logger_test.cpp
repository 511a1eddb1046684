/*
 * Talks to the simulated logger as a host would, sending it commands over a fake line or USB
 * cable, and compares its replies, stored samples and status. A fake clock drives it: commands and
 * replies take time to travel, so nothing can be read until the clock is advanced. Most tests go
 * through ask(), which writes, advances and reads in that order, while some fill the memory
 * directly first.
 */
#include "codec/sample_record.h"
#include "sim/fake_transport.h"
#include "sim/fake_usb_driver.h"
#include "sim/logger.h"
#include "sim/packing.h"
#include "support/fake_clock.h"
#include "support/printers.h"

#include <set>

namespace varo::sim {
namespace {

struct SimulatedLogger : testing::Test {
    SimulatedLogger() { line.open("port", {}); }

    // Returns whatever has arrived when the wait is over, so a slow line gives part of a reply and
    // a silent one an empty array.
    QByteArray ask(const QByteArray& command, Milliseconds wait = 1s) {
        line.write(command);
        clock.advance(wait);
        return line.read_all();
    }

    FakeClock clock;
    // The clock, logger and line are declared in the order in which they need one another.
    Logger logger{clock};
    FakeTransport line{logger};
};

TEST_F(SimulatedLogger, TakesKnownBytesAndRefusesBadOnes) {
    // After $START come a byte and its two check bytes: 04BE83 is accepted, while 04BE84 differs
    // in the last byte and gets $E2.
    for (const auto& [command, payload, reply] : {std::array<QByteArray, 3>{"$START\r", "00BF40", "$OK\r"},
                                                  {"$START\r", "023E81", "$OK\r"},
                                                  {"$START\r", "04BE83", "$OK\r"},
                                                  {"$PAKSZ\r", "00080076", "$PS\r"},
                                                  {"$CALPT\r", "0101000000003C0A", "$PT\r"},
                                                  {"$WRONG\r", "", "$E1\r"},
                                                  {"$START\r", "04BE84", "$E2\r"},
                                                  {"$GCHSU\r", "1F", "$E3\r"},
                                                  {"$NEXTP\r", "", "$E4\r"}})
        EXPECT_EQ(ask(command + QByteArray::fromHex(payload)), reply) << command.constData();

    EXPECT_EQ(ask("$CALWR\r" + with_crc("\1")), "$PW\r");
    EXPECT_NEAR(float_at(ask("$GREAL\r1"), 8), 0, 0.1);
    EXPECT_GT(float_at(ask("$GREAL\r2"), 8), 3);
}

TEST_F(SimulatedLogger, WritesRecordsOfEveryTypeAndFillsItsMemory) {
    logger.fill(33, all_types);
    const QByteArray image = logger.memory().read(0, logger.memory().pointer());
    std::set<SampleType> types;
    qsizetype position = 0;
    for (const Sample& sample : logger.samples()) {
        // Reading a record moves position on to the next, so the records must match the samples in
        // order.
        const auto record = next_sample_record(image, position);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->sam_num(), sample.number);
        EXPECT_EQ(record->sam_dt(), sample.time);
        types.insert(record->sam_type());
    }
    EXPECT_EQ(types.size(), 12);
    EXPECT_EQ(logger.samples().back().time, clock.now());

    logger.fill(140'000);
    // At 31 bytes a record, 140,000 would take 4,340,000 bytes. The count stops at the whole
    // records that fit.
    EXPECT_EQ(logger.memory().count(), Memory::size / 31);
}

TEST_F(SimulatedLogger, LogsOnlyBetweenItsStartAndStopTimes) {
    // Every 10 seconds from 60 to 100 gives 60, 70, 80, 90 and 100: five samples, both ends
    // included.
    logger.configuration().set_schedule({10, clock.now() + 60, clock.now() + 100});
    ask("$START\r" + with_crc("\2"));
    EXPECT_EQ(logger.status(), Status::awaiting_start);
    clock.advance(1h);
    EXPECT_EQ(logger.samples().size(), 5);
    EXPECT_EQ(logger.status(), Status::stopped);
}

TEST_F(SimulatedLogger, PacketsWalkAMemoryThatZeroingDoesNotErase) {
    logger.fill(10);
    // Ten records take 310 bytes, and 202 bytes of FF fill up two packets of 256. The copy is
    // taken before the pointer is zeroed, to show that the data outlives it.
    const QByteArray image = logger.memory().read(0, 310) + QByteArray(202, '\xFF');
    ask("$START\r" + with_crc("\4"));
    EXPECT_EQ(logger.memory().pointer(), 0);
    EXPECT_EQ(ask("$GDATA\r" + with_crc(packed(0, 4))), "$DA\r" + with_crc(image.left(256)));
    EXPECT_EQ(ask("$NEXTP\r"), "$DZ\r" + with_crc(image.mid(256)));
    // After the last packet, $PREVP brings that packet again and not the one before it.
    EXPECT_EQ(ask("$PREVP\r"), "$DZ\r" + with_crc(image.mid(256)));
}

TEST_F(SimulatedLogger, ChangesRateAndPacesItsBytes) {
    EXPECT_EQ(ask("$CBAUD\r\1"), "$CB\r");
    // The logger has changed its rate but the line has not, so they no longer understand each
    // other.
    EXPECT_EQ(ask("$HELLO\r"), "");
    // With two stop bits a byte takes 11 bits, and 1200 / 11 is about 109.
    line.open("port", {1200, 2});
    // 109 bytes a second, of which the command takes 7.
    EXPECT_NEAR(ask("$GINF3\r").size(), 102, 2);
}

TEST_F(SimulatedLogger, FaultsStrikeTheChosenCommand) {
    const QByteArray good = ask("$HELLO\r");
    for (const auto& [fault, length] : {std::pair{Fault::bad_crc, 16},
                                        {Fault::bad_header, 16},
                                        {Fault::cut_reply, 8},
                                        {Fault::lost_reply, 0},
                                        {Fault::lost_command, 0},
                                        {Fault::error_reply, 4},
                                        {Fault::late_reply, 0}}) {
        // The 1 lets one command pass, so the first $HELLO is answered well and the second is
        // struck.
        logger.faults.at_command(fault, "HELLO", 1);
        EXPECT_EQ(ask("$HELLO\r"), good) << fault;
        const QByteArray spoilt = ask("$HELLO\r");
        EXPECT_NE(spoilt, good) << fault;
        EXPECT_EQ(spoilt.size(), length) << fault;
    }
    // The late reply from the last round arrives here, ahead of the answer to $NEXTP, so
    // late_reply has to stay last in the list.
    EXPECT_EQ(ask("$NEXTP\r"), good + "$E4\r");
}

TEST_F(SimulatedLogger, IsReachedThroughACableUntilThatIsPulledOut) {
    FakeUsbDriver usb;
    usb.plug_in("QPN3USB", &logger);
    std::vector<UsbDevice> devices;
    usb.list_devices(devices);
    UsbHandle handle = 0;
    usb.open(0, handle);
    usb.set_baud_rate(handle, 19200);
    usb.write(handle, "$HELLO\r");
    clock.advance(1s);

    QByteArray bytes;
    // One read fails without taking any bytes, so the next still finds the start of the reply.
    usb.fail_next("read", UsbStatus::other_error);
    EXPECT_EQ(usb.read(handle, 4, bytes), UsbStatus::other_error);
    usb.read(handle, 4, bytes);
    EXPECT_EQ(bytes, "$AK\r");
    usb.unplug("QPN3USB");
    // Part of the reply is still unread, yet a pulled cable gives an error and not those bytes.
    EXPECT_EQ(usb.read(handle, 4, bytes), UsbStatus::io_error);
}

} // namespace
} // namespace varo::sim
