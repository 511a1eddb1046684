/*
 * Runs the SMS, FTP, white list and clone windows against a simulated logger and compares the
 * pages it ends up with. A test fills in the fields, clicks, and calls run_until_idle so that the
 * queued exchange takes place before anything is checked. What heard returns then shows which
 * pages were read (GINF) or written (PINF) since it was last called, so the order of these calls
 * matters. Expected pages are put together byte by byte from fields of fixed width.
 */
#include "admin/configurations/clone_logger.h"
#include "admin/sms_ftp/sms_ftp_windows.h"
#include "link/protocol/pages.h"
#include "sim/packing.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>

namespace varo {
namespace {

// Pads a text with zero bytes to the width of its field: "+4470" at width 16 gets 11 of them.
// Nothing is cut, so the text must fit, or every later field of the page would move.
QByteArray zero_filled(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), '\0');
}

// Calls heard once after connecting and drops the result, so that a test's first check sees only
// the commands its window caused.
struct Connected : LinkBench {
    explicit Connected(const sim::Identity& identity = {}) : LinkBench(identity) {
        connect_logger();
        heard();
    }
};

TEST(SmsSetup, ThePagesArriveByteForByte) {
    Connected bench;
    auto* window = open_window<SmsSetup>(nullptr, bench.link.logger, bench.link.process, bench.tables->lookups);
    activate(*window);
    auto& type1 = child<QComboBox>(*window, "sms1type");
    type1.setCurrentIndex(1);
    type_into(child(*window, "sms1wait"), "255");
    type_into(child(*window, "sms1num"), "  +447700900123 ");
    type_into(child(*window, "sms1msg"), "Pump 2 pressure low");
    // No selection is index -1. The type byte is the index plus one, so this gives 0, as index 1
    // gives the \x02 expected below.
    child<QComboBox>(*window, "sms5type").setCurrentIndex(-1);
    type_into(child(*window, "sms5wait"), "0");
    type_into(child(*window, "sms5num"), "");
    type_into(child(*window, "sms5msg"), "");
    // The second round writes the same fields again and must lead to the same pages, so a write
    // may not alter what the next one sends.
    for (int write = 0; write < 2; ++write) {
        click(button(*window, "Write to Logger"));
        bench.run_until_idle();
        EXPECT_EQ(bench.heard(), "PINF4 PINF5");
        const QByteArray page4 = bench.logger.configuration().page(4);
        // One message takes 68 bytes: type, wait, 16 for the number and 50 for the text. The wait
        // of 255 just fits its single byte, and the spaces around the number are gone.
        EXPECT_EQ(page4.left(68),
                  QByteArray("\x02\xff") + zero_filled("+447700900123", 16) + zero_filled("Pump 2 pressure low", 50));
        // The fifth message is the second entry of page 5, hence offset 68. With no type, no wait
        // and empty texts it is all zeros.
        EXPECT_EQ(bench.logger.configuration().page(5).mid(68, 68), QByteArray(68, '\0'));
        // The rest of page 4 must match what write_page makes of the logger's record, as those
        // messages were not touched.
        EXPECT_EQ(page4.mid(68), write_page(4, bench.link.logger.record()).mid(68));
    }
    EXPECT_EQ(child<QLineEdit>(*window, "sms1num").text(), "+447700900123");
    window->close();
    settle();
}

TEST(FtpSetup, WritesWhatIsTypedAndWhatIsNotShownAsItWasRead) {
    Connected bench;
    sim::Configuration& logger = bench.logger.configuration();
    // Two 4-byte numbers, then fields of 16, 80 and 80 bytes, so "old.apn" starts at 4 + 4 + 16 =
    // 24. Page 7 is six fields of 32 bytes, with "destpw" at 3 * 32 = 96.
    QByteArray page6 = sim::packed(0x0A000001, 4) + sim::packed(0x0A000002, 4) + zero_filled("+4470", 16) +
                       zero_filled("old.apn", 80) + zero_filled("ftp.example.org", 80);
    QByteArray page7 = zero_filled("gate", 32) + zero_filled("gatepw", 32) + zero_filled("dest", 32) +
                       zero_filled("destpw", 32) + zero_filled("logger", 32) + zero_filled("loggerpw", 32);
    logger.set_page(6, page6);
    logger.set_page(7, page7);
    auto* window = open_window<FtpSetup>(nullptr, bench.link.logger, bench.link.process, bench.link.commands);
    click(button(*window, "Read FTP Setup from Logger"));
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "GINF6 GINF7");
    EXPECT_EQ(child<QLineEdit>(*window, "gatewayurl").text(), "old.apn");
    EXPECT_EQ(child<QLineEdit>(*window, "destinpass").echoMode(), QLineEdit::Password);

    type_into(child(*window, "gatewayurl"), "internet.apn");
    type_into(child(*window, "destinpass"), "s3cret");
    click(button(*window, "Write FTP Setup to Logger"));
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "PINF6 PINF7");
    // Only the two typed fields are replaced in the pages first given to the logger. Comparing
    // whole pages then proves that every other byte came back as it was read.
    page6.replace(24, 80, zero_filled("internet.apn", 80));
    page7.replace(96, 32, zero_filled("s3cret", 32));
    EXPECT_EQ(logger.page(6), page6);
    EXPECT_EQ(logger.page(7), page7);

    // A right click reads page 7 only.
    click(button(*window, "Read FTP Setup from Logger"), Qt::RightButton);
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "GINF7");
    window->close();
    settle();
}

