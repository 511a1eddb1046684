/*
 * Checks the main window as a whole: which pages a level and a connection open, what the connect
 * button does in each state, how a conversation is broken off, and whether the pages fit and are
 * named. WindowBench puts a simulated logger, ports and clock behind a real window, so a
 * conversation advances when the test moves the clock. The connection status ties most tests
 * together, since it decides which pages are open and which caption the button has. The last tests
 * walk through the pages by on_every_tab, which needs a connected window at a level that opens
 * them all.
 */
#include "graphs/realtime_window.h"
#include "mainwin/data_page.h"
#include "mainwin/logger_setup_page.h"
#include "platform/processes.h"
#include "support/printers.h"
#include "support/window_bench.h"
#include "widgets/help_viewer.h"
#include "widgets/wait_windows.h"

#include <QLineEdit>
#include <QTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace varo {
namespace {

using testing::ElementsAre;

TEST(MainWindow, TakesItsTitleAndLevelFromTheStoredLevel) {
    // Levels 2 and 0 have no title and fall back to the user level, although the enumeration also
    // knows an owner. An empty title stands for the plain window title without a level.
    for (const auto& [stored, title, level] : {std::tuple{1, "User Access Level", AccessLevel::user},
                                               {2, "", AccessLevel::user},
                                               {3, "Operator Access Level", AccessLevel::operator_},
                                               {4, "Technician Access Level", AccessLevel::technician},
                                               {5, "Manufacturer Access Level", AccessLevel::manufacturer},
                                               {0, "", AccessLevel::user}}) {
        Workbench bench;
        // The level is stored before the window is built, because building the window is what sets
        // access and the title.
        bench.tables->options.update([&](Options& options) { options.accesslev = stored; });
        sim::FakeTransport serial;
        sim::FakeUsbDriver usb;
        Link link(serial, usb, *bench.tables, bench.settings, bench.clock, bench.status, bench.prompter);
        Access access;
        MainWindow window({*bench.tables, link, access, bench.settings, bench.clock, bench.status, bench.prompter});
        EXPECT_EQ(access.level(), level) << stored;
        EXPECT_EQ(window.windowTitle(), QString(title).isEmpty()
                                            ? QString(plain_title)
                                            : "VARO 2 Data Management program Ver " + getversion() + " " + title)
            << stored;
    }
}

TEST(MainWindow, OpensThePagesThatTheLevelAllowsOnceALoggerIsConnected) {
    for (const auto level : {AccessLevel::user, AccessLevel::owner, AccessLevel::operator_, AccessLevel::technician,
                             AccessLevel::manufacturer}) {
        WindowBench bench{level};
        QTabWidget& pages = bench.window->page_frame();
        EXPECT_FALSE(pages.isTabEnabled(MainWindow::start_logger));
        bench.connect_window();
        ASSERT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected);
        // Connect and Refresh are one button: its caption follows the connection status while its
        // object name stays the same.
        EXPECT_EQ(button(*bench.window, "Refresh").objectName(), "Conect_refresh");
        EXPECT_TRUE(child(*bench.window, "disconnect").isVisible());
        // The comparison rests on the order of the enumeration: user and owner lie below
        // operator_, technician and manufacturer above it.
        const bool opens = level >= AccessLevel::operator_;
        for (const auto page : {MainWindow::start_logger, MainWindow::logger_setup, MainWindow::events})
            EXPECT_EQ(pages.isTabEnabled(page), opens) << static_cast<int>(level);
        if (opens) {
            bench.show_page(MainWindow::logger_setup);
            QTabWidget& tabs = bench.window->logger_setup_page().tabs();
            EXPECT_EQ(tabs.isTabEnabled(LoggerSetupPage::calibration), level >= AccessLevel::technician);
            EXPECT_TRUE(tabs.isTabEnabled(LoggerSetupPage::channel_setup));
        }

        // Disconnecting must bring the user back to the Data page, since the logger pages close
        // and the current one could be among them.
        click(*bench.window, "DisConnect");
        EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::not_connected);
        EXPECT_EQ(pages.currentIndex(), MainWindow::data);
        EXPECT_FALSE(pages.isTabEnabled(MainWindow::events));
        EXPECT_FALSE(child(*bench.window, "disconnect").isVisible());
        // connect_window has already dropped the commands of the connection, so an entry here
        // would have been sent afterwards.
        EXPECT_TRUE(bench.logger.commands.empty()) << "DisConnect sends nothing";
    }
}

