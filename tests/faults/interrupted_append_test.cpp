#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "support/printers.h"

#include <QTemporaryDir>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {
namespace {

/// Rows numbered on from `first`, each with its number as its first value, so that a torn row shows.
Dataset numbered_rows(std::uint32_t first, int count) {
    Dataset rows;
    for (int index = 0; index < count; ++index) {
        SampleRow row;
        row.sam_num = first + static_cast<std::uint32_t>(index);
        row.sam_dt = LoggerTime::of(2026, 3, 1) + static_cast<int>(row.sam_num) * 60;
        row.ch[0] = row.sam_num;
        row.ch[5] = -static_cast<double>(row.sam_num);
        rows.append(row);
    }
    return rows;
}

/// Appends batches of rows as the merge of gathered samples does, and tells `reports` the rows that each append left
/// on the disk, until it is killed.
[[noreturn]] void append_until_killed(const QString& path, int reports, unsigned seed) {
    std::mt19937 random(seed);
    std::uint32_t stored = 0;
    for (;;) {
        const int count = 1 + static_cast<int>(random() % 40);
        append_to_dataset(path, numbered_rows(stored + 1, count));
        stored += static_cast<std::uint32_t>(count);
        if (::write(reports, &stored, sizeof stored) != sizeof stored)
            ::_exit(1);
    }
}

TEST(InterruptedAppend, AKillAtAnyMomentLeavesEveryReportedRowAndNoTornOne) {
    std::mt19937 random(3);
    for (int run = 0; run < 100; ++run) {
        const QTemporaryDir temporary;
        const QString path = QDir(temporary.path()).filePath("PV6_SN1000001_Trip1_North.dbf");
        write_dataset(path, numbered_rows(1, 0));
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            append_until_killed(path, pipe_ends[1], random());
        }
        ::close(pipe_ends[1]);
        // The kill falls after some appends, at a point of the next one that the spin makes random.
        const int appends = 1 + static_cast<int>(random() % 20);
        std::uint32_t reported = 0;
        for (int read = 0; read < appends; ++read)
            ASSERT_EQ(::read(pipe_ends[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        random.discard(random() % 400000);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipe_ends[0]);

        const Dataset rows = read_dataset(path);
        ASSERT_GE(std::ssize(rows), qsizetype{reported}) << "run " << run;
        for (std::uint32_t index = 0; index < rows.size(); ++index) {
            ASSERT_EQ(rows.sam_num()[index], index + 1) << "run " << run;
            ASSERT_EQ(rows.ch(1)[index], index + 1.0) << "run " << run;
            ASSERT_EQ(rows.ch(6)[index], -(index + 1.0)) << "run " << run;
        }
    }
}

} // namespace
} // namespace varo
