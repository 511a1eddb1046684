/*
 * Checks that connect_admin_windows ties the requests of the main window's pages to the windows
 * that answer them. A table pairs each request, raised as a signal of its page or by a double
 * click, with a test for the window that should appear. All requests run on one main window, with
 * a logger connected and the manufacturer's level set beforehand, and the windows stay open until
 * the main window is closed.
 */
#include "admin/configurations/clone_logger.h"
#include "admin/diagnostics/diagnostic_window.h"
#include "admin/locations/location_windows.h"
#include "admin/sms_ftp/sms_ftp_windows.h"
#include "mainwin/admin_windows.h"
#include "mainwin/data_page.h"
#include "mainwin/events_page.h"
#include "mainwin/lcd_sms_tab.h"
#include "mainwin/location_tab.h"
#include "mainwin/logger_setup_page.h"
#include "mainwin/start_logger_page.h"
#include "printing/current_printer.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "wizards/run_calc.h"
#include "wizards/wizard_windows.h"

#include <QTest>

namespace varo {
namespace {

// Gives back a test to be run later: the table is built before any request is made, so looking for
// the window at that point would find nothing.
template <class Window> std::function<bool()> opened() {
    return [] { return find_window<Window>() != nullptr; };
}

TEST(AdminWindows, EachRequestOfThePagesOpensItsWindow) {
    LinkBench bench{{3, "3000003", 2}};
    Access access;
    const MainParts parts{*bench.tables, bench.link, access, bench.settings, bench.clock, bench.status, bench.prompter};
    MainWindow window(parts);
    // After the window, which takes the stored level.
    access.set_level(AccessLevel::manufacturer);
    window.show();
    bench.connect_logger();
    CurrentPrinter printer{bench.prompter};
    connect_admin_windows(window, parts, printer);
    // The first text serves as the label of a failure. The page signals are emitted directly, so
    // whether a button is visible or enabled plays no part; the diagnostic window has no such
    // signal here and is reached through the status line.
    const std::tuple<const char*, std::function<void()>, std::function<bool()>> cases[]{
        {"clone", [&] { emit window.start_logger_page().clone_requested(); }, opened<CloneLogger>()},
        {"run_calc", [&] { emit window.start_logger_page().run_calculator_requested(); }, opened<RunCalc>()},
        {"operator", [&] { emit window.start_logger_page().pulse_wizard_requested(); }, opened<PulseChannelsWizard>()},
        {"csuwiz3", [&] { emit window.logger_setup_page().location_tab().channel_wizard_requested(); },
         opened<ChannelSetupWizard>()},
        {"loc_status", [&] { emit window.logger_setup_page().location_tab().location_status_requested(); },
         opened<LocationStatus>()},
        {"ftpsetup", [&] { emit window.logger_setup_page().lcd_sms_tab().ftp_setup_requested(); }, opened<FtpSetup>()},
        {"white_list_setup", [&] { emit window.logger_setup_page().lcd_sms_tab().white_list_requested(); },
         opened<WhiteListSetup>()},
        {"sms_info", [&] { emit window.events_page().sms_alarms_requested(); }, opened<SmsSetup>()},
        {"location_edit", [&] { emit window.data_page().location_editor_requested(); }, opened<LocationEditor>()},
        {"diagnostic", [&] { QTest::mouseDClick(&child(window, "statusline"), Qt::LeftButton); },
         opened<DiagnosticWindow>()},
    };
    for (const auto& [name, request, is_open] : cases) {
        request();
        // Lets pending events run before the window is looked for.
        settle();
        EXPECT_TRUE(is_open()) << name;
    }
    window.close();
    settle();
    // The diagnostic window, opened last, stands for all of them.
    EXPECT_FALSE(opened<DiagnosticWindow>()()) << "they close with the main window";
}

} // namespace
} // namespace varo
