/*
 * Tests the tray program as a whole, from its start through scans to its exit, on simulated
 * hardware and a fake clock. A bench owns the parts and its folder, and each Jexor made from it
 * works in that folder, so a second copy meets the first one's running flag, and the bench's own
 * tables see the scans. Time passes only when a test advances the clock; the `while_showing` hook
 * does so from inside an open message box, to show what goes on behind it. The claim of the flag
 * is the exception: it is tested with real processes.
 */
#include "handover/saved_variables.h"
#include "platform/files.h"
#include "platform/ftp/ftp_client.h"
#include "platform/secrets.h"
#include "sim/fake_usb_driver.h"
#include "sim/modem.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/tray_bench.h"
#include "support/widgets.h"
#include "tray/jexor.h"
#include "tray/scanner.h"
#include "tray/tables.h"
#include "tray/tray_icon.h"
#include "widgets/table_browser.h"

#include <QLineEdit>
#include <QTableView>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {
namespace {

/// The program's parts; it finds and sets up the modem itself.
struct JexorBench : TrayBench {
    // The modem is left unprepared, so the "Modem Found" message in these tests comes from Jexor's
    // own start.
    JexorBench() : TrayBench(false) {}
    // May be called more than once on a bench; the copies then share one folder and one flag, as
    // two started programs would.
    std::unique_ptr<Jexor> make(const QString& settings_notice = {}) {
        return std::make_unique<Jexor>(
            Jexor::Parts{folder, clock, prompter, usb, ftp, secrets, 21, std::chrono::minutes(10), settings_notice});
    }

