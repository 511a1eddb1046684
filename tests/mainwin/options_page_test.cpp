/*
 * Works the options page by widget name and checks that the stored options, the path boxes and the
 * prompts agree. Each test builds its own OptionsBench, whose constructor opens the page. Within a
 * test the state carries over: the rows and rounds of a loop run against the same bench, so their
 * order matters.
 */
#include "mainwin/options_page.h"
#include "support/printers.h"
#include "support/window_bench.h"

#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>

namespace varo {
namespace {

struct OptionsBench : WindowBench {
    OptionsBench() { show_page(MainWindow::options); }

    QLineEdit& box(const QString& name) { return child<QLineEdit>(*window, name); }
};

TEST(OptionsPage, StoresAFolderAsTypedOrAsTheButtonGivesItWithoutMakingIt) {
    OptionsBench bench;
    type_into(bench.box("Text1"), "Site data");
    press_key(bench.box("Text1"), Qt::Key_Tab);
    EXPECT_EQ(bench.tables->options.get().datapath, "Site data");

    click(child(*bench.window, "Lbutt4"));
    const QString expected = place_path(Place::documents, "Varo2Export").value();
    EXPECT_TRUE(expected.endsWith("Varo2Export"));
    EXPECT_EQ(bench.tables->options.get().exportpath, expected);
    EXPECT_EQ(bench.box("Text2").text(), expected);
    EXPECT_FALSE(QFileInfo::exists(expected));
}

TEST(OptionsPage, ACommonPlaceIsAFolderThatEveryUserCanWriteOrTheUserIsTold) {
    OptionsBench bench;
    const QByteArray data_dirs = qgetenv("XDG_DATA_DIRS");
    // The environment belongs to the whole process, so the guard puts the value back on every way
    // out of the test, a failed assertion included.
    const auto restore = qScopeGuard([&] { qputenv("XDG_DATA_DIRS", data_dirs); });
    const auto made = [&](const QString& name, QFile::Permissions permissions, bool sticky = false) {
        const QString path = bench.folder.filePath(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, permissions);
        if (sticky)
            QProcess::execute("chmod", {"+t", path});
        return path;
    };
    // Both sets let others read and enter a folder; only the second lets them write in it, and the
    // choice of a common place turns on that.
    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                   QFile::ExeOther,
                             all = own | QFile::WriteOther;
    const QString closed = made("closed", own), scratch = made("scratch", all, true), open = made("open", all);
    // An existing Varo2Data that others may write is enough, though the folder above it is closed
    // to them.
    made("shut/Varo2Data", all);
    made("shut", own);

    struct Case {
        const char* button;
        QString data_dirs;
        QString chosen;
    };
    // The second row passes over closed, which others cannot write, and scratch, which they can
    // write but which has the sticky bit, and settles on open.
    for (const auto& [name, dirs, chosen] : {
             Case{"Lbutt5", closed + ':' + scratch, ""},
             Case{"Lbutt5", closed + ':' + scratch + ':' + open, open + "/Varo2Export"},
             Case{"Lbutt7", bench.folder.filePath("shut") + ':' + open, bench.folder.filePath("shut/Varo2Data")},
             Case{"Lbutt10", open, ""},
             Case{"Lbutt9", open, ""},
         }) {
        const bool data = QString(name) == u"Lbutt7" || QString(name) == u"Lbutt9";
        const auto stored = [&] {
            const Options options = bench.tables->options.get();
            return QString(data ? options.datapath : options.exportpath);
        };
        // The rows share one bench, so a refusal must keep what an earlier row stored: Lbutt10
        // leaves the Varo2Export path that the second Lbutt5 row chose.
        const QString before = stored();
        bench.prompter.shown.clear();
        qputenv("XDG_DATA_DIRS", dirs.toUtf8());
        click(child(*bench.window, name));
        EXPECT_EQ(stored(), chosen.isEmpty() ? before : chosen) << name;
        EXPECT_EQ(bench.box(data ? "Text1" : "Text2").text(), stored()) << name;
        EXPECT_EQ(bench.prompter.texts().size(), chosen.isEmpty() ? 1 : 0) << name;
        if (chosen.isEmpty()) {
            EXPECT_THAT(bench.prompter.last().text, HasText("no ")) << name;
        }
    }
}

TEST(OptionsPage, TestsAFolderAndMakesItWhenTheUserAgrees) {
    OptionsBench bench;
    const QString missing = bench.folder.filePath("exports/2026");
    type_into(bench.box("Text2"), missing);
    press_key(bench.box("Text2"), Qt::Key_Tab);
    // Refusing comes first, because agreeing makes the folder and the question would not come
    // again; the click after the loop then finds it there.
    for (const bool agreed : {false, true}) {
        bench.prompter.answers = {agreed};
        click(child(*bench.window, "Lbutt6"));
        EXPECT_EQ(bench.prompter.last().title, "Folder does not exist");
        EXPECT_THAT(bench.prompter.last().text, HasText(missing));
        EXPECT_EQ(QFileInfo(missing).isDir(), agreed);
        bench.prompter.shown.clear();
    }
    click(child(*bench.window, "Lbutt6"));
    EXPECT_EQ(bench.prompter.last().title, "Folder OK");
    EXPECT_TRUE(QDir(missing).isEmpty());
}

} // namespace
} // namespace varo
