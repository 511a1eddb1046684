/*
 * Drives three location windows through their widgets and checks both what the widgets show and
 * what the workbench's tables hold. Each window is opened on the bench's own tables, so the effect
 * of a click can be read back from them without asking the window. The steps within a test build
 * on one another: a status or archive mark set by one click is what a later expectation finds. The
 * calls to settle come after a window has been told to close.
 */
#include "admin/locations/location_windows.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"
#include "widgets/option_group.h"
#include "widgets/windows.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace varo {
namespace {

// Three datasets but two locations: "North" and "north " differ in case and a trailing space only,
// and must be taken as one.
struct Sites : Workbench {
    Sites() {
        add_dataset(logger_trip(1, "North", "1000001"), sample_rows(10));
        add_dataset(logger_trip(1, "north ", "1000002"), sample_rows(10));
        add_dataset(logger_trip(1, "South", "1000003"), sample_rows(10));
    }

    // Location datasets are told from logger datasets by their logtype alone, at or above
    // archived_logtype. The search goes over all record sets, so the list filter that the editor
    // test sets does not change the result. What comes back are copies, which outlive a deletion
    // from the table.
    std::vector<RecordSet> location_datasets() {
        std::vector<RecordSet> found;
        for (const RecordSet& set : tables->record_sets.all())
            if (set.logtype >= archived_logtype)
                found.push_back(set);
        return found;
    }
};

TEST(LocationPicker, OffersEachLocationOnceAndJoinsTheChosenOne) {
    Sites sites;
    auto* window = open_window<LocationPicker>(nullptr, sites.tables->locations);
    auto& names = child<QComboBox>(*window, "location_names");
    ASSERT_EQ(names.count(), 2);
    EXPECT_EQ(std::pair(names.itemText(0), names.itemText(1)), std::pair(QString("NORTH"), QString("SOUTH")));
    EXPECT_EQ(names.currentIndex(), 0);
    click(button(*window, "Create / Update Location Dataset"));
    settle();
    // Joining NORTH gives one new dataset, although two logger datasets feed it.
    const std::vector<RecordSet> joined = sites.location_datasets();
    ASSERT_EQ(joined.size(), 1U);
    EXPECT_EQ(joined[0].location.text(), "NORTH");
    EXPECT_EQ(find_window<LocationPicker>(), nullptr);
}

TEST(LocationStatus, StepsThroughTheTemplatesAloneAndStoresTheChosenStatus) {
    Workbench bench;
    // Returns the key of the stored template, so that a test can look up its status later without
    // going through the window.
    const auto add = [&](const char* location, int status, bool is_loc) {
        Template set{logger_trip()};
        set.location = location;
        set.logstatus = static_cast<std::uint8_t>(status);
        set.is_loc = is_loc;
        return *bench.tables->templates.add(set);
    };
    const SyncKey first = add("Reservoir", 0, true);
    // Stands between two locations and must be skipped: one step on from Reservoir has to show
    // Tower.
    add("A configuration", 3, false);
    const SyncKey second = add("Tower", 2, true);
    add("Pumps", 4, true);
    auto* window = open_window<LocationStatus>(nullptr, bench.tables->templates);
    auto& name = child<QLineEdit>(*window, "location_name");
    auto& status = child<OptionGroup>(*window, "location_status");
    const auto shown = [&] { return std::pair(name.text(), status.value()); };

    // A stored status of 0 is shown as option 1.
    EXPECT_EQ(shown(), std::pair(QString("Reservoir"), 1));
    // Stepping back from the first template stays there, and so does stepping on from the last one
    // further down.
    click(child(*window, "previous_template"));
    EXPECT_EQ(shown(), std::pair(QString("Reservoir"), 1));
    click(button(*window, "Archived"));
    // The click on the option stores the status at once; there is no separate save.
    EXPECT_EQ(bench.tables->templates.find(first)->logstatus, 3);
    click(child(*window, "next_template"));
    EXPECT_EQ(shown(), std::pair(QString("Tower"), 2));
    click(child(*window, "next_template"));
    // Pumps has status 4, for which no option is chosen, so the 2 still seen here comes from
    // Tower.
    EXPECT_EQ(shown(), std::pair(QString("Pumps"), 2)) << "a logger's status leaves the option as it was";
    click(child(*window, "next_template"));
    EXPECT_EQ(name.text(), "Pumps");
    click(child(*window, "first_template"));
    // Reservoir was shown as 1 before; the 3 is the status stored by the click on "Archived".
    EXPECT_EQ(shown(), std::pair(QString("Reservoir"), 3));
    click(child(*window, "last_template"));
    EXPECT_EQ(name.text(), "Pumps");
    EXPECT_EQ(bench.tables->templates.find(second)->logstatus, 2);
    window->close();
    settle();
}

TEST(LocationEditor, ArchivesRestoresAndRemovesAndLeavesTheFiles) {
    Sites sites;
    // SOUTH is joined last, which makes it the active one that the editor shows first.
    ASSERT_TRUE(sites.tables->locations.varo2_loc_join("NORTH"));
    ASSERT_TRUE(sites.tables->locations.varo2_loc_join("SOUTH"));
    sites.tables->record_sets.set_list_filter(ListFilter::location_datasets);
    auto* window = open_window<LocationEditor>(nullptr, sites.tables->record_sets, sites.tables->options, sites.status,
                                               sites.prompter);
    auto& list = child<QComboBox>(*window, "location_datasets");
    auto& state = child<QLabel>(*window, "location_state");
    EXPECT_EQ(list.currentText(), "SOUTH") << "the active location dataset is shown first";
    EXPECT_EQ(state.text(), "This Location is Active");
    // Archiving takes the dataset off the filtered list, from two to one, while the window goes on
    // showing it. That is why it can be marked as active again right away.
    click(button(*window, "Mark as Archive"));
    EXPECT_EQ(state.text(), "This Location is Arcived");
    EXPECT_EQ(sites.tables->record_sets.listed().size(), 1U);
    EXPECT_FALSE(button(*window, "Mark as Archive").isVisible());
    click(button(*window, "Mark as Active"));
    EXPECT_EQ(sites.tables->record_sets.listed().size(), 2U);

    choose(list, "NORTH");
    // Copied before the deletion, since its name and file path are needed once the record is gone.
    // NORTH was joined first and so is at index 0.
    const RecordSet north = sites.location_datasets().at(0);
    const QString table = sites.tables->datasets.path_of(north);
    ASSERT_TRUE(QFile::exists(table));
    // Holds a single refusal: the first "Delete" is declined and both datasets stay. The second
    // finds no prepared answer left and goes through.
    sites.prompter.answers = {false};
    click(button(*window, "Delete"));
    EXPECT_EQ(sites.location_datasets().size(), 2U);
    click(button(*window, "Delete"));
    EXPECT_THAT(sites.prompter.last().text, HasText("Do you want to remove the dataset " + north.descript));
    EXPECT_EQ(sites.location_datasets().size(), 1U);
    EXPECT_EQ(sites.status_text(), north.descript + " removed from the Location Dataset History");
    // Deleting removes the record only; the dataset's file stays on the disk.
    EXPECT_TRUE(QFile::exists(table));
    click(button(*window, "Exit"));
    EXPECT_EQ(sites.tables->record_sets.list_filter(), ListFilter::location_datasets);
    settle();
}

} // namespace
} // namespace varo