TEST(WhiteListSetup, SendsOnlyNumbersThatBeginWithAPlusAndClearsTheRest) {
    const QByteArray nineteen = "+123456789012345678";
    // A page is ten slots of 19 bytes and two closing bytes, 192 in all. " +4477" is refused for
    // its leading space, as it is not trimmed, and a refused number leaves its slot empty instead
    // of moving the later ones up. The 19-character number fills its slot with no zero after it.
    // The closing bytes are 1 and 0 here, but both zero in the second case, where no number is
    // accepted.
    const std::tuple<QStringList, QByteArray> cases[]{
        {{"+447700900001", " +4477", "0123", nineteen},
         zero_filled("+447700900001", 19) + QByteArray(38, '\0') + nineteen + QByteArray(6 * 19, '\0') +
             QByteArray("\x01\0", 2)},
        {{"447700900001", "", "x"}, QByteArray(192, '\0')},
    };
    for (const auto& [numbers, page] : cases) {
        Connected bench;
        auto* window = open_window<WhiteListSetup>(nullptr, bench.link.logger, bench.link.process);
        // QStringList::value gives an empty string past the end of the list, so the remaining
        // fields are cleared.
        for (int index = 0; index < 10; ++index)
            type_into(child(*window, QString("white%1").arg(index + 1)), numbers.value(index));
        click(button(*window, "Write White List to Logger"));
        bench.run_until_idle();
        EXPECT_EQ(bench.heard(), "PINF9");
        EXPECT_EQ(bench.logger.configuration().page(9), page);
        // The second number is refused in both cases, and it has to vanish from the record and the
        // field as well as from the page.
        EXPECT_EQ(bench.link.logger.record().white[1], Text<19>::zeros());
        EXPECT_EQ(child<QLineEdit>(*window, "white2").text(), "");
        window->close();
        settle();
    }
}

TEST(CloneLogger, AConfigurationFromOneLoggerSetsUpAnotherThatKeepsItsIdentityAndCalibration) {
    Connected bench;
    // The gain of 9 is there to be left behind: the second logger must keep its own 3.5, while
    // sgain, the name and the period are carried over.
    ASSERT_TRUE(bench.link.logger.update([](RecordSet& set) {
        set.period = 300;
        set.channel(2).long_name = "Meter";
        set.channel(2).sgain = 0.5;
        set.channel(2).gain = 9;
    }));
    // Two templates that must not be offered: one of another logtype and one that is a location.
    Template other_type{logger_trip()};
    other_type.logtype = 3;
    other_type.free = "Elsewhere";
    Template location{logger_trip()};
    location.is_loc = true;
    bench.tables->templates.add(other_type);
    bench.tables->templates.add(location);

    auto* window = open_window<CloneLogger>(nullptr, bench.link.logger, bench.tables->templates, bench.link.process,
                                            bench.link.trips);
    // Saving twice under one name adds a second entry and does not replace the first.
    for (int save = 0; save < 2; ++save) {
        type_into(child(*window, "configuration_name"), "  Standard ");
        click(button(*window, "Save Logger Configuration"));
    }
    auto& offered = child<QComboBox>(*window, "saved_configurations");
    EXPECT_EQ(offered.count(), 2) << "both of the same name, and neither of the others";
    EXPECT_EQ(offered.itemText(0), "Standard");
    window->close();
    settle();

    sim::Logger second{bench.clock, {1, "2000002", 7}};
    second.set_status(sim::Status::stopped);
    // Calibration that differs from the first logger's, so that an overwritten gain or offset
    // would show.
    sim::Channel calibrated = second.configuration().channel(2);
    calibrated.gain = 3.5;
    calibrated.offset = 0.25;
    second.configuration().set_channel(2, calibrated);
    // The link is closed before the other logger is attached, and connecting again reads that
    // logger's identity into the record.
    bench.link.process.disconnect_logger();
    bench.serial.attach(&second);
    bench.link.process.connect_logger();
    bench.run_until_idle();

    // QPointer becomes null when the window is deleted, which a plain pointer could not show.
    const QPointer<CloneLogger> sending = open_window<CloneLogger>(nullptr, bench.link.logger, bench.tables->templates,
                                                                   bench.link.process, bench.link.trips);
    click(button(*sending, "Send to  Logger"));
    bench.run_until_idle();
    settle();
    EXPECT_TRUE(sending.isNull()) << "the window closes first";
    const sim::Channel sent = second.configuration().channel(2);
    // Type and serial number stay those of the second logger; the last number goes up by one, from
    // 7 to 8.
    EXPECT_EQ(second.configuration().identity(), (sim::Identity{1, "2000002", 8}));
    EXPECT_EQ(std::tuple(sent.long_name, sent.gain, sent.offset, sent.scale_gain),
              std::tuple(QByteArray("Meter"), 3.5, 0.25, 0.5));
    EXPECT_EQ(second.configuration().schedule().period, 300);
    EXPECT_EQ(bench.link.logger.record().serialnum.text(), "2000002");
}

TEST(CloneLogger, WithNothingSavedNothingIsSent) {
    Connected bench;
    auto* window = open_window<CloneLogger>(nullptr, bench.link.logger, bench.tables->templates, bench.link.process,
                                            bench.link.trips);
    // With no configuration to choose, the click ends in a message and no command reaches the
    // logger.
    click(button(*window, "Send to  Logger"));
    bench.run_until_idle();
    EXPECT_EQ(bench.prompter.last().text, "Synchronisation problem with Master Reset File 1");
    EXPECT_EQ(bench.heard(), "");
    settle();
}

} // namespace
} // namespace varo
