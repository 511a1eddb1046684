/*
 * Checks that bind_developer_keys acts on a marker file in the given folder: with it Alt+S shows a
 * box on the state of the program, without it the keys do nothing.
 */
#include "mainwin/developer_keys.h"

#include "platform/files.h"
#include "support/fake_prompter.h"

#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace varo {
namespace {

TEST(DeveloperKeys, AreBoundOnlyWhenTheMarkerFileIsThere) {
    for (const bool marked : {false, true}) {
        QTemporaryDir folder;
        // The presence of the file is what counts; nothing is written into it.
        if (marked)
            replace_file(QDir(folder.path()).filePath("diagnostic.on"), QByteArray());
        FakePrompter prompter;
        QWidget window;
        window.show();
        // Shortcuts reach a window only while it is active, so key presses sent earlier would be
        // lost.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        EXPECT_EQ(bind_developer_keys(window, QDir(folder.path()), prompter), marked);
        QTest::keyClick(&window, Qt::Key_S, Qt::AltModifier);
        // Ctrl+Z stops only in an attached debugger, so here it must leave the program running and silent.
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);

        // Both keys have been pressed by now, so exactly one box means that Ctrl+Z added none.
        ASSERT_EQ(prompter.shown.size(), marked ? 1u : 0u) << marked;
        if (marked) {
            EXPECT_EQ(prompter.last().title, "Run-time State");
            EXPECT_TRUE(prompter.last().text.contains("Working folder: " + QDir(folder.path()).absolutePath()));
        }
    }
}

} // namespace
} // namespace varo