TEST(MainWindow, ClosesTheLoggerPagesAtOnceWhenTheLevelDrops) {
    WindowBench bench{AccessLevel::technician};
    QTabWidget& pages = bench.window->page_frame();
    bench.connect_window();
    bench.show_page(MainWindow::logger_setup);
    QTabWidget& tabs = bench.window->logger_setup_page().tabs();
    // The calibration tab is put in front on purpose. When the level drops it closes under the
    // user, and another tab that is still open must become current.
    tabs.setCurrentIndex(LoggerSetupPage::calibration);
    bench.access.set_level(AccessLevel::operator_);
    EXPECT_FALSE(tabs.isTabEnabled(LoggerSetupPage::calibration));
    EXPECT_TRUE(tabs.isTabEnabled(tabs.currentIndex()));
    EXPECT_TRUE(pages.isTabEnabled(MainWindow::events));
    // Reads the three logger pages afresh on each call, in the order start, setup, events.
    const auto opened = [&] {
        return std::vector{pages.isTabEnabled(MainWindow::start_logger), pages.isTabEnabled(MainWindow::logger_setup),
                           pages.isTabEnabled(MainWindow::events)};
    };
    // The owner is below the operator, so now the page in front closes too, and the window has to
    // move to one that is open.
    bench.access.set_level(AccessLevel::owner);
    EXPECT_THAT(opened(), ElementsAre(false, false, false));
    EXPECT_TRUE(pages.isTabEnabled(pages.currentIndex()));
    // A higher level takes effect at the next connection, as before.
    bench.access.set_level(AccessLevel::technician);
    EXPECT_THAT(opened(), ElementsAre(false, false, false));
    click(*bench.window, "DisConnect");
    bench.connect_window();
    EXPECT_THAT(opened(), ElementsAre(true, true, true));
    bench.show_page(MainWindow::logger_setup);
    EXPECT_TRUE(tabs.isTabEnabled(LoggerSetupPage::calibration));
}

TEST(MainWindow, RefusesAConnectionWithoutItsPortOrCable) {
    {
        // The block ends the USB bench before the serial one is built, so two windows never exist
        // side by side.
        WindowBench bench{AccessLevel::operator_, {}, LinkType::usb};
        bench.usb_driver.unplug("QPN3USB");
        click(*bench.window, "Connect");
        EXPECT_EQ(bench.prompter.last().title, "No USB Cable");
        EXPECT_EQ(bench.prompter.last().timeout, 3000ms);
        EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::not_connected);
        // The missing cable is noticed before anything is sent, so the click is checked without
        // running the clock.
        EXPECT_TRUE(bench.logger.commands.empty());
    }
    WindowBench bench;
    bench.serial.refuses_to_open = true;
    click(*bench.window, "Connect");
    bench.run_until_idle();
    EXPECT_THAT(bench.status_text(), HasText("Change to Port 1 Failed - "));
    // The message has to name the device as well as the port number, because the device is what
    // the user can look for.
    EXPECT_THAT(bench.status_text(), HasText(bench.settings.serial_device(1)));
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::not_connected);
    EXPECT_TRUE(bench.logger.commands.empty());
}

TEST(MainWindow, ConnectOpensTheSerialPortAgainOnlyForRs232) {
    // Closing the port drops DTR, and a modem may then hang up the call.
    for (const auto& [type, closed, openings] :
         {std::tuple{LinkType::rs232, false, 2}, {LinkType::gsm_modem, false, 0}, {LinkType::gsm_modem, true, 1}}) {
        WindowBench bench{AccessLevel::operator_, {}, type};
        if (closed)
            bench.serial.close();
        // Setting up the bench may open the port too, so just the difference counts: for RS232 the
        // counter must rise by 2 from this value.
        const int before = bench.serial.times_opened;
        click(*bench.window, "Connect");
        bench.run_until_idle();
        EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected) << static_cast<int>(type);
        EXPECT_EQ(bench.serial.times_opened - before, openings) << static_cast<int>(type) << " closed " << closed;
    }
}

