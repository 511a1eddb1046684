/*
 * Drives the saving and opening of dataset files, the dataset view, the CSV export and the joining
 * of trips into a location dataset. The tests start from record sets put into the workbench tables
 * with their rows, then look at the files in its folder, at the view and at the messages shown.
 * The view is shared state: a saved file gets the rows that the view holds at that moment, so a
 * dataset has to be added before it is saved. Damaged input is made by changing bytes of a good
 * file, and a refusal has to leave the folder as it was.
 */
#include "platform/files.h"
#include "records/datasets/csv_export.h"
#include "records/datasets/dataset_file.h"
#include "records/locations/data_blocks.h"
#include "support/printers.h"
#include "support/workbench.h"

namespace varo {
namespace {

using testing::ElementsAre;

struct DatasetFiles : testing::Test, Workbench {
    QString saved_file(const RecordSet& set) {
        // The rows come from the view and not from the set, so the set passed here must be the one
        // whose rows the view holds, as it is just after it was added.
        tables->saved_datasets.save_dataset(set, *tables->view.rows());
        return tables->options.data_folder().filePath(set.descript + ".Varo2DS");
    }

    RecordSet add_trip(
        int trip, int rows, const std::function<void(RecordSet&)>& change = [](RecordSet&) {}) {
        RecordSet set = logger_trip(trip);
        // Each trip starts as many days later as its number says, so the start order follows the
        // trip number whatever the order of adding. The change runs before the rows are made, so a
        // start altered there moves the rows too.
        set.start = set.start + trip * seconds_per_day;
        change(set);
        return add_dataset(set, sample_rows(rows, 4, set.start));
    }

