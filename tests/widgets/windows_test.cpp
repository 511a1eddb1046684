/*
 * Opens the program's windows and answers them in place of the user, then checks what the caller
 * is told and whether the window is gone. A modal call returns only once it is over, so the answer
 * is arranged beforehand, by a WhenModal object or a zero timer, and runs inside the call. The
 * desktop tests replace PATH with a folder of small shell scripts and move a fake clock forward,
 * so that a wait can end while a script still runs. Waiting for a late script or for a window's
 * deletion is capped at ten seconds of real time.
 */
#include "platform/files.h"
#include "support/fake_clock.h"
#include "support/printers.h"
#include "support/waits.h"
#include "support/widgets.h"
#include "widgets/file_dialog.h"
#include "widgets/help_viewer.h"
#include "widgets/message_boxes.h"
#include "widgets/system_desktop.h"
#include "widgets/wait_windows.h"
#include "widgets/windows.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

namespace varo {
namespace {

using namespace std::chrono_literals;

TEST(MessageBoxes, AgreeOnlyWhenTheUserDoes) {
    // With default_refuses, Return falls on the refusing button, so the same key gives the
    // opposite answer. Escape refuses for both pairs of buttons.
    const std::tuple<Buttons, bool, Qt::Key, bool> cases[]{{Buttons::yes_no, false, Qt::Key_Return, true},
                                                           {Buttons::yes_no, true, Qt::Key_Return, false},
                                                           {Buttons::yes_no, false, Qt::Key_Escape, false},
                                                           {Buttons::ok_cancel, false, Qt::Key_Return, true},
                                                           {Buttons::ok_cancel, false, Qt::Key_Escape, false}};
    MessageBoxes boxes;
    for (const auto& [buttons, default_refuses, key, agreed] : cases) {
        const auto user = WhenModal::opens<QMessageBox>([key = key](QMessageBox& box) { press_key(box, key); });
        EXPECT_EQ(boxes.ask({.text = "Reset?", .buttons = buttons, .default_refuses = default_refuses}), agreed);
    }
    // Nobody answers here: the box ends by its timeout, and that counts as a refusal.
    EXPECT_FALSE(boxes.ask({.text = "Reset?", .timeout = 1ms, .buttons = Buttons::yes_no}));
}

/// Whether a window was blocked, as a modal box tells it.
struct BlockedWatch : QObject {
    bool blocked = false;
    // The flag is never cleared, so it still tells of the block after the box has closed and the
    // window is usable again. Returning false lets the event go on to the window.
    bool eventFilter(QObject*, QEvent* event) override {
        blocked = blocked || event->type() == QEvent::WindowBlocked;
        return false;
    }
};

TEST(MessageBoxes, ThatBlockNothingLeaveOtherWindowsUsable) {
    for (const auto blocks : {MessageBoxes::Blocks::other_windows, MessageBoxes::Blocks::nothing}) {
        QWidget window;
        window.show();
        // Lets the events of showing the window pass before the filter is installed.
        settle();
        BlockedWatch watch;
        window.installEventFilter(&watch);
        // Proves that a box did open. Without it, a box that never appeared would pass the case
        // that blocks nothing.
        bool waited = false;
        const auto user = WhenModal::opens<QMessageBox>([&](QMessageBox& box) {
            waited = true;
            box.accept();
        });
        MessageBoxes(blocks).tell({.text = "Modem Found", .timeout = 5s});
        EXPECT_TRUE(waited);
        EXPECT_EQ(watch.blocked, blocks == MessageBoxes::Blocks::other_windows);
    }
}

TEST(MessageBoxes, RefuseWhenTheProgramEnds) {
    // Starts as true, so that the false at the end can come only from ask().
    bool agreed = true;
    QTimer::singleShot(0, [&] {
        // Queued before the box opens, since ask() holds up this lambda; the quit then arrives
        // inside the box's own loop.
        QTimer::singleShot(0, &QApplication::quit);
        agreed = MessageBoxes().ask({.text = "Reset?", .buttons = Buttons::yes_no});
    });
    QApplication::exec();
    EXPECT_FALSE(agreed);
    // A loop that has been told to quit would end every later one at once.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    // A QEventLoop whose thread is still told to quit returns -1 without running, so 0 shows that
    // this one ran until its timer ended it.
    EXPECT_EQ(loop.exec(), 0);
}

TEST(OpenWindow, ClosesWithItsOwner) {
    QWidget owner;
    owner.show();
    // A QPointer, because the window is deleted without the test's doing and a plain pointer would
    // dangle.
    const QPointer<QWidget> window = open_window<QWidget>(&owner);
    EXPECT_TRUE(window->isWindow() && window->isVisible());
    owner.close();
    // The deletion is deferred to the event loop; until it has run, the pointer would not yet be
    // null.
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST(OpenWindow, OutlivesTheBoxDuringWhichItWasClosed) {
    QEventLoop program;
    QTimer::singleShot(0, [&] {
        const QPointer<QWidget> window = open_window<QWidget>(nullptr);
        QObject::connect(window, &QObject::destroyed, &program, &QEventLoop::quit, Qt::QueuedConnection);
        // Fires while the message box below is open, so the window is closed from inside the box's
        // loop.
        QTimer::singleShot(0, window, &QWidget::close);
        MessageBoxes().tell({.text = "Done", .timeout = 30ms});
        // Closed but not yet deleted: code that resumes after a box can still use a window that
        // was closed meanwhile. The deletion has to follow once this lambda has returned, and it
        // is what ends the program loop.
        EXPECT_TRUE(window && !window->isVisible());
    });
    // If the window is never deleted, nothing else ends the loop; this makes it return 1 and fail
    // instead of hanging.
    QTimer::singleShot(10s, &program, [&] { program.exit(1); });
    EXPECT_EQ(program.exec(), 0) << "the window was never deleted";
}

TEST(CloseOnFocusLoss, IsNotFooledByAMessageBox) {
    QWidget other;
    QWidget window;
    other.show();
    window.show();
    activate(window);
    close_on_focus_loss(window);
    {
        // The box takes the activation away from the window, which must not count as the user
        // leaving it. Later, activating the other window must.
        const auto user = WhenModal::opens<QMessageBox>(activate);
        MessageBoxes().tell({"Done"});
    }
    activate(window);
    EXPECT_TRUE(window.isVisible());
    activate(other);
    settle();
    EXPECT_FALSE(window.isVisible());
}

TEST(WaitWindows, ShowTheirTextAndCloseOnlyForTheProgram) {
    // 9 has a text of its own, while 0 and 11, on either side of it, both get the general one.
    for (const auto& [number, text] : {std::pair{9, "Updating Pages 6 & 7 - Please Wait"},
                                       {0, "Downloading Data - Please Wait"},
                                       {11, "Downloading Data - Please Wait"}}) {
        PleaseWait window(number);
        window.show();
        EXPECT_EQ(child<QLabel>(window, "text").text(), text);
        // A close that comes from the user is ignored, whereas close() called by the program
        // succeeds.
        close_as_user(window);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.close());
    }
}

TEST(WaitWindows, StopDownloadClosesAtOnce) {
    int stops = 0;
    // Made by open_window and not on the stack, since it may be deleted when it closes. For the
    // same reason the last check searches for a window and leaves this pointer alone.
    auto* window = open_window<DownloadWindow>(nullptr);
    QObject::connect(window, &DownloadWindow::stop_requested, [&] { ++stops; });
    click(*window, "Stop Download");
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(find_window<DownloadWindow>(), nullptr);
}

TEST(HelpViewer, FallsBackToTheOpeningTopic) {
    // A number that has no topic.
    const HelpViewer help(99999);
    EXPECT_THAT(child<QTextBrowser>(help, "page").toPlainText(), HasText("A visit to a logger"));
}

TEST(OpenFileDialog, ShowsLongFileNamesWholeOnALaptopScreen) {
    const QTemporaryDir folder;
    const QString long_name = folder.filePath("PV6_SN1000011_Trip12_North Reservoir Upper Pressure Zone Main.Varo2DS");
    replace_file(long_name, QByteArray("Varo2DS "));
    replace_file(folder.filePath("short.Varo2DS"), QByteArray("Varo2DS "));
    OpenFileDialog dialog(nullptr, "Select Varo2 Dataset File to Open", folder.path(), "Varo2 Dataset (*.Varo2DS)");
    const QRect laptop(0, 0, 1366, 768);
    dialog.fit_to(laptop);
    dialog.show();
    // This is the object name Qt gives the detail list in its own file dialog; with a native
    // dialog there would be no such child.
    const auto& files = child<QTreeView>(dialog, "treeView");
    // Qt's file system model reads the folder in the background, so the rows must have arrived
    // before their widths can be measured.
    ASSERT_TRUE(QTest::qWaitFor([&] { return files.model()->rowCount(files.rootIndex()) == 2; }));
    // Only the size is compared, moved to the origin, with the window frame included; where the
    // dialog stands does not matter.
    EXPECT_TRUE(laptop.contains(QRect(QPoint(), dialog.frameGeometry().size())));
    for (int row = 0; row < 2; ++row) {
        const QModelIndex name = files.model()->index(row, 0, files.rootIndex());
        EXPECT_GE(files.header()->sectionSize(0), files.sizeHintForIndex(name).width()) << name.data().toString();
    }

    const QRect small(0, 0, 800, 600);
    // A second call on the open dialog must shrink it again.
    dialog.fit_to(small);
    EXPECT_TRUE(small.contains(QRect(QPoint(), dialog.frameGeometry().size())));
    dialog.hide();
}

TEST(OpenFileDialog, GivesTheChosenFileOrNothing) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("a.Varo2DS");
    replace_file(path, QByteArray("Varo2DS "));
    for (const bool chosen : {true, false}) {
        OpenFileDialog dialog(nullptr, "Select Varo2 Dataset File to Open", folder.path(), "Varo2 Dataset (*.Varo2DS)");
        const auto user = WhenModal::opens<OpenFileDialog>([&](OpenFileDialog& shown) {
            // Selected in both rounds, so the cancelled one shows that a selection alone is not
            // returned.
            shown.selectFile(path);
            // QFileDialog makes accept() protected, while QDialog has it public. The call is
            // virtual, so the dialog's own version still runs.
            QDialog& answered = shown;
            chosen ? answered.accept() : answered.reject();
        });
        EXPECT_EQ(dialog.choose(), chosen ? path : QString());
    }
}

/// A folder that stands for the whole PATH, with the desktop's query of file kinds in it.
struct DesktopFolder {
    DesktopFolder() {
        // Names a program only when its third argument is text/plain and otherwise prints nothing.
        // The tests therefore expect a.csv to open and a.xlsx to have no program.
        add("xdg-mime", "[ $3 = text/plain ] && echo editor.desktop");
        replace_file(folder.filePath("a.csv"), QByteArray("1,2\n"));
        replace_file(folder.filePath("a.xlsx"), QByteArray("PK"));
        qputenv("PATH", folder.path().toLocal8Bit());
    }
    ~DesktopFolder() { qputenv("PATH", path); }