TEST(MainWindow, StaysReadyToConnectAgainWhenNoLoggerAnswers) {
    WindowBench bench;
    bench.logger.faults.at_reply(sim::Fault::silence);
    click(*bench.window, "Connect");
    bench.run_until_idle();
    // One try and three retries make four attempts before the window gives up.
    EXPECT_EQ(bench.status_text(), "No Reply to  $HELLO  After 1 Try and 3 Retries with timeout of 1.00 Secs");
    // The status stays at connecting and does not fall back to not_connected. This is what lets a
    // return to the Data page try again without a click.
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connecting);
    EXPECT_EQ(button(*bench.window, "Connect").objectName(), "Conect_refresh");
    EXPECT_FALSE(bench.window->page_frame().isTabEnabled(MainWindow::start_logger));

    // Coming back to the Data page tries again.
    bench.logger.faults = {};
    // Drops the unanswered attempts, so the HELLO found below must come from the new one.
    bench.heard();
    bench.show_page(MainWindow::connection);
    bench.show_page(MainWindow::data);
    EXPECT_THAT(bench.heard(), HasText("HELLO"));
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected);
}

TEST(MainWindow, RefreshReadsTheStatusAgainAndKeepsTheLayout) {
    WindowBench bench;
    bench.connect_window();
    bench.logger.log_more(5);
    click(*bench.window, "Refresh");
    bench.run_until_idle();
    EXPECT_EQ(bench.heard(), "HELLO GSTAT");
    EXPECT_EQ(bench.link.logger.connection_status(), ConnectionStatus::connected);
    // The simulated logger starts with 30 samples; the 5 logged after the connection show up as 35
    // only if the status was really read again.
    EXPECT_EQ(child<QLineEdit>(*bench.window, "totsamstext").text(), "35");
}

TEST(MainWindow, RefreshDuringADownloadThatWaitsSaysThatNothingHasBeenSent) {
    WindowBench bench;
    bench.connect_window();
    bench.logger.faults.at_reply(sim::Fault::silence);
    bench.link.download.all_data();
    // The download has to be waiting after its failed retries before Refresh is clicked. The
    // result is asserted, since the rest means nothing if that state is never reached.
    ASSERT_TRUE(bench.clock.advance_until([&] { return bench.has_given_up(); }));
    bench.heard();
    click(*bench.window, "Refresh");
    // The time is moved by a fixed amount: the download goes on waiting for the user, and Refresh
    // needs time to find the line busy. Afterwards the wait text must still be that of the
    // download.
    bench.clock.advance(10s);
    EXPECT_EQ(bench.status_text(), "The Logger is busy - Nothing has been sent - Please try again");
    EXPECT_EQ(bench.heard(), "");
    EXPECT_EQ(bench.wait, WaitText::downloading);
}

TEST(MainWindow, ShowsTheDebugButtonsOnlyForAStoredTechnician) {
    for (const auto level : {AccessLevel::technician, AccessLevel::manufacturer}) {
        WindowBench bench{level};
        activate(*bench.window);
        // The buttons are for the technician exactly, not for that level and above: the
        // manufacturer does not see them.
        EXPECT_EQ(child(*bench.window, "Command3").isVisible(), level == AccessLevel::technician);
    }
}

TEST(MainWindow, ReloadUsbTellsThatTheCableIsFoundAgain) {
    WindowBench bench{AccessLevel::technician, {}, LinkType::usb};
    activate(*bench.window);
    click(*bench.window, "Connect");
    bench.run_until_idle();
    ASSERT_TRUE(bench.link.usb.usb_cable_ok());
    // Overwrites the status line, so that the message expected below can only come from the reload
    // and not from the connection before it.
    bench.status.disp_line("Status");
    click(*bench.window, "Reload USB");
    EXPECT_EQ(bench.status_text(), "USB Cable Found - USB Initialisation OK");
    EXPECT_TRUE(bench.link.usb.usb_cable_ok());
}