    std::vector<SampleRow> joined() {
        // The name is given with a leading space and in lower case, yet the result is read from
        // NORTH.dbf, so the join has to tidy the name first.
        EXPECT_TRUE(tables->locations.varo2_loc_join(" north"));
        return rows_of(read_dataset(folder.filePath("NORTH.dbf")));
    }
};

TEST_F(DatasetFiles, ASavedFileOpensAsANewActiveDatasetWithEveryRow) {
    std::vector<SampleRow> rows = rows_of(sample_rows(5));
    rows[2] = {3, SampleType::alarm_set, rows[2].sam_dt, "Alarm 1 Set", Text<2>::zeros(), 1.5};
    rows[2].ch.fill(no_value);
    // The logger logs four outputs, so index 38 lies in a column that none of them uses. Its value
    // must still survive saving and opening.
    rows[3].ch[38] = 7;
    const RecordSet set = add_dataset(logger_trip(), dataset_of(rows));
    // The filter lets only the first two of the five rows through. The saved file must hold all
    // five, which the comparison with the full list of rows below proves.
    tables->view.set_filter(TimeRange{rows[0].sam_dt, rows[1].sam_dt});
    const QString path = saved_file(set);
    // The header takes 8 bytes for the name and its space, 20 for the date, the time and their
    // spaces, and 2 more, so the lengths of the images begin at byte 30.
    EXPECT_EQ(read_file(path).left(30), "Varo2DS 14/03/2026 10:00:00 \1\1");
    // Bytes after the last part of the file must not stop it from opening.
    replace_file(path, read_file(path) + "more");

    // The first set still holds the plain name, so the first opening has to take _V2 and the
    // second _V3.
    for (const char* ending : {"_V2", "_V3"}) {
        ASSERT_TRUE(tables->saved_datasets.open_dataset(path));
        const RecordSet opened = tables->record_sets.active().value();
        EXPECT_EQ(opened.descript, set.descript + ending);
        EXPECT_EQ(opened.channels, set.channels);
        EXPECT_EQ(rows_of(read_dataset(tables->datasets.path_of(opened))), rows);
    }
    EXPECT_EQ(std::ranges::count(tables->record_sets.all(), true, &RecordSet::active), 1);

    // On the 12-hour clock the time of saving keeps its place and has no AM or PM.
    clock.set_time(LoggerTime::of(2026, 3, 14, 22, 0, 0));
    tables->options.update([](Options& options) { options.timeformat = 1; });
    EXPECT_EQ(read_file(saved_file(set)).left(30), "Varo2DS 14/03/2026 10:00:00 \1\1");
    EXPECT_TRUE(tables->saved_datasets.open_dataset(path));
}

TEST_F(DatasetFiles, ADamagedSavedFileIsRefusedAndChangesNothing) {
    const QString path = saved_file(add_trip(1, 5));
    const QByteArray good = read_file(path);
    const auto with = [&](qsizetype at, const QByteArray& bytes) {
        return QByteArray(good).replace(at, bytes.size(), bytes);
    };
    // Maps each file name to its bytes, so a comparison notices a file that was added, removed or
    // altered.
    const auto content = [&] {
        QMap<QString, QByteArray> files;
        for (const QString& name : folder.entryList(QDir::Files))
            files[name] = read_file(folder.filePath(name));
        return files;
    };
    const QMap<QString, QByteArray> before = content();
    // Byte 55 is 30 + 5 * 5, the sixth and last length. Three bytes follow the last image, so
    // going back over them and over its length gives the place where the image of the rows starts.
    const qsizetype rows_at = good.size() - 3 - str4toint(good, 55);
    // Byte 7 ends the name, 40 bytes stop amid the lengths, byte 30 is the first length, and byte
    // 100 starts the first image. A dbf header keeps its record count in bytes 4 to 7, lowest
    // first: a zero at 104 leaves no logger record, and 0x7F at rows_at + 7 claims some two
    // thousand million rows.
    for (const auto& [bytes, text] : {std::pair{with(7, "X"), "not a valid"},
                                      {good.chopped(1), "corrupt"},
                                      {good.first(40), "corrupt"},
                                      {with(30, "\xFF\xFF\xFF\xFF"), "corrupt"},
                                      {with(100, "?"), "is damaged"},
                                      {with(104, QByteArray(1, 0)), "no logger record"},
                                      {with(rows_at + 7, "\x7F"), "cut off"}}) {
        replace_file(path, bytes);
        prompter.shown.clear();
        EXPECT_FALSE(tables->saved_datasets.open_dataset(path));
        EXPECT_THAT(prompter.texts(), ElementsAre(HasText(text)));
    }
    EXPECT_EQ(tables->record_sets.all().size(), 1U);
    EXPECT_EQ(content(), before);

    // Whatever is done to a length or to the start of an image, the file opens or is refused with no change.
    std::vector<qsizetype> places;
    // Six lengths stand five bytes apart, and the images follow one another from byte 100, so the
    // step adds the length just passed. That gives 6 * 13 = 78 places: the first byte of each
    // length and the first 12 bytes of each image.
    for (qsizetype length = 0, image = 100; length < 6; ++length, image += str4toint(good, 30 + 5 * (length - 1))) {
        places.push_back(30 + 5 * length);
        for (qsizetype at = image; at < image + 12; ++at)
            places.push_back(at);
    }
    for (const qsizetype at : places)
        for (const int change : {1, -1, 0x80}) {
            replace_file(path, with(at, QByteArray(1, static_cast<char>(good[at] + change))));
            // Taken again for every change and after the damaged file is written, because an
            // earlier variant may have opened and added files of its own.
            const QMap<QString, QByteArray> earlier = content();
            prompter.shown.clear();
            if (!tables->saved_datasets.open_dataset(path)) {
                EXPECT_EQ(prompter.shown.size(), 1U) << at;
                EXPECT_EQ(content(), earlier) << at;
            }
        }
}

TEST_F(DatasetFiles, ASaveThatFailsSaysWhy) {
    EXPECT_FALSE(tables->saved_datasets.save_dataset(logger_trip(), sample_rows(46000)));
    tables->options.update([](Options& options) { options.datapath = "gone"; });
    EXPECT_FALSE(tables->saved_datasets.save_dataset(logger_trip(), sample_rows(1)));
    EXPECT_THAT(prompter.texts(),
                ElementsAre(HasText("too large"), HasText("_North.Varo2DS could not be written: No such file")));
}

TEST_F(DatasetFiles, TheViewOrdersByTimeKeepsTiesAndForgetsItsFilterOnRequest) {
    const LoggerTime time = LoggerTime::of(2026, 3, 1);
    add_dataset(logger_trip(), dataset_of({{1, SampleType::periodic, time + 120},
                                           {2, SampleType::periodic, time},
                                           {3, SampleType::time_sync, time + 60},
                                           {4, SampleType::periodic, time + 60},
                                           {5, SampleType::periodic, time + 180}}));
    DatasetView& view = tables->view;
    // Both ends of the range belong to it: the rows at 60 and 120 seconds stay, those at 0 and 180
    // go. Rows 2 and 3 share a time and keep their table order.
    view.set_filter(TimeRange{time + 60, time + 120});
    view.block_range = {time, time + 60};
    view.blocks_in_loc_file = 3;
    const DatasetSnapshot snapshot = view.snapshot();
    EXPECT_THAT(snapshot.in_time_order(Rows::all), ElementsAre(2, 3, 0));
    EXPECT_THAT(snapshot.in_time_order(Rows::samples_only), ElementsAre(3, 0));
    EXPECT_THAT(snapshot.in_table_order(Rows::all), ElementsAre(0, 2, 3));

    view.clear_dataset_filter();
    EXPECT_EQ(std::tuple(view.filter(), view.block_range, view.blocks_in_loc_file),
              std::tuple(std::nullopt, TimeRange{LoggerTime{}, LoggerTime::of(2100, 1, 1)}, 0));
    // The snapshot was taken before the filter was cleared and keeps the filter it was taken with.
    EXPECT_EQ(snapshot.filter, (TimeRange{time + 60, time + 120}));
    EXPECT_EQ(view.snapshot().in_time_order(Rows::all).size(), 5U);
}

TEST_F(DatasetFiles, TheCsvHasFixedFieldsAndHarmlessHeadings) {
    RecordSet set = logger_trip();
    set.channel(2) = {.mode = mode_bit::point, .long_name = "A,\"B\"", .dec = 0};
    set.channel(5) = {.mode = mode_bit::point, .long_name = "=1+1", .dec = 8};
    const LoggerTime time = set.start;
    add_dataset(set, dataset_of({{.sam_num = 1, .sam_dt = time, .ch = {12.3456, no_value, 12.3456, 12.3456}},
                                 {2, SampleType::start_event, time},
                                 {3, SampleType::periodic, time + 60}}));
    tables->view.set_filter(TimeRange{time, time});
    // Values are ten characters wide. 12.3456 with 8 decimals needs eleven, so it becomes
    // asterisks, as a missing value does. The start event is dropped although its time passes the
    // filter.
    makecsv(folder, tables->view.snapshot(), {}, prompter);
    EXPECT_EQ(read_file(folder.filePath("dax.csv")),
              "Sample_Number,Date_Time,Pressure PNT,Pressure AVG,\"A,\"\"B\"\" PNT\",'=1+1 PNT\r\n"
              "1,01/03/2026 00:00:00,     12.35,**********,       12,**********\r\n");
}

TEST_F(DatasetFiles, TripsAreJoinedInStartOrderWithMarkersAndMergedColumns) {
    add_trip(3, 30);
    add_trip(1, 10);
    add_trip(2, 20, [](RecordSet& set) { set.location = "NORTH ", set.channel(2).long_name = "Other"; });
    add_trip(4, 0);
    add_trip(5, 9, [](RecordSet& set) { set.location = "North 2"; });
    // Joining twice must give the same dataset as joining once, so the second call replaces the
    // first result.
    joined();
    const std::vector<SampleRow> rows = joined();
    // Trips 1, 2 and 3 give 10 + 20 + 30 rows, and two boundaries with two markers each make 64.
    // The empty trip 4 brings no marker, and trip 5 belongs to another location.
    ASSERT_EQ(rows.size(), 64U);
    EXPECT_EQ(rows[63].sam_num, 64U);
    EXPECT_EQ(std::tuple(rows[11].type_name, rows[11].sam_dt + 1), std::tuple("Start of Block", rows[12].sam_dt));
    // Row 12 is the first of trip 2. Its third value belongs to "Other" and moves to a new fifth
    // column, which leaves the Volume column without a value.
    EXPECT_THAT(std::vector(rows[12].ch.begin(), rows[12].ch.begin() + 6),
                ElementsAre(0.1, 0.2, no_value, 0.4, 0.3, 0));
    EXPECT_EQ(tables->record_sets.all().size(), 6U);
    EXPECT_EQ(tables->view.snapshot().outputs.back().name, "Other PNT");
    EXPECT_TRUE(tables->options.data_folder().exists("Location_NORTH_Pump_2.Varo2DS"));
    EXPECT_EQ(tables->locations.make_location_file().front().lnumber, 4);

    const DataBlocks list = make_list_of_data_blocks(*tables->view.rows(), {});
    EXPECT_EQ(list.blocks.at(1).range, (TimeRange{rows[12].sam_dt, rows[31].sam_dt}));
    EXPECT_THAT(list.text.split(u'\n').filter("Samples"),
                ElementsAre(HasText(" 10 "), HasText(" 21 "), HasText(" 31 ")));
}

TEST_F(DatasetFiles, NoSampleEntersALocationTwice) {
    const RecordSet first = add_trip(1, 10);
    // The second trip is now in the tables twice, once as added and once as opened from its file.
    // The join must take its 20 rows once: 10 + 20 + 2 markers = 32.
    tables->saved_datasets.open_dataset(saved_file(add_trip(2, 20)));
    const std::vector<SampleRow> rows = joined();
    EXPECT_EQ(rows.size(), 32U);
    // The archive alone still knows the first trip.
    tables->record_sets.update(tables->view.key(), [](RecordSet& set) { set.logtype = archived_logtype; });
    tables->record_sets.remove(first.sync);
    EXPECT_EQ(joined(), rows);
}

TEST_F(DatasetFiles, AnEventProfileValueGoesToItsOwnChannelsColumns) {
    SampleRow event{1, SampleType::event_profile};
    event.ch.fill(no_value);
    event.ch[1] = 22;
    event.ch[4] = 55;
    add_dataset(logger_trip(), dataset_of({event}));
    const SampleRow row = joined().at(0);
    // In an event profile the index is the channel number less one. Index 1 is channel 2, whose
    // point value is the third column, and index 4 is channel 5, the fourth, because channel 1
    // fills two columns.
    EXPECT_THAT(std::vector(row.ch.begin(), row.ch.begin() + 4), ElementsAre(no_value, no_value, 22, 55));
}

TEST_F(DatasetFiles, AJoinThatCannotReadATripKeepsTheEarlierLocationDataset) {
    const RecordSet trip = add_trip(1, 10);
    joined();
    // The trip is still listed but its file can no longer be read, so the update has to fail
    // before it touches NORTH.dbf.
    replace_file(tables->datasets.path_of(trip), "rubbish");
    EXPECT_FALSE(tables->locations.update_a_location_dataset(trip));
    EXPECT_EQ(status_text(), "Location Dataset North NOT Updated");
    EXPECT_EQ(read_dataset(folder.filePath("NORTH.dbf")).size(), 10U);
}

} // namespace
} // namespace varo
