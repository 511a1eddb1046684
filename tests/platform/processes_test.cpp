/*
 * Checks the search for running programs and the lock for a single instance against real
 * processes, one started through QProcess and one forked.
 */
#include "platform/processes.h"
#include "support/printers.h"

#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {
namespace {

TEST(Processes, AreFoundByNameInAnyLetterCaseWhileTheyRun) {
    // A name of its own, because the system's list holds every process of the computer.
    const QString name = QString("VARO_T%1").arg(getpid());
    QTemporaryDir folder;
    const QString program = folder.filePath(name);
    // A copy of cat waits for input, so it runs under the chosen name until its write channel is
    // closed.
    ASSERT_TRUE(QFile::copy("/bin/cat", program));
    QProcess process;
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(is_process_running(name.toLower()) && is_process_running(name));
    // Only the whole name counts: one character less or more finds nothing.
    EXPECT_FALSE(is_process_running(name.chopped(1)) || is_process_running(name + '0'));
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_FALSE(is_process_running(name));
}

TEST(Processes, AKilledProgramLeavesItsFolderFree) {
    QTemporaryDir folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const InstanceLock lock(QDir(folder.path()), "varo2");
        const char held = lock.is_only_instance() ? 'y' : 'n';
        (void)!write(ready[1], &held, 1);
        for (;;)
            pause();
    }
    char held = 0;
    // Blocks until the child has tried for the lock, so the checks below cannot run ahead of it.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_FALSE(InstanceLock(QDir(folder.path()), "varo2").is_only_instance());
    // The lock goes by folder and name together, so another name in the same folder is free.
    EXPECT_TRUE(InstanceLock(QDir(folder.path()), "varo_jex").is_only_instance());
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_TRUE(InstanceLock(QDir(folder.path()), "varo2").is_only_instance());
    close(ready[0]);
    close(ready[1]);
}

} // namespace
} // namespace varo
