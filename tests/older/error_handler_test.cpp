/*
 * Checks how an error number is sorted into a category and what the handler then does with it.
 * varo_error shows its messages through a fake prompter and returns a Resumption that tells the
 * caller how to go on. Serious errors close the program without logging, trivial ones show a
 * single message, and the ordinary failure used here leads to two questions: whether to log it and
 * whether to continue. The tests judge the outcome by the messages shown, the rows in the log
 * table and the number of quits.
 */
#include "older/maintenance/error_handler.h"
#include "platform/dbf/table.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/printers.h"

#include <QFile>
#include <QTemporaryDir>

namespace varo::older {
namespace {

// The handler receives the folder, prompter and clock and a callback that changes quits, so it is
// declared last and built after them. The folder in turn needs the temporary directory before it.
struct HandlerBench {
    explicit HandlerBench(int edition = 0)
        : handler({folder, prompter, clock, edition, {}, {}, {}, {}, [this] { ++quits; }}) {}

    // A log file that does not exist counts as zero rows, so a test can ask even when nothing has
    // been logged.
    int log_rows() const {
        const QString path = folder.filePath("varoerrorlog.dbf");
        return QFile::exists(path) ? dbf::Table::load(path).row_count() : 0;
    }

    QTemporaryDir temporary;
    QDir folder{temporary.path()};
    FakePrompter prompter;
    FakeClock clock;
    int quits = 0;
    VaroError handler;
};

const Failure failure{
    .number = 12, .message = "Variable not found", .codeline = "x = y", .call_chain = {"calc", "form"}};

// A number has to match as a whole: 1643 and 1644 are file errors but 164 is a code error, and 1
// is a file error but 10 is not.
TEST(ErrorType, SortsNumbersByTheFirstListThatHoldsThem) {
    const std::pair<int, const char*> cases[]{
        {1643, "file"}, {1644, "file"}, {1542, "cursor"}, {1429, "activex"},       {21, "memory"},
        {1, "file"},    {10, "code"},   {164, "code"},    {2018, "offline views"}, {1157, "disk"}};
    for (auto [number, category] : cases)
        EXPECT_EQ(errortype(number), category) << number;
}

TEST(VaroError, ClosesOnASeriousErrorWithoutLogging) {
    HandlerBench bench;
    dbf::Structure structure;
    structure.add("logtype", dbf::Type::number, 3);
    // The shutdown copies master.dbf to master.last, so there has to be a table to copy.
    dbf::Table(structure).store(bench.folder.filePath("master.dbf"));
    EXPECT_EQ(bench.handler.varo_error({.number = 43, .message = "Out of memory"}, 7, "master"), Resumption::ended);
    EXPECT_EQ(bench.prompter.last().title, "Serious MEMORY Error");
    EXPECT_EQ(bench.log_rows(), 0);
    EXPECT_EQ(bench.quits, 1);
    EXPECT_TRUE(QFile::exists(bench.folder.filePath("master.last")));

    // Removing the copy first makes a second one visible. The repeated shutdown still calls the
    // quit callback, which brings the count to 2.
    QFile::remove(bench.folder.filePath("master.last"));
    bench.handler.varo_shutdown();
    EXPECT_EQ(bench.quits, 2);
    EXPECT_FALSE(QFile::exists(bench.folder.filePath("master.last"))) << "a second shutdown copies nothing";
}

TEST(VaroError, GoesOnAfterAFatalErrorInAnUnknownEdition) {
    HandlerBench bench(1);
    EXPECT_EQ(bench.handler.varo_error({.number = 56}, 1, ""), Resumption::next_statement);
    EXPECT_EQ(bench.quits, 0);
}

TEST(VaroError, ShowsTrivialErrorsAndGoesOn) {
    const std::pair<int, const char*> cases[]{{124, "Print Error"}, {108, "File Lock Error"}, {1429, "ActiveX Error"}};
    for (auto [number, title] : cases) {
        // A new bench for each case keeps the message count at one; a second message would mean
        // that the user was asked something.
        HandlerBench bench;
        EXPECT_EQ(bench.handler.varo_error({.number = number}, 1, "ab"), Resumption::next_statement);
        EXPECT_EQ(bench.prompter.shown.size(), 1);
        EXPECT_EQ(bench.prompter.last().title, title);
        EXPECT_EQ(bench.log_rows(), 0);
    }
}

TEST(VaroError, ReportsLogsOnYesAndAsksToContinue) {
    for (bool report : {true, false})
        for (bool go_on : {true, false}) {
            HandlerBench bench;
            // The answers are used up in order: the first decides about the log row, the second
            // about the result. The four combinations show that neither affects the other.
            bench.prompter.answers = {report, go_on};
            const Resumption result = bench.handler.varo_error(failure, 42, "master");
            EXPECT_EQ(bench.prompter.shown.at(0).title, "Varo CODE Error");
            EXPECT_EQ(bench.prompter.shown.at(1).title, "Continue");
            EXPECT_EQ(bench.log_rows(), report ? 1 : 0);
            EXPECT_EQ(result, go_on ? Resumption::event_loop : Resumption::ended);
        }
}

TEST(VaroError, ShowsTheFailingLineOnlyOutsideTheBuiltProgram) {
    // The source line appears in edition 2 but not in edition 0, while the line number follows the
    // end of the call chain in both.
    for (int edition : {0, 2}) {
        HandlerBench bench(edition);
        bench.prompter.answers = {false, true};
        bench.handler.varo_error(failure, 42, "master");
        EXPECT_EQ(bench.prompter.shown.at(0).text.contains("Error Line: x = y"), edition == 2);
        EXPECT_THAT(bench.prompter.shown.at(0).text, HasText("form\nError Line Number: 42\n\nRecord details"));
    }
}

TEST(VaroError, LogsTheAliasOnlyWhenItIsLongerThanOneCharacter) {
    HandlerBench bench;
    for (const char* alias : {"m", "", "master"}) {
        // Each error asks two questions, so the answers are supplied again on every turn.
        bench.prompter.answers = {true, true};
        bench.handler.varo_error(failure, 42, alias);
    }
    const auto rows = dbf::load_records<ErrorLogRow>(bench.folder.filePath("varoerrorlog.dbf"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].alias, "");
    EXPECT_EQ(rows[1].alias, "");
    EXPECT_EQ(rows[2].alias, "master");
    // The first entry of the call chain is stored as the procedure as well; callchain counts from
    // 0, so entry 1 is "form".
    EXPECT_EQ(rows[2].procedure, "calc");
    EXPECT_EQ(rows[2].callchain[1], "form");
    EXPECT_EQ(rows[2].linenum, 42);
    EXPECT_THAT(rows[2].s1016, HasText(" user object memory used"));
}

} // namespace
} // namespace varo::older
