/*
 * Drives the real-time display against a simulated logger on a test-driven clock, and checks the
 * gauge layout, the polling, the ways the window ends and its help. RealtimeBench opens each
 * window on a record set: a made-up one for the layout, the connected logger's own for the rest.
 * The tests then advance the clock and compare the GREAL codes that the logger heard. Looking at
 * those codes uses them up, so each check covers just the time since the one before.
 */
#include "codec/number_text.h"
#include "graphs/realtime_window.h"
#include "support/link_bench.h"
#include "support/printers.h"
#include "support/widgets.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

namespace varo {
namespace {

// The channels named all get the same probe, so the cases of the layout test differ just in which
// channels they name; the others keep their defaults and must get no gauge.
RecordSet probed(const std::vector<int>& channels) {
    RecordSet set;
    set.numofch = 30;
    for (int channel : channels)
        set.channel(channel) = {.probe = 15, .long_name = "Pressure", .units = "bar", .dec = 2};
    return set;
}

std::vector<int> range_of(int first, int last) {
    std::vector<int> numbers;
    for (int number = first; number <= last; ++number)
        numbers.push_back(number);
    return numbers;
}

struct RealtimeBench : LinkBench {
    std::unique_ptr<Varo2Realtime> open(const RecordSet& set) {
        return std::make_unique<Varo2Realtime>(set, tables->lookups, link.commands, link.logger, clock, prompter);
    }

