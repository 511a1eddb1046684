#include "records/locations/location_join.h"
#include "support/printers.h"
#include "support/workbench.h"

namespace varo {
namespace {

/// A trip of a 30-channel logger in which every channel logs its point and average value.
JoinMember wide_trip(int trip, int rows) {
    RecordSet set = logger_trip(trip);
    set.logtype = 2;
    set.numofch = max_channels;
    set.start = set.start + trip * seconds_per_day;
    for (int number = 1; number <= max_channels; ++number)
        set.channel(number) = {.mode = mode_bit::point | mode_bit::average,
                               .long_name = QString("Input %1").arg(number)};
    return {set, std::make_shared<Dataset>(sample_rows(rows, value_columns, set.start))};
}

TEST(LocationJoin, TakesEveryTripAndNamesTheColumnsThatDoNotFit) {
    const Workbench bench;
    std::vector<JoinMember> members;
    for (int trip = 1; trip <= 120; ++trip)
        members.push_back(wide_trip(trip, 2));
    const JoinedLocation joined = join_location("NORTH", members, bench.tables->lookups);

    EXPECT_EQ(joined.set.numofch, max_channels);
    // A dataset has 40 value columns, so the trips log 40 outputs, and 10 find no column.
    ASSERT_EQ(joined.left_out.size(), value_columns - max_channels);
    EXPECT_EQ(joined.left_out.front(), "Input 16 PNT");
    EXPECT_EQ(joined.left_out.back(), "Input 20 AVG");
    // Two rows of each trip, and a marker on each side of every boundary between two trips.
    EXPECT_EQ(joined.rows.size(), 120U * 2 + 119 * 2);
    EXPECT_EQ(std::ranges::count(joined.rows.type_name(), "Start of Block"), 119);
    // Input 15 AVG is the last column, and the 30th value of the trip's rows.
    EXPECT_EQ(joined.rows.ch(max_channels).back(), 1 + 3.0);
}

TEST(LocationJoin, SaysWhichOutputsItHadToLeaveOut) {
    Workbench bench;
    const JoinMember trip = wide_trip(1, 3);
    bench.add_dataset(trip.set, *trip.rows);
    ASSERT_TRUE(bench.tables->locations.varo2_loc_join("North"));
    EXPECT_EQ(bench.prompter.last().title, "Location Dataset");
    EXPECT_THAT(bench.prompter.last().text, HasText("at most 30 columns"));
    EXPECT_THAT(bench.prompter.last().text, HasText("Input 16 PNT\nInput 16 AVG"));
}

} // namespace
} // namespace varo
