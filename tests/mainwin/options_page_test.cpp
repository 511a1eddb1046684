#include "mainwin/options_page.h"
#include "support/printers.h"
#include "support/window_bench.h"

#include <QLineEdit>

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

    click(*bench.window, "Common Documents");
    const QString expected = place_path(Place::common_documents, "Varo2Export");
    EXPECT_TRUE(expected.endsWith("Varo2Export"));
    EXPECT_EQ(bench.tables->options.get().exportpath, expected);
    EXPECT_EQ(bench.box("Text2").text(), expected);
}

TEST(OptionsPage, TestsAFolderAndMakesItWhenTheUserAgrees) {
    OptionsBench bench;
    const QString missing = bench.folder.filePath("exports/2026");
    type_into(bench.box("Text2"), missing);
    press_key(bench.box("Text2"), Qt::Key_Tab);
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
