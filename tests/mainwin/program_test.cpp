/*
 * Starts the program as a process of its own on an X display, with a simulated logger on its
 * serial port, and steers it by key presses. What it has done is judged from the files in its
 * temporary folder, which are polled while it runs and read once more after it has quit. The steps
 * build on each other: settings file, first question, connection, download, exit.
 */
#include "records/datasets/dataset_file.h"
#include "records/record_sets.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/waits.h"
#include "support/x_display.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace varo {
namespace {

using namespace std::chrono_literals;

constexpr int logged_samples = 400;

/// The record sets as the program has stored them, read as another program would.
std::vector<RecordSet> stored_record_sets(const QDir& folder) {
    FakeClock clock;
    FakePrompter prompter;
    // A read that throws counts as nothing stored yet, so that a caller can poll while the program
    // is running.
    try {
        return RecordSets(folder, clock, prompter).all();
    } catch (const std::exception&) {
        return {};
    }
}

// The rows sit in a file named after the set's trimmed descript. A failed read gives no rows, so
// the wait for the download simply goes on.
Dataset stored_rows(const QDir& folder, const RecordSet& set) {
    try {
        return read_dataset(folder.filePath(set.descript.trimmed() + ".dbf"));
    } catch (const std::exception&) {
        return {};
    }
}

TEST(Program, ConnectsDownloadsAndKeepsEverySampleInAnEmptyFolder) {
    const XDisplay display;
    const SimulatedLogger logger({"--samples", QString::number(logged_samples), "--event-every", "0"});
    const QTemporaryDir temporary;
    const QDir folder(temporary.path());
    {
        // The file must be closed, and so written out, before the program starts and looks for its
        // port; the end of the block sees to that.
        QFile settings(folder.filePath("varo2.ini"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(("[serial]\nport1=" + logger.device + "\n").toUtf8());
    }

    RunningProgram program("varo2", folder, display);
    // A first start offers the driver of the USB cable.
    const QString question = display.wait_for_window("Install/Update USB Driver", 20s);
    ASSERT_FALSE(question.isEmpty()) << "the first start asked nothing";
    display.press(question, "Escape");
    const QString window = display.wait_for_window("VARO 2", 20s);
    ASSERT_FALSE(window.isEmpty()) << "the main window did not open";

    display.press(window, "F5");
    ASSERT_TRUE(comes_within(30s, [&] { return !stored_record_sets(folder).empty(); })) << "no logger was connected";
    const RecordSet set = stored_record_sets(folder).front();
    EXPECT_EQ(set.serialnum.text(), "1000001");

    display.press(window, "ctrl+d");
    // The window goes on answering while the packets come in.
    EXPECT_FALSE(display.wait_for_window("Download", 10s).isEmpty());
    ASSERT_TRUE(comes_within(60s, [&] {
        return std::ssize(stored_rows(folder, stored_record_sets(folder).front())) >= logged_samples;
    })) << "the download did not end";

    display.press(window, "ctrl+q");
    ASSERT_TRUE(program.ends_well(30s));
    EXPECT_TRUE(folder.exists("master1.backup"));

    // Every sample, once, in order, a period apart.
    const RecordSet downloaded = stored_record_sets(folder).front();
    const Dataset rows = stored_rows(folder, downloaded);
    // The checks below index the first and the last row, and size() - 1 would wrap round on an
    // empty dataset.
    ASSERT_GE(std::ssize(rows), logged_samples);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // Rows count from 0 and samples from 1, so row 399 holds sample 400.
        EXPECT_EQ(rows.sam_num()[row], row + 1);
        EXPECT_EQ(rows.sam_type()[row], SampleType::periodic);
        if (row > 0) {
            EXPECT_EQ(rows.sam_dt()[row] - rows.sam_dt()[row - 1], downloaded.period) << "at row " << row;
        }
    }
    EXPECT_NE(rows.ch(1)[0], rows.ch(1)[rows.size() - 1]);
}

} // namespace
} // namespace varo