    /// The codes of the real-time reads that the logger has heard since the last look.
    QString reads() {
        QStringList codes;
        // The whole log is taken and left empty, other commands included. The last payload byte is
        // the code, so a poll with code 1 and then one with code 2 give "1 2".
        for (const sim::Command& command : std::exchange(logger.commands, {}))
            if (command.name == "GREAL")
                codes << QString::fromLatin1(command.payload.right(1));
        return codes.join(' ');
    }
};

TEST(Realtime, LaysOutAGaugeForEachProbedChannelUpTo15) {
    struct Case {
        std::vector<int> channels;
        std::vector<int> gauges;
        QSize size;
        QStringList tabs;
    };
    // Three gauges still fit the smallest window and seven fill one row. The eighth opens a second
    // row and adds 195 to the height: 270 + 195 = 465. Of twenty probed channels fifteen get a
    // gauge, fourteen on the first tab and one on the next.
    const std::vector<Case> cases{
        {{}, {}, {328, 270}, {""}},
        {{2, 5, 9}, {2, 5, 9}, {328, 270}, {""}},
        {range_of(1, 7), range_of(1, 7), {728, 270}, {""}},
        {range_of(1, 8), range_of(1, 8), {728, 465}, {""}},
        {range_of(1, 20), range_of(1, 15), {728, 465}, {"First 14 Channels", "Next 1 Channels"}},
    };
    RealtimeBench bench;
    for (const Case& sample : cases) {
        const auto window = bench.open(probed(sample.channels));
        std::vector<int> gauges;
        for (const BarGuage* gauge : window->gauges())
            gauges.push_back(gauge->channel());
        EXPECT_EQ(gauges, sample.gauges);
        EXPECT_EQ(window->size(), sample.size) << sample.channels.size();
        QStringList tabs;
        for (int tab = 0; tab < window->pages().count(); ++tab)
            tabs << window->pages().tabText(tab);
        EXPECT_EQ(tabs, sample.tabs);
        // The window is not shown in this test, so isVisible would be false in every case;
        // isVisibleTo tells whether the bar would appear along with its window.
        EXPECT_EQ(window->pages().tabBar()->isVisibleTo(window.get()), sample.tabs.size() > 1);
    }
    // Places count from 0: place 1 lies 100 to the right of the left edge at 4, place 7 starts the
    // second row and place 14 the second page.
    EXPECT_EQ(gauge_place(1), (GaugePlace{0, {104, 0}}));
    EXPECT_EQ(gauge_place(7), (GaugePlace{0, {4, 195}}));
    EXPECT_EQ(gauge_place(14), (GaugePlace{1, {4, 0}}));
}

TEST(Realtime, PollsEveryTwoSecondsAndFollowsTheLogger) {
    RealtimeBench bench;
    bench.connect_logger();
    const auto window = bench.open(bench.link.logger.record());
    ASSERT_EQ(window->gauges().size(), 4U);
    window->show();
    EXPECT_EQ(bench.status_text(), "Reading...");
    bench.clock.advance(1500ms);
    EXPECT_EQ(bench.reads(), "1");
    EXPECT_EQ(bench.status_text(), "Good Realtime Read");
    const double pressure = bench.link.logger.realtime.rt_ch[0];
    EXPECT_NE(pressure, 0);
    bench.clock.advance(500ms);
    EXPECT_EQ(window->gauges().front()->value_text(), fixed_text(pressure, 2) + "bar");
    EXPECT_EQ(window->status_text(), "No Active Events");

    // Raw readings are asked for from the next poll on, while the labels already change their form.
    press_key(*window, Qt::Key_D);
    // The 1 is the poll made at 2 s, after the last look but before the key; the 2 is the poll at
    // 4 s.
    bench.clock.advance(2100ms);
    EXPECT_EQ(bench.reads(), "1 2");
    EXPECT_THAT(window->gauges().front()->value_text(), HasText(" Dec"));
    press_key(*window, Qt::Key_N);
    bench.clock.advance(2000ms);
    EXPECT_EQ(bench.reads(), "1");

    // The polls go on while the logger is silent, each replacing the unanswered one.
    bench.serial.attach(nullptr);
    bench.clock.advance(20s);
    EXPECT_THAT(bench.status_history.join('|'), testing::Not(HasText("No Reply")));
    window->close();
    bench.clock.advance(10s);
}

TEST(Realtime, OnlyClosingByTheUserAsksForTheLoggersStatus) {
    RealtimeBench bench;
    bench.connect_logger();
    // The three rounds end the window by a user's close, by Escape and by activating another
    // window; the last is the one that must not emit closed_by_user.
    for (const auto& [by_user, close_key] : {std::pair{true, false}, {true, true}, {false, false}}) {
        const auto window = bench.open(bench.link.logger.record());
        // Modal, as the program runs it: the display is then the application's modal window all along.
        window->setWindowModality(Qt::ApplicationModal);
        int asked = 0;
        QObject::connect(window.get(), &Varo2Realtime::closed_by_user, [&asked] { ++asked; });
        window->show();
        activate(*window);
        QWidget other;
        if (close_key) {
            press_key(*window, Qt::Key_Escape);
        } else if (by_user) {
            close_as_user(*window);
        } else {
            other.show();
            activate(other);
            settle();
        }
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(asked, by_user ? 1 : 0);
        bench.clock.advance(4s);
        // The one code is the read made on opening; two more polls would fit into the 4 s.
        EXPECT_EQ(bench.reads(), "1") << "no poll after closing";
    }
}

TEST(Realtime, F1OpensItsHelpInFrontWithoutEndingTheDisplay) {
    RealtimeBench bench;
    bench.connect_logger();
    const auto window = bench.open(bench.link.logger.record());
    window->setWindowModality(Qt::ApplicationModal);
    int asked = 0;
    QObject::connect(window.get(), &Varo2Realtime::closed_by_user, [&asked] { ++asked; });
    window->show();
    activate(*window);
    // Uses up the read made on opening, so that the later look counts just the poll at 2 s.
    bench.reads();

    press_key(*window, Qt::Key_F1);
    HelpViewer* help = window->help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->parentWidget(), window.get()) << "a window of the display's own is not blocked by it";
    HelpViewer expected(Varo2Realtime::help_context);
    EXPECT_EQ(child<QTextBrowser>(*help, "page").source(), child<QTextBrowser>(expected, "page").source());
    EXPECT_EQ(child<QTextBrowser>(*help, "page").source().fileName(), "214.html");
    activate(*help);
    settle();
    bench.clock.advance(2s);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(bench.reads(), "1") << "the poll goes on while the help is read";

    // Closing the help hands back to the display; turning to another window then ends both.
    close_as_user(*help);
    settle();
    bench.clock.advance(2s);
    EXPECT_TRUE(window->isVisible());
    QWidget other;
    other.show();
    activate(other);
    settle();
    bench.clock.advance(1s);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(asked, 0);
}

} // namespace
} // namespace varo