    NoFtp ftp;
};

TEST(Jexor, RunsOnceAtATimeByItsFlag) {
    JexorBench bench;
    const auto first = bench.make();
    ASSERT_TRUE(first->start());
    EXPECT_EQ(read_jex_status(bench.folder), JexStatus::running);
    EXPECT_EQ(bench.prompter.texts(), (QStringList{"Modem Found"}));
    ASSERT_NE(first->icon()->stand_in(), nullptr);
    EXPECT_EQ(button(*first->icon()->stand_in(), "Scan Now").text(), "Scan Now");

    // A second copy, or any start after a run that was killed, is refused until the flag reads "Stopped".
    const auto second = bench.make();
    EXPECT_FALSE(second->start());
    EXPECT_EQ(bench.prompter.last().text, "Automatic Jexor is already running");
    EXPECT_EQ(bench.prompter.last().title, "JEX");

    bool ended = false;
    // The exit is announced by a signal, so the test can note it without an application loop to
    // end.
    QObject::connect(first.get(), &Jexor::exit_requested, [&] { ended = true; });
    click(*first->icon()->stand_in(), "EXIT");
    EXPECT_TRUE(ended);
    EXPECT_EQ(read_jex_status(bench.folder), JexStatus::stopped);
    // The orderly exit has released the flag, so a new copy on the same folder may start.
    EXPECT_TRUE(bench.make()->start());
}

// Repeats the race 20 times, taking turns between a missing flag file and a stopped one, since
// either could let both copies through.
TEST(Jexor, OfTwoCopiesStartedAtOnceExactlyOneClaimsTheFlag) {
    const QTemporaryDir folder;
    for (int pair = 0; pair < 20; ++pair) {
        // A first start finds no flag; a later one finds it stopped.
        if (pair % 2)
            write_jex_status(QDir(folder.path()), JexStatus::stopped);
        else
            QFile::remove(QDir(folder.path()).filePath("jex.mem"));
        // Both copies wait on one pipe and read the flag the moment that it closes.
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        pid_t copies[2];
        for (pid_t& copy : copies) {
            copy = fork();
            if (copy == 0) {
                // Each child must close its copy of the write end. The read returns only when no
                // process holds that end open, so a child that kept it would wait for itself for
                // ever.
                close(start[1]);
                char byte = 0;
                (void)!read(start[0], &byte, 1);
                try {
                    // The child reports by exit code: 10 for a claim, 20 for a refusal, 30 for a
                    // file error. _exit() ends it without running the cleanup inherited from the
                    // test, which would remove the parent's temporary folder.
                    _exit(claim_jex_running(QDir(folder.path())) ? 10 : 20);
                } catch (const FileError&) {
                    _exit(30);
                }
            }
        }
        close(start[0]);
        // Closing the parent's write end gives the start signal: once the children have closed
        // theirs too, both reads return.
        close(start[1]);
        // A multiset ignores which copy won but keeps duplicates, so two claims {10, 10} or two
        // refusals {20, 20} fail the comparison.
        std::multiset<int> outcomes;
        for (const pid_t copy : copies) {
            int status = -1;
            waitpid(copy, &status, 0);
            // A child ended by a signal has no exit code and counts as -1, which matches neither
            // expected outcome.
            outcomes.insert(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        EXPECT_EQ(outcomes, (std::multiset<int>{10, 20})) << "pair " << pair;
        EXPECT_EQ(read_jex_status(QDir(folder.path())), JexStatus::running);
    }
}

TEST(Jexor, MakesItsMissingTablesAndScansOnItsTimer) {
    JexorBench bench;
    const auto jexor = bench.make();
    ASSERT_TRUE(jexor->start());
    // No options were stored on this bench, so these are the defaults, with an interval of 10
    // minutes.
    EXPECT_EQ(jexor->tables()->options(), (JexOptions{10, false, false}));
    EXPECT_EQ(jexor->tables()->period_names().size(), 13);
    EXPECT_EQ(jexor->tables()->period_names()[3], "2 Hr");
    EXPECT_TRUE(jexor->tables()->ftp_sites().empty());

    bench.clock.advance(9min);
    EXPECT_TRUE(jexor->tables()->log().empty());
    // The clock now stands at 11 minutes, past the first interval but short of a second.
    bench.clock.advance(2min);
    EXPECT_EQ(jexor->tables()->log().size(), 1u);
    // The interval counts from the end of a scan.
    bench.clock.advance(10min);
    EXPECT_EQ(jexor->tables()->log().size(), 2u);
}

TEST(Jexor, ScansWhileTheBoxesOfAMissingModemWaitForTheUser) {
    JexorBench bench;
    // Has to come before the start, because the bench's constructor has plugged the modem in.
    bench.usb.unplug(TrayBench::modem_cable);
    // With an interval of one minute, the 75 s that a box stays open hold one scan: the first
    // falls due at 60 s, the next not before 120 s.
    bench.tables.set_options({1, false, false});
    const auto jexor = bench.make();
    // The user leaves each box open for 75 s.
    std::map<QString, std::size_t> scans_meanwhile;
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        // Counting before and after gives the scans of this box alone, without those of boxes
        // shown earlier.
        const std::size_t before = bench.tables.log().size();
        bench.clock.advance(75s);
        scans_meanwhile[prompt.title] = bench.tables.log().size() - before;
    };
    ASSERT_TRUE(jexor->start());
    EXPECT_EQ(bench.prompter.texts().last(), "No Cell Modem Connected");
    for (const char* box : {"NO USB Cell Modem found", "Connect to Phone"})
        EXPECT_EQ(scans_meanwhile[box], 1u) << box;
    EXPECT_TRUE(jexor->scanner()->is_timer_on());
}

TEST(Jexor, TellsOfASettingThatItCouldNotTakeWhileItScans) {
    JexorBench bench;
    bench.tables.set_options({1, false, false});
    const auto jexor = bench.make("rest is no number");
    std::size_t scans_meanwhile = 0;
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        // Other boxes, such as "Modem Found", return at once and leave the clock alone, so the
        // count belongs to this box.
        if (prompt.text != "rest is no number")
            return;
        bench.clock.advance(75s);
        scans_meanwhile = bench.tables.log().size();
    };
    ASSERT_TRUE(jexor->start());
    EXPECT_EQ(bench.prompter.texts().first(), "rest is no number");
    EXPECT_EQ(scans_meanwhile, 1u);
}

TEST(Jexor, AScanAskedForWhileTheModemIsSetUpRunsOnceItIs) {
    JexorBench bench;
    const auto jexor = bench.make();
    bench.prompter.while_showing = [&](const Prompt& prompt) {
        // Asks for the scan from inside the set-up, while start() has not yet returned.
        if (prompt.text == "Modem Found")
            jexor->scan_now();
    };
    ASSERT_TRUE(jexor->start());
    // The request was neither run during the set-up nor lost: the log is still empty here, and the
    // smallest step of the clock brings the scan.
    EXPECT_TRUE(jexor->tables()->log().empty());
    bench.clock.advance(1ms);
    EXPECT_EQ(jexor->tables()->log().size(), 1u);
    EXPECT_EQ(bench.prompter.texts(), QStringList{"Modem Found"});
}

TEST(Jexor, StatusShowsTheNewestScanAndLeavesBlankCountsBlank) {
    JexorBench bench;
    const auto jexor = bench.make();
    ASSERT_TRUE(jexor->start());
    // Makes rows 0 to 79, each with its own index as `sms_files`; the abandoned scan that follows
    // becomes row 80.
    for (int scan = 0; scan < 80; ++scan)
        jexor->tables()->append_log({.scan_dt = bench.clock.now(), .sms_files = scan, .ftp_files = 0});
    // A scan abandoned where the modem was lost has no end and no counts.
    jexor->tables()->append_log({.scan_dt = bench.clock.now(), .ftp_files = 0});

    click(*jexor->icon()->stand_in(), "Status");
    auto& view = child<QTableView>(shown_window<TableBrowser>(), "rows");
    settle();
    const int newest = view.model()->rowCount() - 1;
    ASSERT_EQ(newest, 80);
    EXPECT_EQ(view.currentIndex().row(), newest);
    ASSERT_FALSE(view.selectionModel()->selectedIndexes().isEmpty());
    // A selection may span several cells, and all of them must lie in the newest row.
    for (const QModelIndex& chosen : view.selectionModel()->selectedIndexes())
        EXPECT_EQ(chosen.row(), newest);
    // Being current is not enough: with 81 rows the view must also have scrolled down to the last
    // one.
    EXPECT_TRUE(view.viewport()->rect().contains(view.visualRect(view.model()->index(newest, 0))));

    // Finds a cell by its column heading, so the checks do not depend on the order of the columns.
    // An unknown heading gives a text that no check expects.
    const auto cell = [&](int row, const char* field) {
        for (int column = 0; column < view.model()->columnCount(); ++column)
            if (view.model()->headerData(column, Qt::Horizontal).toString() == field)
                return view.model()->index(row, column).data().toString();
        return QString("no such field");
    };
    // A count of zero is shown as "0" and a count never stored as blank, so the two stay
    // distinguishable.
    EXPECT_EQ(cell(newest, "ftp_files"), "0");
    EXPECT_EQ(cell(newest, "sms_files"), "");
    EXPECT_EQ(cell(newest, "n_new"), "");
    EXPECT_EQ(cell(newest, "scan_fin"), "");
    EXPECT_EQ(cell(79, "sms_files"), "79");
}

TEST(Jexor, AnEditInTheStatusWindowChangesOnlyWhatTheUserTyped) {
    JexorBench bench;
    const auto jexor = bench.make();
    ASSERT_TRUE(jexor->start());
    const qint64 scan = jexor->tables()->append_log({.scan_dt = bench.clock.now()});
    click(*jexor->icon()->stand_in(), "Status");
    auto& view = child<QTableView>(shown_window<TableBrowser>(), "rows");

    // The scan finishes its row while the window is open; then the user types a comment on that row.
    const LoggerTime finished = bench.clock.now() + 90;
    // Changes the stored row behind the open window, which was filled while these fields were
    // still blank.
    jexor->tables()->update_log(scan, [&](LogRow& row) {
        row.scan_fin = finished;
        row.ftp_files = 4;
        row.n_new = 4;
    });
    int comment = 0;
    // The assertion inside the loop ends the test if no column has this heading, instead of
    // searching past the last one.
    while (view.model()->headerData(comment, Qt::Horizontal).toString() != "comment")
        ASSERT_LT(++comment, view.model()->columnCount());
    // The log was empty before, so the value from append_log() serves both as the row in the view
    // and as the index into log() below.
    view.setCurrentIndex(view.model()->index(int(scan), comment));
    press_key(view, Qt::Key_F2);
    auto& editor = child<QLineEdit>(view, {});
    type_into(editor, "modem swapped");
    // Return commits the edit; until then the typed text is only in the editor.
    press_key(editor, Qt::Key_Return);
    settle();

    const LogRow stored = jexor->tables()->log().at(scan);
    EXPECT_EQ(stored.comment, "modem swapped");
    // These values came after the window was opened. Writing back the whole row as the window
    // first showed it would have blanked them.
    EXPECT_EQ(stored.scan_fin, finished);
    EXPECT_EQ(stored.ftp_files, 4);
    EXPECT_EQ(stored.n_new, 4);
    // The edit raised no message: the only one is from the start.
    EXPECT_EQ(bench.prompter.texts(), QStringList{"Modem Found"});
}

} // namespace
} // namespace varo