TEST(MainWindow, OpensDiagnosticsFromTheStatusLineOnlyForTheManufacturer) {
    for (const auto level : {AccessLevel::technician, AccessLevel::manufacturer}) {
        WindowBench bench{level};
        // The spy has to be listening before the double click. The signal is emitted once for the
        // manufacturer and not at all for the technician.
        QSignalSpy opened(bench.window.get(), &MainWindow::diagnostics_requested);
        QTest::mouseDClick(&child(*bench.window, "statusline"), Qt::LeftButton);
        EXPECT_EQ(opened.count(), level == AccessLevel::manufacturer ? 1 : 0);
    }
}

TEST(MainWindow, ShowsTheWaitWindowOfTheConversationUnderWayAndTellsADownloadThatEndsUnfinished) {
    // Another link type on the Connection page disconnects too.
    for (const auto& [button, text] :
         {std::pair{"Stop Download", "Download Terminated"},
          {"DisConnect", "Download Terminated - The samples have NOT been stored"},
          {"USB", "Download Terminated - The samples have NOT been stored"},
          {"Sendra GSM Modem", "Download Terminated - The samples have NOT been stored"}}) {
        WindowBench bench{AccessLevel::operator_, {}, LinkType::rs232, default_baud_code, 600};
        bench.connect_window();
        // The file names are noted before the download starts. The same list at the end shows that
        // a broken-off download leaves no file behind.
        const QStringList saved = bench.tables->options.data_folder().entryList(QDir::Files);
        // Replies now take time on the simulated clock, so the download can be caught in the
        // middle. It is switched on after the connection, which need not be slowed.
        bench.logger.set_paced(true);
        press_key(*bench.window, Qt::Key_D, Qt::ControlModifier);
        EXPECT_TRUE(bench.clock.advance_until([&] { return bench.status_text().startsWith("3 / "); }));
        // The packet is on its way: part of it has come.
        bench.clock.advance(300ms);
        settle();
        EXPECT_NE(find_window<DownloadWindow>(), nullptr);
        // Converting to QString compares the text; two char pointers would compare by address. The
        // link type buttons are on the Connection page, and setting the index directly leaves the
        // clock alone, so the packet is still on its way when the button is clicked.
        if (button == QString("USB") || button == QString("Sendra GSM Modem"))
            bench.window->page_frame().setCurrentIndex(MainWindow::connection);
        // "Stop Download" is on the wait window and the other buttons are in the main window. The
        // cast gives both branches a common type.
        click(button == QString("Stop Download") ? shown_window<DownloadWindow>()
                                                 : static_cast<QWidget&>(*bench.window),
              button);
        bench.run_until_idle();
        // Nothing is told of the packet that was on its way.
        bench.clock.advance(10s);
        settle();
        EXPECT_EQ(find_window<DownloadWindow>(), nullptr) << button;
        EXPECT_EQ(bench.status_text(), text);
        EXPECT_THAT(bench.prompter.texts(), testing::IsEmpty()) << button;
        EXPECT_EQ(bench.tables->options.data_folder().entryList(QDir::Files), saved) << button;
    }
}

/// Every page and inner tab, shown in turn.
template <class Look> void on_every_tab(WindowBench& bench, Look look) {
    // Runs from the first page to the last in the order of the enumeration, so data and options
    // must remain its ends. The callers connect first and use the manufacturer level, as a closed
    // page could not be shown.
    for (int page = MainWindow::data; page <= MainWindow::options; ++page) {
        bench.show_page(MainWindow::Page(page));
        // findChild searches at any depth and gives null for a page without inner tabs. Such a
        // page gets a single round, and its name is passed on without a second part.
        auto* inner = bench.window->page_frame().widget(page)->findChild<QTabWidget*>();
        for (int tab = 0; tab < (inner ? inner->count() : 1); ++tab) {
            if (inner) {
                inner->setCurrentIndex(tab);
                bench.run_until_idle();
            }
            // Layout and visibility are up to date only after pending events have run, and the
            // callers look at both.
            settle();
            look(bench.window->page_frame().tabText(page) + (inner ? " / " + inner->tabText(tab) : QString()));
        }
    }
}

