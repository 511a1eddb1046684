#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "sim/fake_usb_driver.h"
#include "sim/modem.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/tray_bench.h"
#include "support/widgets.h"
#include "tray/ftp_collection.h"
#include "tray/modem_cable.h"
#include "tray/scanner.h"
#include "tray/setup_window.h"
#include "tray/sms_reception.h"
#include "tray/sms_requests.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varo {
namespace {

struct SetupBench : TrayBench {
    SetupWindow& open() {
        window = std::make_unique<SetupWindow>(tables, scanner, requests, cable, secrets, clock, prompter);
        window->show();
        return *window;
    }

    NoFtp clients;
    FtpCollection ftp{clients, secrets, 21, 10min, tables, clock, prompter, [](const QString&) {}};
    Scanner scanner{tables, ftp, reception, requests, cable, clock, prompter};
    std::unique_ptr<SetupWindow> window;
};

TEST(SetupWindow, StoresSitesAtOnceAndTheSettingsAtExit) {
    SetupBench bench;
    bench.tables.set_sms_sites({{"Old", "0711", 2, 3, LoggerTime{-5}}});
    SetupWindow& window = bench.open();

    click(window, "Edit FTP Site List");
    click(window, "New");
    type_into(child<QLineEdit>(window, "Text1"), "ftp.example.net");
    press_key(child<QLineEdit>(window, "Text1"), Qt::Key_Tab);
    type_into(child<QLineEdit>(window, "Text3"), "s3cret");
    EXPECT_EQ(child<QLineEdit>(window, "Text3").displayText(), "******");
    press_key(child<QLineEdit>(window, "Text3"), Qt::Key_Tab);
    click(window, "New");
    ASSERT_EQ(bench.tables.ftp_sites().size(), 2u);
    EXPECT_EQ(bench.tables.ftp_sites()[0].url, "ftp.example.net");
    EXPECT_FALSE(bench.tables.ftp_sites()[0].pass.contains("s3cret"));
    EXPECT_EQ(bench.secrets.open(bench.tables.ftp_sites()[0].pass), "s3cret");

    click(window, "Add New Site");
    click(window, "Add New Site");
    auto& grid = child<QTableWidget>(window, "Grid1");
    grid.item(1, 0)->setText("Hill");
    grid.item(2, 0)->setText("Dale");
    grid.item(2, 1)->setText("0722");
    EXPECT_EQ(bench.tables.sms_sites()[2].phone, "0722");
    EXPECT_EQ(bench.tables.options().scan_time, 10);

    // The timer runs on the old interval until EXIT; with 0 from then on it never fires.
    bench.scanner.set_interval(10);
    bench.scanner.start_timer();
    type_into(child<QSpinBox>(window, "Spinner1"), "0");
    click(window, "Check for SMS");
    close_as_user(window);
    EXPECT_TRUE(window.isVisible());
    click(window, "EXIT");

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(bench.tables.options(), (JexOptions{0, false, true}));
    ASSERT_EQ(bench.tables.ftp_sites().size(), 1u);
    const std::vector<SmsSite>& sites = bench.tables.sms_sites();
    ASSERT_EQ(sites.size(), 2u);
    EXPECT_EQ(sites[0].name, "Old");
    EXPECT_EQ(sites[0].last_sms, bench.clock.now());
    EXPECT_EQ(sites[1].name, "Dale");
    bench.clock.advance(30min);
    EXPECT_TRUE(bench.tables.log().empty());
    EXPECT_TRUE(bench.scanner.is_timer_on());
    // A later interval counts from when it is set.
    bench.scanner.set_interval(5);
    bench.clock.advance(4min);
    EXPECT_TRUE(bench.tables.log().empty());
    bench.clock.advance(2min);
    EXPECT_FALSE(bench.tables.log().empty());
}

TEST(SetupWindow, TestsTheModemAndAsksTheChosenSiteAtOnce) {
    SetupBench bench;
    bench.tables.set_sms_sites({{"Hill", "0711", 0, 3, {}}, {"Dale", "0722", 0, 4, {}}});
    SetupWindow& window = bench.open();

    click(window, "Check Modem Response");
    EXPECT_EQ(bench.prompter.last().text, "Reply from cell Modem was \"\r\nOK\r\n\"");

    choose(child<QComboBox>(window, "Combo1"), "Dale");
    click(window, "Send SMS Request NOW to...");
    ASSERT_EQ(bench.modem.sent.size(), 1u);
    EXPECT_EQ(bench.modem.sent[0].number, "0722");
    EXPECT_EQ(bench.modem.sent[0].text, "?T4");
    EXPECT_TRUE(bench.tables.sms_sites()[1].last_sms);
}

TEST(SetupWindow, ExchangesThatHoldTheModemDelayTimedScansButNeverStopThem) {
    SetupBench bench;
    SetupWindow& window = bench.open();
    bench.scanner.set_interval(10);
    bench.scanner.start_timer();
    // How long the user leaves the modem test's box open: none across a tick, one across a tick, one across two.
    Milliseconds hold = 0ms;
    LoggerTime closed{};
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        if (prompt.text.startsWith("Reply from cell Modem")) {
            bench.clock.advance(hold);
            closed = bench.clock.now();
        }
    };
    const auto scans = [&] { return bench.tables.log().size(); };

    for (int hour = 0; hour < 6; ++hour)
        for (const Milliseconds length : {1min, 12min, 25min}) {
            const std::size_t before = scans();
            hold = length;
            click(window, "Check Modem Response");
            // A tick that fell while the box was open scans as soon as it closes.
            bench.clock.advance(1ms);
            if (length > 10min) {
                ASSERT_EQ(scans(), before + 1) << "hour " << hour << ", box open " << length.count() << " ms";
                EXPECT_EQ(bench.tables.log().back().scan_dt, closed);
            }
            EXPECT_TRUE(bench.scanner.is_timer_on());
            // And the timer goes on counting from the end of that scan.
            bench.clock.advance(10min);
            EXPECT_GT(scans(), before) << "hour " << hour;
        }
    EXPECT_FALSE(bench.prompter.texts().contains("The scan must wait: a scan or a modem exchange is under way."));
}

TEST(SetupWindow, AModemTestOnAClosedModemHoldsNoScanBack) {
    SetupBench bench;
    SetupWindow& window = bench.open();
    bench.cable.usb_close();
    bench.scanner.set_interval(10);
    bench.scanner.start_timer();
    std::size_t scans_meanwhile = 0;
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        if (prompt.text != "No Reply")
            return;
        const std::size_t before = bench.tables.log().size();
        bench.clock.advance(12min);
        scans_meanwhile = bench.tables.log().size() - before;
    };
    click(window, "Check Modem Response");
    EXPECT_EQ(scans_meanwhile, 1u);
}

} // namespace
} // namespace varo
