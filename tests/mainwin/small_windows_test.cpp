/*
 * Opens three small windows from the main window, works them as a user would and checks the answer
 * shown along with what was stored. The access tests share AccessBench, which opens its window
 * once and whose submit fills in the login, presses a button and returns the answer. The history
 * and baud tests open their windows themselves, by a double click in the dataset list and by a
 * button on the connection page.
 */
#include "admin/access_window.h"
#include "admin/dataset_history.h"
#include "admin/logger_baud.h"
#include "support/printers.h"
#include "support/window_bench.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace varo {
namespace {

// Starts the main window at the given level and opens the access window by its button on the
// options page. The constructor looks the window up only after settle, and submit relies on the
// pointer it leaves.
struct AccessBench : WindowBench {
    explicit AccessBench(AccessLevel level) : WindowBench(level) {
        show_page(MainWindow::options);
        click(*window, "Set Access Level");
        settle();
        access_window = &shown_window<AccessWindow>();
    }

    /// Chooses a level, types the login and presses the button. Returns the text of the box that answered.
    QString submit(const QString& level, const QString& name, const QString& password,
                   const QString& caption = "Activate") {
        click(*access_window, level);
        type_into(child(*access_window, "Text1"), name);
        type_into(child(*access_window, "Text2"), password);
        // Boxes from earlier calls go first, so that the text returned belongs to this click.
        prompter.shown.clear();
        click(*access_window, caption);
        return prompter.last().text;
    }