TEST(MainWindow, TheLoggerSetupTabsAreFilledByTheirGroups) {
    WindowBench bench{AccessLevel::manufacturer};
    bench.connect_window();
    bench.show_page(MainWindow::logger_setup);
    auto& tabs = *bench.window->page_frame().widget(MainWindow::logger_setup)->findChild<QTabWidget*>();
    for (const QString caption : {"Channel Setup", "Calibration", "LCD / SMS"}) {
        int index = 0;
        // A missing caption ends the search with index equal to count, which the assertion catches
        // before the index is used.
        while (index < tabs.count() && tabs.tabText(index) != caption)
            ++index;
        ASSERT_LT(index, tabs.count()) << caption;
        tabs.setCurrentIndex(index);
        bench.run_until_idle();
        settle();
        const QWidget& tab = *tabs.widget(index);
        // Grows from an empty rectangle to the bounding box of the visible groups that have a
        // title, all mapped into the tab's coordinates. Space between two groups therefore counts
        // as covered, and space at the edges does not.
        QRect covered;
        for (const QGroupBox* group : tab.findChildren<QGroupBox*>())
            if (!group->title().isEmpty() && group->isVisible())
                covered |= QRect(group->mapTo(&tab, QPoint(0, 0)), group->size());
        // What the groups leave free is no more than the margins and a row of buttons.
        EXPECT_GE(covered.height(), tab.height() * 8 / 10) << caption;
        EXPECT_GE(covered.width(), tab.width() * 9 / 10) << caption;
    }
}

TEST(MainWindow, EveryHelpContextThatTheProgramOpensHasItsPage) {
    std::vector<int> contexts(MainWindow::help_contexts.begin(), MainWindow::help_contexts.end());
    // The real-time display has a help context of its own outside the window's list, so it is
    // added by hand.
    contexts.push_back(Varo2Realtime::help_context);
    for (const int context : contexts)
        EXPECT_TRUE(HelpViewer::has_page(context)) << context;
    // The opening topic is a marker without a page, so it must not be mistaken for a context.
    EXPECT_FALSE(HelpViewer::has_page(HelpViewer::opening_topic));
}

TEST(MainWindow, NamesEveryInputForAScreenReader) {
    WindowBench bench{AccessLevel::manufacturer};
    bench.connect_window();
    // Combo and spin boxes contain line edits and lists of their own. The name belongs to the
    // outer box, so the whole chain of parents is searched and the inner parts are passed over.
    const auto inside_a_box = [](const QWidget* widget) {
        for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
            if (qobject_cast<const QComboBox*>(above) || qobject_cast<const QAbstractSpinBox*>(above))
                return true;
        return false;
    };
    on_every_tab(bench, [&](const QString& where) {
        for (QWidget* widget : bench.window->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(widget);
            // A button counts as an input only when it has no text, since a caption already serves
            // as its name.
            const bool input = qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
                               qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
                               qobject_cast<QPlainTextEdit*>(widget) || (button && button->text().isEmpty());
            // Hidden widgets are skipped here and met when their own tab is in front, which is why
            // every tab is visited. The buttons directly on a tab bar belong to Qt and are left
            // out too.
            if (!input || !widget->isVisible() || inside_a_box(widget) || qobject_cast<QTabBar*>(widget->parent()))
                continue;
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                << where << ": " << widget->metaObject()->className() << " " << widget->objectName();
        }
    });
}

TEST(MainWindow, ShowsEveryPageWholeOnALaptopScreen) {
    WindowBench bench{AccessLevel::manufacturer};
    bench.connect_window();
    on_every_tab(bench, [&](const QString& where) {
        const auto* area = qobject_cast<QScrollArea*>(bench.window->page_frame().currentWidget());
        // In a lambda the assertion leaves just this call, so the remaining tabs are still looked
        // at.
        ASSERT_NE(area, nullptr);
        // The areas show a scroll bar when their content is larger than the view, so a visible bar
        // means that part of the page is cut off.
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << where;
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << where;
    });
}

} // namespace
} // namespace varo