    void add(const QString& program, const QByteArray& script) {
        // PATH holds nothing but this folder, so the scripts name the shell and sleep by their
        // full paths.
        replace_file(folder.filePath(program), "#!/bin/sh\n" + script + '\n');
        // Without the execute permission the script could not be started. The owner gets no write
        // permission, and add() can be called again for the same name, so replace_file has to cope
        // with a read-only target.
        QFile::setPermissions(folder.filePath(program), QFile::ReadOwner | QFile::ExeOwner);
    }

    const QTemporaryDir folder;
    // Members are initialised before the constructor's body runs, so this keeps the old PATH
    // before it is replaced, for the destructor to put back.
    const QByteArray path = qgetenv("PATH");
};

TEST(SystemDesktop, OpensOnlyWhatTheDesktopHasAProgramFor) {
    const DesktopFolder desktop;
    // Without the desktop's opener, Qt's own way of opening a file stands.
    QTextBrowser opener;
    // Qt now passes file addresses to this object's setSource slot and starts no program.
    QDesktopServices::setUrlHandler("file", &opener, "setSource");
    FakeClock clock;
    EXPECT_EQ(SystemDesktop(clock).open_file(desktop.folder.filePath("a.csv"), {}), Opened::yes);
    // This file exists but has no program, whereas the next has a kind that opens but does not
    // exist; the two answers must differ.
    EXPECT_EQ(SystemDesktop(clock).open_file(desktop.folder.filePath("a.xlsx"), {}), Opened::no_program);
    EXPECT_EQ(SystemDesktop(clock).open_file(desktop.folder.filePath("missing.csv"), {}), Opened::failed);
    // The handler refers to the local opener, which is about to be destroyed.
    QDesktopServices::unsetUrlHandler("file");
}

TEST(SystemDesktop, KnowsWhetherTheProgramForTheFileStarted) {
    DesktopFolder desktop;
    const QString given = desktop.folder.filePath("given");
    struct Case {
        QByteArray opener;
        bool runs_on;
        Opened opened;
    };
    for (const auto& [opener, runs_on, opened] : {
             // It handed the file over, or the program ended at once with an error.
             Case{"echo \"$1\" > " + given.toUtf8() + "; exit 0", false, Opened::yes},
             Case{"echo \"$1\" > " + given.toUtf8() + "; exit 4", false, Opened::failed},
             // It still runs the program when the wait is over, and is left to run.
             Case{"echo \"$1\" > " + given.toUtf8() + "; exec /bin/sleep 60", true, Opened::yes},
         }) {
        desktop.add("xdg-open", opener);
        // A file left by the round before would otherwise pass for this round's.
        QFile::remove(given);
        FakeClock clock;
        SystemDesktop system(clock);
        // Runs inside open_file's wait and puts the clock a minute ahead, so the wait ends while
        // the script still sleeps. The other cases end by themselves and leave the clock alone.
        if (runs_on)
            QTimer::singleShot(0, [&] { clock.advance(1min); });
        EXPECT_EQ(system.open_file(desktop.folder.filePath("a.csv"), {}), opened) << opener.toStdString();
        // A script that is still running may not have written its argument yet, so this is checked
        // only for those that have ended. The newline comes from echo.
        if (!runs_on) {
            EXPECT_EQ(read_file(given), desktop.folder.filePath("a.csv").toUtf8() + '\n') << opener.toStdString();
        }
    }
}

TEST(SystemDesktop, TellsOfAProgramThatFailsAfterTheWait) {
    // Test and scripts talk through files beside the one opened: a script writes its process
    // number to .pid, then waits for .go, which holds the number of the script that must end
    // first. kill -0 only asks whether a process exists, and an ended child exists until its
    // parent collects it, so the next script waits for that too.
    DesktopFolder desktop;
    // Each program runs on past the wait until the test lets it end. It then ends as its file's name says, but only
    // once the one before it has gone, so that the ends come in order.
    desktop.add("xdg-open", R"(echo $$ > "$1.pid"
while [ ! -e "$1.go" ]; do /bin/sleep 0.02; done
read before < "$1.go"
while [ -n "$before" ] && kill -0 "$before" 2>/dev/null; do /bin/sleep 0.02; done
case "$1" in
*ends_well.csv) exit 0 ;;
*ends_with_error.csv) exit 4 ;;
*) kill -9 $$ ;;
esac)");
    const QStringList files{"ends_well.csv", "ends_with_error.csv", "is_killed.csv"};
    FakeClock clock;
    SystemDesktop system(clock);
    QStringList told;
    for (const QString& file : files) {
        const QString path = desktop.folder.filePath(file);
        replace_file(path, QByteArray("1,2\n"));
        QTimer::singleShot(0, [&] { clock.advance(1min); });
        // The file name is captured by value, as the callback runs after this round of the loop is
        // over.
        EXPECT_EQ(system.open_file(path, [&told, file] { told << file; }), Opened::yes) << file.toStdString();
    }
    // No .go file exists yet, so no script can have ended.
    EXPECT_EQ(told, QStringList());
    // The shell creates a .pid file before echo fills it, so a size above 0 is awaited and not
    // mere existence.
    ASSERT_TRUE(comes_within(10s, [&] {
        return std::ranges::all_of(
            files, [&](const QString& file) { return QFile(desktop.folder.filePath(file + ".pid")).size() > 0; });
    }));
    QByteArray before;
    for (const QString& file : files) {
        const QString path = desktop.folder.filePath(file);
        // The first gets an empty line and waits for nobody; the second gets the first one's
        // number, and so on.
        replace_file(path + ".go", before + '\n');
        before = read_file(path + ".pid").trimmed();
    }
    EXPECT_TRUE(comes_within(10s, [&] { return told.size() == 2; }));
    // ends_well.csv ended first, so a notice about it would stand at the front of the list. An
    // error code and a kill are both told, in that order.
    EXPECT_EQ(told, files.mid(1));
}

} // namespace
} // namespace varo