    AccessWindow* access_window;
};

TEST(AccessWindow, StepsDownFreelyAndLogsInOnlyWithTheWholeLogin) {
    // Each row gives the level at the start, the level chosen, the login, the answer, the level
    // reached and the number stored in accesslev. A manufacturer becomes operator with no login,
    // while an owner who tries the same is asked for a username. Blanks around a login and its
    // case do not count, but a password cut short by a character fails, and the operator's login
    // does not open technician. Owner and user both read 1.
    const std::tuple<AccessLevel, QString, QString, QString, QString, AccessLevel, int> cases[]{
        {AccessLevel::manufacturer, "Operator", "", "", "Access level changed to Operator", AccessLevel::operator_, 3},
        {AccessLevel::manufacturer, "Technician", "", "", "Access level changed to Technician", AccessLevel::technician,
         4},
        {AccessLevel::owner, "Operator", "", "", "Username Blank?\n\nAccess level NOT set", AccessLevel::owner, 1},
        {AccessLevel::manufacturer, "Manufacturer", "qk", "", "Password Blank?\n\nAccess level NOT set",
         AccessLevel::manufacturer, 5},
        {AccessLevel::user, "Operator", " operator ", " 7315 ", "Access level changed to Operator",
         AccessLevel::operator_, 3},
        {AccessLevel::user, "Operator", "OPERATOR", "731", "Username or Password Error\n\nAccess level NOT set",
         AccessLevel::user, 1},
        {AccessLevel::user, "Technician", "OPERATOR", "7315", "Username or Password Error\n\nAccess level NOT set",
         AccessLevel::user, 1},
        {AccessLevel::user, "Owner", "owner", "5906", "Access level changed to Owner", AccessLevel::owner, 1},
        {AccessLevel::operator_, "Manufacturer", "QK", "qxw", "Access level changed to Manufacturer",
         AccessLevel::manufacturer, 5},
    };
    for (const auto& [from, level, name, password, answer, reached, stored] : cases) {
        AccessBench bench{from};
        EXPECT_EQ(bench.submit(level, name, password), answer) << level << " " << name;
        EXPECT_EQ(bench.access.level(), reached) << level << " " << name;
        EXPECT_EQ(bench.tables->options.get().accesslev, stored) << level << " " << name;
        EXPECT_TRUE(bench.window->windowTitle().endsWith(role_name(reached) + " Access Level"));
    }
}

TEST(AccessWindow, ChangesALoginWithinTheLevelThatIsInForce) {
    AccessBench bench{AccessLevel::technician};
    activate(*bench.access_window);
    EXPECT_EQ(bench.submit("Manufacturer", "QK", "QXW"), "Access level changed to Manufacturer");
    activate(*bench.access_window);
    EXPECT_TRUE(child(*bench.access_window, "Command2").isVisible()) << "Change stays once it has been shown";

    // The name is trimmed and put in capitals before it is confirmed and stored, and the box masks
    // the password.
    bench.submit("Operator", " new op ", "abc1", "Change");
    EXPECT_EQ(bench.prompter.last().text,
              "Confirming that you want to change the Operators Username to NEW OP\nand the Password to ****");
    const Options& options = bench.tables->options.get();
    EXPECT_EQ(options.login(AccessLevel::operator_).name, "NEW OP");
    EXPECT_EQ(options.login(AccessLevel::technician).name, "TECH");
    EXPECT_NE(options.login(AccessLevel::operator_).password_hash, "ABC1");

    // Going from manufacturer to owner needs no login, whereas the next step to operator does and
    // so proves the new one, typed in another case than before.
    EXPECT_EQ(bench.submit("Owner", "", "", "Activate"), "Access level changed to Owner");
    EXPECT_EQ(bench.submit("Operator", "new op", "ABC1"), "Access level changed to Operator");
    // A copy, taken before the attempt, to compare the stored hash with afterwards.
    const Login technician = bench.tables->options.get().login(AccessLevel::technician);
    bench.prompter.shown.clear();
    bench.submit("Technician", "someone", "else", "Change");
    EXPECT_TRUE(bench.prompter.shown.empty()) << "an operator cannot change a technician's login";
    EXPECT_EQ(bench.tables->options.get().login(AccessLevel::technician).password_hash, technician.password_hash);
}

TEST(DatasetHistory, DeletesOnlyTheDatasetOfExactlyThatName) {
    // The longer name comes first in the list, so that a box that completes what is typed would reach it first.
    for (const auto& [typed, deleted] : {std::pair{"Bore", "Bore"}, {"Bore 2", "Bore 2"}, {"Bor", ""}}) {
        WindowBench bench;
        RecordSet longer = logger_trip(2, "Bore");
        longer.descript = "Bore 2";
        RecordSet bore = logger_trip(1, "Bore");
        bore.descript = "Bore";
        // The set that comes back replaces the local one, because its sync is the key for the
        // lookup below.
        longer = bench.add_dataset(longer, sample_rows(3));
        bore = bench.add_dataset(bore, sample_rows(3));
        auto& grid = child<QListWidget>(*bench.window, "Grid1");
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualItemRect(grid.item(0)).center());
        settle();
        auto& history = shown_window<DatasetHistory>();
        EXPECT_EQ(child<QComboBox>(history, "").count(), 2);
        // The name is typed and not picked from the list, so that Bor, the beginning of both
        // names, can be tried and must match neither.
        type_into(*history.findChild<QComboBox*>()->lineEdit(), typed);
        click(history, "Delete Dataset from History");
        for (const RecordSet& set : {bore, longer}) {
            EXPECT_EQ(bench.tables->record_sets.find(set.sync).has_value(), set.descript != deleted)
                << "typed " << typed << ", " << set.descript;
            // Deleting takes the set out of the history only; its dataset file stays on disk.
            EXPECT_TRUE(QFile::exists(bench.tables->datasets.path_of(set)));
        }
        EXPECT_EQ(grid.count(), *deleted ? 1 : 2);
        EXPECT_TRUE(history.isVisible());
        history.close();
    }
}

TEST(LoggerBaud, ChangesTheLoggersRateAndTheComputersWithIt) {
    WindowBench bench;
    bench.connect_window();
    bench.show_page(MainWindow::connection);
    click(*bench.window, "Change Logger Baud Rate");
    settle();
    click(shown_window<LoggerBaud>(), "115200");
    bench.run_until_idle();
    EXPECT_EQ(bench.status_text(), "Change Logger Baud Rate OK, Local baud has also been changed");
    // The options keep the rate as a number of their own, 7 for 115200.
    EXPECT_EQ(bench.tables->options.get().baud, 7);
    EXPECT_EQ(bench.logger.baud_rate(), 115200);
}

} // namespace
} // namespace varo
