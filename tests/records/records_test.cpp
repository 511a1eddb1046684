/*
 * Checks how record sets and templates are stored and kept whole, and how names, output lists,
 * texts, trigger rows and graph divisions are worked out from them and from the look-up tables.
 * The storage tests break a write, kill a writer or remove a record, and then read the tables
 * back. The trigger tests write through the workbench tables and load the look-ups from the folder
 * afresh, so they see what reached the disk. The remaining tests mostly compare computed texts and
 * numbers with fixed ones, some of which join several results into one string.
 */
#include "platform/files.h"
#include "records/events.h"
#include "records/graph_divisions.h"
#include "records/status_line.h"
#include "records/table_names.h"
#include "records/texts.h"
#include "support/file_size_limit.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace varo {
namespace {

using testing::ElementsAre;

struct Records : testing::Test, Workbench {
    RecordSets& sets = tables->record_sets;
};

TEST_F(Records, SetsMadeInOneSecondHaveKeysOfTheirOwnAndTheLastIsActive) {
    clock.set_time(LoggerTime::of(2026, 3, 14, 1, 0, 0));
    // The sets added below are logger trips, which this list filter is not meant for. They must
    // become active all the same.
    sets.set_list_filter(ListFilter::location_datasets);
    // The key is the Julian day number and the second of the day, padded to five places: one in
    // the morning is 3600. The clock stands still, so the second set finds that key taken and
    // moves on to 3601.
    EXPECT_EQ(sets.add(logger_trip(1)), SyncKey("2461114. 3600"));
    EXPECT_EQ(sets.add(logger_trip(2)), SyncKey("2461114. 3601"));
    EXPECT_EQ(std::ranges::count(sets.all(), true, &RecordSet::active), 1);
    EXPECT_EQ(sets.active()->trips, 2);
}

TEST_F(Records, AChangeThatCannotBeWrittenIsToldAndNotMade) {
    const SyncKey key = sets.add(logger_trip()).value();
    {
        // Stands in for a full disk by making larger writes fail. The inner block ends the limit
        // before the messages are examined.
        const FileSizeLimit full_disk(100);
        EXPECT_FALSE(sets.update(key, [](RecordSet& set) { set.trips = 9; }));
    }
    EXPECT_THAT(prompter.texts(), ElementsAre(HasText("master1.dbf could not be written: ")));
    // The old value has to remain in memory too, or the program would show a change that the disk
    // does not have.
    EXPECT_EQ(sets.find(key)->trips, 1);
}

TEST_F(Records, AKilledWriterNeverLeavesASetWithoutItsChannels) {
    for (int round = 0; round < 12; ++round) {
        const pid_t writer = fork();
        if (writer == 0) {
            // Each writer starts as a program does, from the tables on the disk: the copy of `sets` in this process
            // knows nothing of what the writers before it stored.
            RecordSets restarted(folder, clock, prompter);
            // The loop has no end, so the child never returns into the test runner and stops only
            // when it is killed.
            for (int trip = 1;; ++trip)
                restarted.add(logger_trip(trip));
        }
        // The wait grows from 3 ms in the first round to 19.5 ms in the twelfth, so the kills fall
        // at different stages of the writing.
        usleep(3000 + round * 1500);
        // SIGKILL cannot be caught, so the writer gets no chance to finish a write or tidy up.
        kill(writer, SIGKILL);
        // The tables may be read only once the writer is gone. This also keeps the ended child
        // from staying behind as a zombie.
        waitpid(writer, nullptr, 0);
        const RecordSets stored(folder, clock, prompter);
        for (const RecordSet& set : stored.all())
            ASSERT_EQ(RecordSets::broken_table(set), 0) << round;
    }
    EXPECT_THAT(prompter.texts(), testing::IsEmpty());
}

TEST_F(Records, AMissingChannelRecordIsReportedAndRepeatedKeysAreRemoved) {
    const SyncKey key = tables->templates.add({logger_trip()}).value();
    TableTrio trio = tables->templates.tables();
    // Doubles the record in the first table, which makes the repeated key. The third table is then
    // replaced by an empty one of the same structure, so the template loses its channel record.
    trio[0].append_from(tables->templates.tables()[0]);
    trio[2] = dbf::Table(trio[2].structure());
    tables->templates.replace_tables(trio);
    const Template broken = *tables->templates.find(key);
    // The result is the number of the table in which the record is missing, counted from 1, and 0
    // for a whole set.
    EXPECT_EQ(tables->templates.synchronise(broken), 3);
    EXPECT_EQ(prompter.last().text, "Synchronisation problem with Master Reset File 3");
    // A copy of the broken set is whole.
    EXPECT_EQ(tables->templates.synchronise(*tables->templates.find(*tables->templates.add(broken))), 0);
    EXPECT_EQ(tables->templates.tables()[2].row_count(), 1);
    tables->templates.remove_duplicate_keys();
    // The first table held the doubled record and the copy, three rows, and the second held two.
    // Removing the repeat leaves 2 + 2.
    EXPECT_EQ(tables->templates.tables()[0].row_count() + tables->templates.tables()[1].row_count(), 4);
}

TEST_F(Records, NamesStayInTheFolderAndOffOurOwnTables) {
    // A leading dot, a slash and a question mark are escaped, while a space stays. The percent
    // sign is escaped as well, so that "A%2F" cannot meet the file name made from "A/". A name
    // equal to one of the program's own tables gets its first letter escaped.
    for (const auto& [name, file] : {std::pair{"../x", "%2E.%2Fx.dbf"},
                                     {"OPTIONS", "%4FPTIONS.dbf"},
                                     {"VaroErrorLog", "%56aroErrorLog.dbf"},
                                     {"A%2F", "A%252F.dbf"},
                                     {"UNKNOWN?_SN1", "UNKNOWN%3F_SN1.dbf"},
                                     {"TANK 1", "TANK 1.dbf"}})
        EXPECT_EQ(dataset_path(folder, name), folder.filePath(file));
    // Asks for every table present in the folder in capitals, since a name that differs only in
    // case would hit the same file on some file systems.
    for (const QFileInfo& own : folder.entryInfoList({"*.dbf"}))
        EXPECT_TRUE(dataset_path(folder, own.baseName().toUpper()).contains(u'%')) << own.fileName();

    RecordSet set = logger_trip(7, "");
    EXPECT_EQ(make_datafile_name(set, tables->lookups), "PV6_SN1000001_Trip7");
    set = {.logtype = location_logtype, .user = "a.b c", .location = "NORTH"};
    EXPECT_EQ(make_datafile_name(set, tables->lookups), "Location_NORTH_a_b_c");
}

TEST_F(Records, OutputsComeByChannelWithTheMaximumBeforeTheMinimum) {
    RecordSet set = logger_trip();
    set.numofch = 20;
    // The mode 0xCF yields MAX and MIN only. Channel 3 below shows that the low four bits add no
    // output, so these two come from the upper bits.
    set.channel(20) = {.probe = 26, .mode = 0xCF, .long_name = "Far", .short_name = "F", .units = "Lt", .event = 0x81};
    // Channel 21 lies beyond the 20 channels of the logger, so it must give no output although its
    // mode asks for one.
    set.channel(21).mode = mode_bit::point;
    set.channel(3).mode = mode_bit::point | 0x0F;
    const OutChMap outputs = make_out_ch_map(set, tables->lookups);
    EXPECT_EQ(make_list_of_logged_channels(outputs),
              "Pressure PNT\nPressure AVG\nVolume PNT\n PNT\nTemperature PNT\nFar MAX\nFar MIN\n");
    EXPECT_EQ(outputs[3].label, "Ch3  PNT");
    // Three texts are joined here: the label "Ch20 Far MIN", the tag "F_Mn" and the short name
    // "F:MIN".
    EXPECT_EQ(outputs[6].label + outputs[6].short_tag + outputs[6].short_name, "Ch20 Far MINF_MnF:MIN");
    EXPECT_TRUE(outputs[6].allow_sum && !outputs[0].allow_sum);
    // The event byte 0x81 has bits 0 and 7 set, and the index into the array is the bit number.
    EXPECT_THAT(make_channel_events_array(set)[7], ElementsAre(20));
    tables->trigger_names.update_con_trigger_dbf(set);
    const auto stored = Lookups::load(folder).con_trigger;
    EXPECT_EQ(stored[0].name + stored[20].name + stored[21].name, "NoneCh20 Far (Lt)Ch 21 Not Available");
}

TEST(Texts, PeriodsDurationsAndEvents) {
    // 100000 seconds are 27 * 3600 + 46 * 60 + 40. The trailing space after "2 minutes" is part of
    // the text.
    for (const auto& [period, text] : {std::pair{0U, "0 seconds"},
                                       {60, "One minute"},
                                       {61, "One minute 1 seconds"},
                                       {120, "2 minutes "},
                                       {150, "2 minutes 30 seconds"},
                                       {3600, "1 hour"},
                                       {100000, "27:46:40"}})
        EXPECT_EQ(period_to_text({.period = period}), text);
    for (const auto& [seconds, text] :
         {std::pair{0.0, ""}, {0.4, "0sec"}, {3600, "60min"}, {90061, "1days : 1hrs : 1min : 1sec"}})
        EXPECT_EQ(secs_to_text(seconds), text);
    // Bit 0 is event 1, so 0x0205 holds events 1, 3 and 10. Those of the upper byte are named
    // first.
    EXPECT_EQ(event_map_to_text(0x0205), "Event 10,1,3 Active");
    // The length 2 is given because the bytes include a zero, which would end a plain C string.
    // The first byte is the lower one: 00 01 is bit 8, event 9.
    EXPECT_EQ(event_map_to_text(str2toint({"\x00\x01", 2})) + event_map_to_text(str2toint({"\x80\x00", 2})),
              "Event 9 ActiveEvent 8 Active");
    EXPECT_EQ(event_map_to_text(0), "No Active Events");
    EXPECT_EQ(logstatus_to_text({.logstatus = 4}) + logstatus_to_text({.logstatus = 5}),
              "Periodic Logging Waiting for Re-Start EventStatus Unknown");
    EXPECT_EQ(firmware_to_text({.firmmajor = 2, .firmminor = 10}), "2.10");

    StatusLine line;
    line.disp_line("");
    EXPECT_EQ(line.caption(), "     ");
    line.disp_line("clear");
    EXPECT_EQ(line.caption(), "");
}

TEST_F(Records, ATypeOrProbeWithoutARowHasTextsAndValuesOfItsOwn) {
    EXPECT_EQ(logtype_to_longwords({.logtype = 9}, tables->lookups) +
                  logtype_to_shortname({.logtype = 9}, tables->lookups),
              "Logge Type 9 UNKNOWN?UNKNOWN?");
    EXPECT_EQ(logtype_to_shortname({.logtype = 3}, tables->lookups), "PF10");
    // Checks two results at once: 20 stands for type 2 of probe 15 and 0 for a probe without a
    // row, as long as the types are single digits.
    EXPECT_EQ(tables->lookups.find_cal_type(15) * 10 + tables->lookups.find_cal_type(99), 20);
    EXPECT_FALSE(tables->lookups.find_allow_sum(99));
}

TEST_F(Records, TheLookUpRowsHangTogether) {
    const Lookups& lookups = tables->lookups;
    for (const auto& [id, channels, battery, types] :
         {std::tuple{1, 6, 6, "Pressure Pulse Pulse Pulse Temperature Battery"},
          {2, 30, 30, "General General General"},
          {3, 10, 10, "Pressure Pulse Pulse Pulse Flow Flow Flow Current Temperature Battery"}}) {
        const LogType* type = lookups.find_logtype(id);
        ASSERT_TRUE(type);
        // The battery channel is the last one in each logger type, which is why the last name is
        // compared with "Battery" below.
        EXPECT_EQ(std::tuple(int{type->channels}, int{type->vrefch}), std::tuple(channels, battery));
        const QStringList named(type->channel_types.begin(), type->channel_types.begin() + channels);
        EXPECT_TRUE(named.join(u' ').startsWith(types)) << id;
        EXPECT_EQ(named.back(), "Battery");
        for (const QString& channel_type : named) {
            const auto allowed = [&](const ChannelType& row) { return row.name == channel_type; };
            EXPECT_TRUE(std::ranges::any_of(lookups.channeltype, allowed)) << channel_type;
        }
    }
    for (const ChannelType& row : lookups.channeltype)
        EXPECT_TRUE(lookups.find_probe(row.probe)) << row.probe;
    std::set<int> gauges;
    for (const Probe& probe : lookups.probes) {
        gauges.insert(probe.rt_type);
        const auto measures = [&](const Unit& unit) { return unit.qname == probe.quantity; };
        // Every probe must measure a quantity that has at least one unit; probe 0 is exempt.
        EXPECT_TRUE(probe.pnumber == 0 || std::ranges::any_of(lookups.units, measures)) << probe.pnumber;
    }
    EXPECT_EQ(gauges, (std::set{1, 2, 3, 4, 5, 6, 7}));
    for (const int volume : {24, 26, 27, 28})
        EXPECT_TRUE(lookups.find_allow_sum(volume)) << volume;
    for (const auto& [pnumber, quantity] : {std::pair{12, "Current"}, {15, "Pressure"}, {32, "Flow"}, {1, "Voltage"}})
        EXPECT_EQ(lookups.find_probe(pnumber)->quantity, quantity);
    EXPECT_TRUE(std::ranges::count(lookups.event_type, "Dialout/SMS 1", &NamedCode::name));
    EXPECT_EQ(lookups.period.front().value, 1U);
    EXPECT_EQ(lookups.period.back().value, 86400U);
    // The spans climb in the pattern 1, 2, 5, 10, so the ratios repeat as 2, 2.5, 2.
    for (std::size_t row = 1; row < lookups.yspan.size(); ++row)
        EXPECT_NEAR(lookups.yspan[row].span / lookups.yspan[row - 1].span, row % 3 == 2 ? 2.5 : 2, 1e-9) << row;
}

TEST_F(Records, EventsAndConditionsAreFoundByTheirFirstByte) {
    RecordSet set = logger_trip();
    set.eventmap = Text<64>::of_bytes(QByteArray(64, '\x01'));
    // Clears the first of the four bytes of each of the 16 events and leaves the others at 1, so
    // the check must look at the first byte alone. Byte 60 below is the first byte of the last
    // event, 15 * 4.
    for (int event = 0; event < 16; ++event)
        set.eventmap.raw[event * 4] = 0;
    EXPECT_FALSE(check_for_events(set));
    set.eventmap.raw[60] = 21;
    EXPECT_TRUE(check_for_events(set));

    ConditionList conditions{};
    conditions[15] = {7, Condition::greater_than, 1.5};
    set_conditions(set, conditions);
    // Channel 0 counts as present because the other fifteen conditions are zeroed and so name
    // channel 0.
    EXPECT_TRUE(is_ch_in_events(set, 7) && is_ch_in_events(set, 0));
    EXPECT_FALSE(is_ch_in_events(set, 2));
    EXPECT_EQ(conditions_of(set)[15].threshold, 1.5);
}

TEST_F(Records, TriggerRowsAreNamedAfterTheChannelsThatTheLoggerHas) {
    RecordSet set = logger_trip();
    set.numofch = 4;
    tables->trigger_names.set_con_trigger(set);
    auto names = Lookups::load(folder).con_trigger;
    // The two writers word a missing channel differently: "Ch5 Not Available" here, and "Ch 2 Not
    // Available" with a space after the update below. Readers of these names must cope with both.
    EXPECT_EQ(names[1].name + u'|' + names[4].name + u'|' + names[5].name + u'|' + names[30].name,
              "Ch1 Pressure|Ch4|Ch5 Not Available|Ch30 Not Available");
    set.numofch = 0;
    tables->trigger_names.update_con_trigger_dbf(set);
    names = Lookups::load(folder).con_trigger;
    // Even with no channels in the set, row 1 counts as available; only the rows from 2 on are
    // marked.
    EXPECT_EQ(names[0].name + u'|' + names[1].name + u'|' + names[2].name + u'|' + names[30].name,
              "None|Ch1|Ch 2 Not Available|Ch 30 Not Available");
    EXPECT_EQ(names[30].code, 30);
}

TEST_F(Records, GraphDivisionsLieAfterTheStartAndOnRoundValues) {
    const LoggerTime ten = LoggerTime::of(2026, 3, 14, 22, 0, 0);
    EXPECT_EQ(calc_x_divisions_for_graph({ten + 5, ten + 30}, {}).size(), 2U);
    EXPECT_EQ(calc_x_divisions_for_graph({ten, ten + 30}, {false, true}).back().upper_label, "10:00:30 PM");
    // The range starts at 22:00 on the 14th, so the first division is the midnight after it and
    // bears the date of the 15th.
    EXPECT_EQ(calc_x_divisions_for_graph({ten, ten + 2 * seconds_per_day}, {}).front().lower_label, "15/03/2026");
    EXPECT_EQ(calc_print_graph_time_axis({ten, ten + 121}).div_name, "30 Seconds");
    for (const int days : {93, 400, 4000})
        EXPECT_NEAR(calc_x_divisions_for_graph({ten, ten + days * seconds_per_day}, {}).size(), 12, 1);

    const auto labels = [](const ValueAxis& axis) {
        QStringList list;
        for (const ValueDivision& division : axis.ydiv)
            list << division.label;
        return list.join(u' ');
    };
    // With a step of 2 the first multiple above -3 is -2 and the last below 7 is 6.
    EXPECT_EQ(labels(calc_y_divisions_for_graph(-3, 7, {{10, 2, 0}})), "-2 0 2 4 6");
    // 0.30 is the start of the range and gets no division, so the labels begin one step of 0.05
    // later.
    EXPECT_EQ(labels(calc_y_divisions_for_graph(0.3, 0.62, tables->lookups.yspan)), "0.35 0.40 0.45 0.50 0.55 0.60");
    EXPECT_EQ(labels(calc_y_divisions_for_graph(5, 5, tables->lookups.yspan)), "");
    // A step of zero would never reach the end of the range, so the number of divisions has to be
    // bounded; ten are expected.
    EXPECT_EQ(calc_y_divisions_for_graph(0, 1e30, {{1e40, 0, 0}}).ydiv.size(), 10U);
}

} // namespace
} // namespace varo
