/*
 * Imitates a full disk by limiting the size a file may reach, and checks that failed writes are
 * told to the user and leave the earlier files whole. Each limit lives in a block of its own, so
 * it is lifted before the test reads files back or tries again. The first test fails a download,
 * the second the backups made on closing.
 */
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/table_names.h"
#include "support/file_size_limit.h"
#include "support/link_bench.h"
#include "support/printers.h"

namespace varo {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Leaves 300 rows stored and 40 more waiting in the logger. The prompts are cleared last, so the
// tests see just those that their own steps cause.
struct Bench : LinkBench {
    Bench() {
        logger.fill(300);
        connect_logger();
        EXPECT_TRUE(download());
        logger.log_more(40);
        link.process.refresh_num_sams();
        run_until_idle();
        prompter.shown.clear();
    }

    qint64 dataset_size() { return QFileInfo(tables->datasets.path_of(link.logger.record())).size(); }
};

TEST(FullDisk, ADownloadThatFindsNoRoomIsToldAndTheStoredRowsStay) {
    for (const bool everything : {false, true}) {
        Bench bench;
        const QString name = bench.link.logger.record().descript + ".dbf";
        {
            // The tables fit, but not the dataset with its new rows.
            const FileSizeLimit disk(bench.dataset_size() + 100);
            everything ? bench.link.download.all_data() : bench.link.download.update();
            bench.run_until_idle();
        }
        EXPECT_THAT(bench.prompter.texts(), ElementsAre(HasText(name + " could not be written: File too large")))
            << everything;
        EXPECT_THAT(bench.status_text(), HasText("NOT been stored"));
        EXPECT_EQ(bench.stored_samples().size(), 300U);
        EXPECT_EQ(bench.tables->view.rows()->size(), 300U) << "the rows in view are those on the disk";
        EXPECT_TRUE(std::ranges::none_of(bench.folder.entryList(), is_unfinished_name));

        // Once there is room again the same download stores every sample.
        EXPECT_TRUE(bench.download());
        // The 300 stored rows and the 40 that failed before, with none lost or stored twice.
        EXPECT_EQ(bench.stored_samples().size(), 340U);
    }
}

TEST(FullDisk, AClosingWithoutRoomForTheBackupsIsToldAndTheNextStartIsSound) {
    Bench bench;
    // This first closing has room and writes the backup that the failing one must leave alone.
    bench.close();
    const QByteArray backup = read_file(backup_path(bench.folder, "master1"));
    {
        const FileSizeLimit disk(200);
        bench.close();
    }
    // Each also holds for an empty list, so Not(IsEmpty()) is needed to prove that something was
    // told.
    EXPECT_THAT(bench.prompter.texts(), AllOf(Not(IsEmpty()), Each(HasText("could not be written: File too large"))));
    EXPECT_EQ(read_file(backup_path(bench.folder, "master1")), backup) << "the earlier backup is whole";
    // A copy taken before the restart, since the path of the dataset is worked out from it
    // afterwards.
    const RecordSet set = bench.link.logger.record();
    ASSERT_TRUE(bench.restart());
    // The link still holds the tables of the first start, so the rows are read as the new start finds them.
    EXPECT_EQ(read_dataset(bench.tables->datasets.path_of(set)).size(), 300U);
    for (const Prompt& prompt : bench.prompter.shown)
        EXPECT_NE(prompt.title, "Table Repaired") << prompt.text;
}

} // namespace
} // namespace varo
