/*
 * Opens the report, export and block selection windows on a bench of fakes, works them through
 * their named widgets as a user would, and reads the outcome back. Windows and tests meet in
 * shared state: the view with its filter and block range, the options, the prompter's messages and
 * the files the desktop was asked to open. A test puts a dataset in view, opens a window, types
 * and clicks, then checks that state. A closed window is gone after settle(), so checks for its
 * absence come after that call and its reference must not be used again.
 */
#include "platform/files.h"
#include "printing/current_printer.h"
#include "printing/page_image.h"
#include "printing/previews.h"
#include "records/locations/data_blocks.h"
#include "records/options.h"
#include "reports/block_select.h"
#include "reports/export_window.h"
#include "reports/report_windows.h"
#include "reports/report_writer.h"
#include "reports/values_report.h"
#include "reports/window_parts.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"
#include "widgets/input_boxes.h"
#include "widgets/option_group.h"
#include "widgets/windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

namespace varo {
namespace {

// The default type is periodic, so a block marker counts as a sample row and differs from one by
// its name and its channels, which all hold no_value.
SampleRow marker(std::uint32_t number, LoggerTime time, QStringView name, SampleType type = SampleType::periodic) {
    SampleRow row{number, type, time, name.toString()};
    row.ch.fill(no_value);
    return row;
}

/// Blocks of three samples a minute apart, a day apart, with their marker rows one second away.
Dataset location_rows(int blocks) {
    // For three blocks this gives 13 rows: nine samples, an end marker after blocks 1 and 2, and a
    // start marker before blocks 2 and 3.
    std::vector<SampleRow> rows;
    std::uint32_t number = 0;
    for (int block = 0; block < blocks; ++block) {
        // 2028 is a leap year, so four blocks fall on 27, 28 and 29 February and 1 March.
        const LoggerTime first = LoggerTime::of(2028, 2, 27, 8) + block * seconds_per_day;
        // The first block gets no start marker, and the last one below gets no end marker, so a
        // range reaching either end has to do without.
        if (block > 0)
            rows.push_back(marker(++number, first - 1, start_of_block));
        // The rows are numbered afresh because the count runs on through markers and blocks, while
        // sample_rows knows nothing of the rows before it.
        for (const SampleRow& row : rows_of(sample_rows(3, 4, first)))
            rows.push_back({++number, row.sam_type, row.sam_dt, {}, {}, 0, row.ch});
        // The last sample is at 08:02:00, 120 seconds after the first, so 121 puts the marker one
        // second behind it.
        if (block < blocks - 1)
            rows.push_back(marker(++number, first + 121, end_of_block));
    }
    return dataset_of(rows);
}

// Puts a trip of thirty samples in view, 10:00 to 10:29 on 1 March 2026, which is where the
// expected dates in the tests come from.
struct WindowBench : Workbench {
    WindowBench() {
        add_dataset(logger_trip(), sample_rows(30, 4, LoggerTime::of(2026, 3, 1, 10)));
        // The export folder is relative to the bench folder and has to exist, since the export
        // window refuses a missing one.
        tables->folder.mkdir("exports");
        tables->options.update([](Options& options) { options.exportpath = "exports"; });
    }

    ReportWriter* open_report_writer() {
        return open_window<ReportWriter>(nullptr, tables->view, tables->options, printer, desktop, prompter);
    }
    ExportWindow* open_export() {
        return open_window<ExportWindow>(nullptr, tables->view, tables->lookups, tables->options, folder, desktop,
                                         clock, prompter);
    }

    // The prompter belongs to the base class, which is built before this member, so it can be
    // handed over here.
    CurrentPrinter printer{prompter};
    FakeDesktop desktop;
};

TEST(ReportWriter, OpensOnTheDatasetInView) {
    WindowBench bench;
    // The filter is set before the window opens, so the boxes must start with 10:05 and 10:20
    // instead of the dataset's own 10:00 and 10:29.
    bench.tables->view.set_filter(TimeRange{LoggerTime::of(2026, 3, 1, 10, 5), LoggerTime::of(2026, 3, 1, 10, 20)});
    ReportWriter& window = *bench.open_report_writer();
    EXPECT_EQ(window.windowTitle(), "Report Writer");
    const OptionGroup& period = child<OptionGroup>(window, "Optiongroup1");
    EXPECT_EQ(period.value(), 2);
    EXPECT_FALSE(period.option(6)->isEnabled());
    EXPECT_FALSE(child<OptionGroup>(window, "Optiongroup2").option(2)->isEnabled());
    EXPECT_EQ(child<QComboBox>(window, "Combo4").currentText(), "Ch5 Temperature PNT");
    EXPECT_EQ(child<QLineEdit>(window, "from").text(), "01/03/2026 10:05:00");
    EXPECT_EQ(child<QLineEdit>(window, "to").text(), "01/03/2026 10:20:00");

    // Only the volume output offers its presentations, and a hidden group gives none.
    const auto shown = [&](int column) {
        // isVisibleTo leaves out whether the window itself is on screen, so the answer depends on
        // the group alone.
        return child<OptionGroup>(window, QString("vol_flow_op_group_%1").arg(column)).isVisibleTo(&window);
    };
    EXPECT_EQ((std::array{shown(1), shown(2), shown(3), shown(4)}), (std::array{false, false, true, false}));
    child<OptionGroup>(window, "vol_flow_op_group_3").set_value(4);
    // Presentations count from 0 and columns from 1, so column 3 is found at index 2.
    EXPECT_EQ(window.choice(ReportUse::printed)->presentations[2], Presentation::flow_per_minute);
    choose(child<QComboBox>(window, "Combo3"), "None");
    EXPECT_FALSE(shown(3));
    // The 4 set above must not reach the report once its column is None.
    EXPECT_EQ(window.choice(ReportUse::printed)->presentations[2], Presentation::none);
    choose(child<QComboBox>(window, "Combo1"), "Ch2 Volume PNT");
    EXPECT_TRUE(shown(1));
    // Outputs are places in the dataset's list, counted from 1, with 0 for None. The list is Ch1
    // PNT, Ch1 AVG, Ch2 Volume, Ch5 Temperature, so Volume, Pressure AVG, None and Temperature
    // become 3, 2, 0, 4.
    EXPECT_EQ(window.choice(ReportUse::printed)->outputs, (std::array{3, 2, 0, 4, 0, 0}));
}

TEST(ReportWindows, ShowTheListsAndRangeOfTheDatasetInViewWhenItChanges) {
    WindowBench bench;
    // Both windows use the same names for their lists and range boxes, so one set of checks serves
    // them.
    const std::pair<const char*, std::function<QWidget*()>> openers[]{
        {"report writer", [&] { return bench.open_report_writer(); }},
        {"values report",
         [&] {
             return open_window<ValuesReport>(nullptr, bench.tables->view, bench.tables->options, bench.printer,
                                              bench.prompter);
         }},
    };
    for (const auto& [name, open] : openers) {
        // The first pass ends with an empty trip in view, so the starting dataset is added again
        // for the second window.
        bench.add_dataset(logger_trip(1), sample_rows(30, 4, LoggerTime::of(2026, 3, 1, 10)));
        QWidget& window = *open();
        const auto shown = [&] {
            return QStringList{child<QComboBox>(window, "Combo1").currentText(),
                               child<QComboBox>(window, "Combo2").currentText(),
                               child<QComboBox>(window, "Combo4").currentText(),
                               child<QLineEdit>(window, "from").text(), child<QLineEdit>(window, "to").text()};
        };
        EXPECT_EQ(shown(), (QStringList{"Ch1 Pressure PNT", "Ch1 Pressure AVG", "Ch5 Temperature PNT",
                                        "01/03/2026 10:00:00", "01/03/2026 10:29:00"}))
            << name;

        // Another trip with one output comes into view while the window is open.
        RecordSet other = logger_trip(2, "South");
        // Channel 1 keeps its point output and channels 2 and 5 give none, so a list holds two
        // entries: None and Ch1 Pressure PNT.
        other.channel(1).mode = mode_bit::point;
        other.channel(2).mode = other.channel(5).mode = 0;
        bench.add_dataset(other, sample_rows(10, 1, LoggerTime::of(2026, 4, 2, 6)));
        EXPECT_EQ(shown(),
                  (QStringList{"Ch1 Pressure PNT", "None", "None", "02/04/2026 06:00:00", "02/04/2026 06:09:00"}))
            << name;
        EXPECT_EQ(child<QComboBox>(window, "Combo2").count(), 2) << name;

        // A range of blocks or a zoom narrows the range; the choice of outputs stays.
        choose(child<QComboBox>(window, "Combo1"), "None");
        bench.tables->view.set_filter(TimeRange{LoggerTime::of(2026, 4, 2, 6, 3), LoggerTime::of(2026, 4, 2, 6, 5)});
        EXPECT_EQ(shown(), (QStringList{"None", "None", "None", "02/04/2026 06:03:00", "02/04/2026 06:05:00"})) << name;

        // A trip that has logged nothing offers no earlier range.
        bench.add_dataset(logger_trip(3), Dataset{});
        EXPECT_TRUE(shows_no_date(window, "from")) << name;
        window.close();
    }
    // The closed windows were given parts of the bench, so they are cleared away while it still
    // exists.
    settle();
}

TEST(ReportWriter, ReportsTheDatasetInViewUnderItsOwnName) {
    WindowBench bench;
    ReportWriter& window = *bench.open_report_writer();
    // Another trip comes into view, whose outputs lie at other places in the list: Volume, then Temperature.
    RecordSet other = logger_trip(2, "South");
    // Without channel 1 the list shrinks from four outputs to two.
    other.channel(1).mode = 0;
    const RecordSet south = bench.add_dataset(other, sample_rows(10, 2, LoggerTime::of(2026, 4, 2, 6)));
    // Temperature moves from place 4 to place 2, where the first trip had Pressure AVG. A report
    // that looked up place 2 in the old list would carry the word Pressure, which is ruled out
    // below.
    choose(child<QComboBox>(window, "Combo1"), "Ch5 Temperature PNT");
    choose(child<QComboBox>(window, "Combo2"), "None");
    click(window, "Report to Excel");
    // An assertion that ends the test is needed here, because opened[0] is read next.
    ASSERT_EQ(bench.desktop.opened.size(), 1);
    QStringList values;
    const QJsonObject cells = workbook_by_openpyxl(bench.desktop.opened[0])[0].toObject()["cells"].toObject();
    for (const QJsonValue& cell : cells)
        values << cell.toObject()["v"].toVariant().toString();
    // The separator keeps the end of one cell and the start of the next from forming a text that
    // neither holds.
    const QString texts = values.join('|');
    // The window leaves its workbook on disk, so the test deletes it once the cells have been
    // read.
    QFile::remove(bench.desktop.opened[0]);
    const QString north =
        bench.tables->record_sets.find_first([](const RecordSet& set) { return set.trips == 1; })->descript.trimmed();
    EXPECT_THAT(texts, HasText(south.descript.trimmed()));
    EXPECT_THAT(texts, testing::Not(HasText(north)));
    EXPECT_THAT(texts, HasText("Temperature"));
    EXPECT_THAT(texts, testing::Not(HasText("Volume")));
    EXPECT_THAT(texts, testing::Not(HasText("Pressure")));
}

TEST(ReportWriter, NamesTheDatasetWhoseRowsItReportedWhenTheViewChangesMeanwhile) {
    WindowBench bench;
    // The name has to be read now, as the view will show the other trip by the time the report is
    // checked.
    const QString north = bench.tables->view.snapshot().set.descript.trimmed();
    ReportWriter& window = *bench.open_report_writer();
    // An import puts another trip in view while the rows are built.
    QTimer::singleShot(0, [&] { bench.add_dataset(logger_trip(2, "South"), sample_rows(10)); });
    // The timer waits until events are processed, so the new trip arrives during this click and
    // not before it.
    click(window, "Report to Excel");
    ASSERT_EQ(bench.desktop.opened.size(), 1);
    QStringList values;
    for (const QJsonValue& cell : workbook_by_openpyxl(bench.desktop.opened[0])[0].toObject()["cells"].toObject())
        values << cell.toObject()["v"].toVariant().toString();
    QFile::remove(bench.desktop.opened[0]);
    EXPECT_THAT(values.join('|'), HasText(north));
    EXPECT_THAT(values.join('|'), testing::Not(HasText("South")));
}

TEST(SampleSpan, RunsFromTheEarliestToTheLatestRowWhateverTheTableOrder) {
    // A logger whose clock was set back: the table's last sample row is not its latest, and an event comes first.
    std::vector<SampleRow> rows = rows_of(sample_rows(3, 4, LoggerTime::of(2026, 3, 1, 10)));
    // This row is last in the table but an hour earlier than the first sample.
    rows.push_back(rows_of(sample_rows(1, 4, LoggerTime::of(2026, 3, 1, 9)))[0]);
    rows.insert(rows.begin(), marker(9, LoggerTime::of(2026, 3, 1, 8), u"Start Event", SampleType::start_event));
    Workbench bench;
    bench.add_dataset(logger_trip(), dataset_of(rows));
    const DatasetSnapshot dataset = bench.tables->view.snapshot();
    // First and last in table order would give 10:00 to 09:00. The span is the smallest and
    // largest time instead, 09:00 to 10:02, and without a second argument the event at 08:00 is
    // left out.
    EXPECT_EQ(sample_span(dataset), (TimeRange{LoggerTime::of(2026, 3, 1, 9), LoggerTime::of(2026, 3, 1, 10, 2)}));
    EXPECT_EQ(sample_span(dataset, Rows::all),
              (TimeRange{LoggerTime::of(2026, 3, 1, 8), LoggerTime::of(2026, 3, 1, 10, 2)}));
}

TEST(ReportWriter, OffersNoneWhereTheDatasetHasFewerOutputs) {
    WindowBench bench;
    RecordSet set = logger_trip(2);
    set.channel(1).mode = mode_bit::point;
    set.channel(2).mode = set.channel(5).mode = 0;
    // Unlike in the test of a changing view, the short dataset is there before the window opens,
    // so this covers the first filling of the lists.
    bench.add_dataset(set, sample_rows(10, 1));
    ReportWriter& window = *bench.open_report_writer();
    EXPECT_EQ(child<QComboBox>(window, "Combo1").currentText(), "Ch1 Pressure PNT");
    // On a full dataset a list starts with the output of its own number, as Combo4 does with the
    // fourth. Here there is one output, so places 2 to 4 fall back to None.
    for (const char* list : {"Combo2", "Combo3", "Combo4"})
        EXPECT_EQ(child<QComboBox>(window, list).currentText(), "None") << list;
    EXPECT_EQ(child<QComboBox>(window, "Combo2").count(), 2);
}

TEST(ReportWriter, RefusesARangeThatCannotBeReported) {
    WindowBench bench;
    ReportWriter& window = *bench.open_report_writer();
    // In the first pair TO is one second before FROM. The others hold one impossible value apiece,
    // 31 February and hour 25, and the message must name the right box and quote the typed text.
    const struct {
        QString from;
        QString to;
        QString message;
    } cases[]{
        {"01/03/2026 11:00:00", "01/03/2026 10:59:59", "FROM Date-Time Must be less that TO Date-Time"},
        {"31/02/2026 10:00:00", "01/03/2026 10:59:59",
         "The FROM Date-Time \"31/02/2026 10:00:00\" is not a date and time."},
        {"01/03/2026 10:00:00", "01/03/2026 25:00:00",
         "The TO Date-Time \"01/03/2026 25:00:00\" is not a date and time."},
    };
    for (const auto& [from, to, message] : cases) {
        type_into(child<QLineEdit>(window, "from"), from);
        type_into(child<QLineEdit>(window, "to"), to);
        // Messages are cleared before the click so that the count of one below belongs to this
        // pair.
        bench.prompter.shown.clear();
        click(window, "Report to Excel");
        ASSERT_EQ(bench.prompter.shown.size(), 1U) << from;
        EXPECT_THAT(bench.prompter.last().text, HasText(message));
        EXPECT_EQ(bench.prompter.last().title, "Can't Report");
        EXPECT_EQ(bench.prompter.last().icon, Icon::stop);
    }
    // None of the refused ranges may have led to a file being opened.
    EXPECT_TRUE(bench.desktop.opened.isEmpty());
}

TEST(ReportWriter, PreviewsAndWritesTheReportAndKeepsItsHeadings) {
    WindowBench bench;
    ReportWriter& window = *bench.open_report_writer();
    type_into(child<QLineEdit>(window, "Text1"), "Northern Water");
    // Tab takes the focus out of the box and so ends the edit. The heading must be in the options
    // from then on, before a report is made.
    press_key(child<QLineEdit>(window, "Text1"), Qt::Key_Tab);
    EXPECT_EQ(bench.tables->options.get().rpthead1, "Northern Water");

    // This stays 0 if the preview does not open at all, so the check after the click covers that
    // as well.
    int pages = 0;
    {
        // The handler must be in place before the click, because a modal preview holds up the
        // click until it is closed. The surrounding braces end the handler before the Excel report
        // starts.
        const auto user = WhenModal::opens<ReportPreview>([&](ReportPreview& preview) {
            pages = preview.findChild<PageImage*>() ? 1 : 0;
            close_as_user(preview);
        });
        click(window, "Report to Printer");
    }
    EXPECT_EQ(pages, 1);
    click(window, "Report to Excel");
    ASSERT_EQ(bench.desktop.opened.size(), 1);
    EXPECT_TRUE(QFile::exists(bench.desktop.opened[0]));
    QFile::remove(bench.desktop.opened[0]);
    EXPECT_TRUE(window.isVisible());
}

TEST(ValuesReport, ListsEveryRowOfTheRangeBothEndsIncluded) {
    Workbench bench;
    std::vector<SampleRow> rows = rows_of(sample_rows(4, 4, LoggerTime::of(2028, 2, 29, 23, 58)));
    // This is the sample at midnight. It is changed before the inserts below, which move it from
    // index 2 to index 4.
    rows[2].ch[2] = no_value;
    rows.insert(rows.begin() + 2, marker(9, rows[1].sam_dt + 30, u"Alarm Set", SampleType::alarm_set));
    // The markers go in behind index 1, so rows[1] is still the 23:59 sample and gives both of
    // them their time.
    rows.insert(rows.begin() + 3, marker(10, rows[1].sam_dt + 31, end_of_block));
    bench.add_dataset(logger_trip(), dataset_of(rows));
    // Samples lie at 23:58, 23:59, 00:00 and 00:01. Both limits hit a sample exactly, so the
    // middle two stay along with the two markers between them. The 0 in the choice leaves the
    // second column empty.
    const ReportTable table =
        values_report(bench.tables->view.snapshot(), {3, 0, 1, 4},
                      {LoggerTime::of(2028, 2, 29, 23, 59), LoggerTime::of(2028, 3, 1)}, DateStyle{});
    ASSERT_EQ(table.rows.size(), 4U);
    // A sample's readings are its position in the run, then the output's place: the second sample
    // has 1.3 for output 3 and 1.1 for output 1. A missing reading prints as the number that
    // stands for it, whereas marker rows have blank cells.
    const struct {
        QString label;
        std::array<QString, 6> cells;
    } expected[]{
        {"29/02/2028 23:59:00", {"     1.300", "", "      1.10", "       1.4", "", ""}},
        {"Alarm Set", {}},
        {"End of Block", {}},
        {"01/03/2028 00:00:00", {"-999999999", "", "      2.10", "       2.4", "", ""}},
    };
    for (std::size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(table.rows[index].dt_name, expected[index].label);
        EXPECT_EQ(table.rows[index].c, expected[index].cells) << index;
    }
    EXPECT_EQ(table.rpthead3, "Logger Data Report");
    EXPECT_EQ(table.timeheading, "Type/Date Time");
    EXPECT_EQ(table.columns[1].heading, "");
    EXPECT_FALSE(table.columns[1].showavg);
    EXPECT_TRUE(table.columns[0].sum);
    // A missing value counts in neither the average nor the total.
    EXPECT_EQ(summarise_column(table, 0).total, 1.3);
}

TEST(BlockSelect, ChoosesARunOfBlocks) {
    Workbench bench;
    RecordSet location = logger_trip();
    location.logtype = location_logtype;
    bench.add_dataset(location, location_rows(4));
    BlockSelect& window = *open_window<BlockSelect>(nullptr, bench.tables->view, DateStyle{}, bench.prompter);
    auto& first = child<QSpinBox>(window, "first_block");
    auto& last = child<QSpinBox>(window, "last_block");
    EXPECT_EQ(first.maximum(), 4);
    EXPECT_EQ(last.value(), 1);
    first.setValue(3);
    // The last block started at 1 and is pulled up to 3, so that the run cannot end before it
    // begins.
    EXPECT_EQ(last.value(), 3);
    last.setValue(2);
    // For the same reason 2 is refused while the first block is 3.
    EXPECT_EQ(last.value(), 3);
    // Lowering the first block leaves the last at 3, so blocks 2 to 3 are chosen.
    first.setValue(2);
    click(window, "Select Data");
    // From the first Start of Block and a second to the third End of Block less one.
    const TimeRange chosen{LoggerTime::of(2028, 2, 28, 8), LoggerTime::of(2028, 2, 29, 8, 2)};
    EXPECT_EQ(bench.tables->view.block_range, chosen);
    EXPECT_EQ(bench.tables->view.filter(), chosen);
    EXPECT_EQ(bench.prompter.last().text, "Data Range\nFrom 28/02/2028 08:00:00    To 29/02/2028 08:02:00");
    EXPECT_EQ(bench.prompter.last().timeout, std::chrono::seconds(5));
    settle();
    EXPECT_EQ(find_window<BlockSelect>(), nullptr);

    // Opened again, it numbers the chosen blocks from 1; all of them give the whole range back.
    BlockSelect& again = *open_window<BlockSelect>(nullptr, bench.tables->view, DateStyle{}, bench.prompter);
    // Blocks 2 and 3 are now 1 and 2. Their outer markers lie one second outside the filtered
    // view, so the same range must come out without them.
    EXPECT_EQ(child<QSpinBox>(again, "first_block").maximum(), 2);
    child<QSpinBox>(again, "last_block").setValue(2);
    click(again, "Select Data");
    EXPECT_EQ(bench.tables->view.block_range, chosen);
}

TEST(BlockSelect, ListsTheBlocksOfTheLocationInViewWhenItChanges) {
    Workbench bench;
    RecordSet north = logger_trip(1, "North");
    north.logtype = location_logtype;
    bench.add_dataset(north, location_rows(4));
    BlockSelect& window = *open_window<BlockSelect>(nullptr, bench.tables->view, DateStyle{}, bench.prompter);
    EXPECT_EQ(child<QSpinBox>(window, "last_block").maximum(), 4);

    // Another location of two blocks, a year later, comes into view while the window is open.
    RecordSet south = logger_trip(2, "South");
    south.logtype = location_logtype;
    Dataset later;
    for (SampleRow row : rows_of(location_rows(2))) {
        // From 27 February 2028, 366 days lead to 27 February 2029, because 29 February 2028 lies
        // between. The two locations therefore share no times.
        row.sam_dt = row.sam_dt + 366 * seconds_per_day;
        later.append(row);
    }
    bench.add_dataset(south, later);
    EXPECT_EQ(child<QSpinBox>(window, "first_block").maximum(), 2);
    EXPECT_EQ(child<QSpinBox>(window, "last_block").maximum(), 2);
    EXPECT_EQ(child<QPlainTextEdit>(window, "blocks").toPlainText(), make_list_of_data_blocks(later, DateStyle{}).text);
    child<QSpinBox>(window, "last_block").setValue(2);
    click(window, "Select Data");
    // The whole run starts without a start marker and stops without an end marker, so the range is
    // that of the first and last rows.
    EXPECT_EQ(bench.tables->view.filter(), (TimeRange{later.sam_dt().front(), later.sam_dt().back()}));
    // The markers are periodic rows, so samples_only keeps them too: six samples and two markers
    // make all eight rows.
    EXPECT_EQ(bench.tables->view.snapshot().in_table_order(Rows::samples_only).size(), later.size());
}

TEST(BlockSelect, KeepsAnEndWhoseMarkerIsMissing) {
    const Dataset rows = location_rows(3);
    // This range is far wider than the rows, which shows whether an end was taken from it or from
    // the rows.
    const TimeRange before{LoggerTime::of(2000, 1, 1), LoggerTime::of(2100, 1, 1)};
    EXPECT_EQ(block_range_of(rows, 1, 3, before), (TimeRange{rows.sam_dt().front(), rows.sam_dt().back()}));
    // Three blocks have no fourth to start from, so the start of the earlier range is kept.
    EXPECT_EQ(block_range_of(rows, 4, 4, before).from, before.from);
    // A single block has no markers at all, and both ends come from its samples.
    EXPECT_EQ(block_range_of(location_rows(1), 1, 1, before),
              (TimeRange{LoggerTime::of(2028, 2, 27, 8), LoggerTime::of(2028, 2, 27, 8, 2)}));
}

TEST(ExportWindow, ExportsTheRangeToANewWorkbookAndOpensIt) {
    WindowBench bench;
    bench.tables->view.set_filter(TimeRange{LoggerTime::of(2026, 3, 1, 10, 5), LoggerTime::of(2026, 3, 1, 10, 6)});
    ExportWindow& window = *bench.open_export();
    activate(window);
    // Once active, the window has dropped the filter set above and offers the whole dataset.
    EXPECT_EQ(bench.tables->view.filter(), std::nullopt);
    EXPECT_EQ(child<QLineEdit>(window, "from").text(), "01/03/2026 10:00:00");
    EXPECT_EQ(child<QLineEdit>(window, "to").text(), "01/03/2026 10:29:00");
    type_into(child<QLineEdit>(window, "to"), "01/03/2026 10:09:00");
    // Progress texts replace one another during the export, so the recorder must be watching the
    // label before the click.
    const PaintedTexts progress(child<QLabel>(window, "progress"));
    click(window, "Export to Excel");
    // indexOf gives -1 for a text that was not painted, so the headings are checked first. The
    // data must then come at a later place in the list.
    const qsizetype headings = progress.texts.indexOf("Writing Headings");
    EXPECT_GE(headings, 0) << progress.texts.join(", ").toStdString();
    EXPECT_GT(progress.texts.indexOf("Writing Data"), headings);
    const TimeRange range{LoggerTime::of(2026, 3, 1, 10), LoggerTime::of(2026, 3, 1, 10, 9)};
    // The exported range stays behind in the view, both as its block range and as its filter.
    EXPECT_EQ(bench.tables->view.block_range, range);
    EXPECT_EQ(bench.tables->view.filter(), range);
    const QString path = bench.tables->options.export_folder().filePath(
        "Varo2 Export to Excel " + bench.tables->view.snapshot().set.descript + ".xlsx");
    EXPECT_EQ(bench.desktop.opened, QStringList{path});
    EXPECT_TRUE(QFile::exists(path));
    settle();
    EXPECT_EQ(find_window<ExportWindow>(), nullptr);
}

TEST(ExportWindow, TellsWhereTheWorkbookIsWhenNoProgramOpensIt) {
    struct Case {
        Opened answer;
        bool fails_later;
        const char* told;
    };
    for (const auto& [answer, fails_later, told] : {
             Case{Opened::no_program, false, "There is no spreadsheet program to open it."},
             Case{Opened::failed, false, "The spreadsheet program did not open it."},
             // The program was still running when the wait was over, and ended with an error after the window closed.
             Case{Opened::yes, true, "The spreadsheet program did not open it."},
         }) {
        // A fresh bench for each answer keeps the messages of one case out of the next.
        WindowBench bench;
        bench.desktop.answer = answer;
        ExportWindow& window = *bench.open_export();
        activate(window);
        click(window, "Export to Excel");
        const QString path = bench.tables->options.export_folder().filePath(
            "Varo2 Export to Excel " + bench.tables->view.snapshot().set.descript + ".xlsx");
        EXPECT_EQ(bench.desktop.opened, QStringList{path});
        // Here the window has closed without a message, and the error arrives afterwards. The
        // message must therefore not depend on the window still being there.
        if (fails_later) {
            settle();
            EXPECT_EQ(find_window<ExportWindow>(), nullptr);
            EXPECT_EQ(bench.prompter.texts(), QStringList());
            bench.desktop.fail_later();
        }
        EXPECT_EQ(bench.prompter.texts(),
                  QStringList{"The workbook has been saved as\n" + QDir::toNativeSeparators(path) + '\n' + told});
        // Having no program is merely information; a program that failed is a warning.
        EXPECT_EQ(bench.prompter.last().icon, answer == Opened::no_program ? Icon::information : Icon::warning);
        settle();
    }
}

TEST(ExportWindow, StopsWithoutAFile) {
    WindowBench bench;
    bench.add_dataset(logger_trip(2), sample_rows(400));
    for (const char* button : {"Stop Export to Excel", "Cancel"}) {
        ExportWindow& window = *bench.open_export();
        // The pointer turns null when the window is deleted, which the plain reference could not
        // tell.
        const QPointer<ExportWindow> alive(&window);
        // The press is scheduled before the export starts and runs inside the click below, as the
        // check of is_exporting() confirms.
        bench.clock.schedule(0ms, [&] {
            EXPECT_TRUE(window.is_exporting());
            click(window, button);
        });
        click(window, "Export to Excel");
        EXPECT_TRUE(bench.desktop.opened.isEmpty()) << button;
        // A stopped export must not leave a partly written workbook in the folder.
        EXPECT_EQ(bench.tables->options.export_folder().entryList(QDir::Files), QStringList()) << button;
        settle();
        EXPECT_TRUE(alive.isNull()) << button;
    }
}

TEST(ExportWindow, WritesTheRangeToTheCsvFileAndStaysOpen) {
    WindowBench bench;
    ExportWindow& window = *bench.open_export();
    activate(window);
    type_into(child<QLineEdit>(window, "from"), "01/03/2026 10:28:00");
    click(window, "Export to CSV");
    EXPECT_EQ(bench.prompter.texts(), QStringList());
    // The range 10:28 to 10:29 holds two samples, which with a heading line makes three line ends.
    // The file goes to the bench folder, not to the export folder.
    EXPECT_EQ(read_file(bench.folder.filePath("dax.csv")).count("\r\n"), 3);
    EXPECT_TRUE(window.isVisible());

    // The start is still 10:28 from above, so this end comes a minute before it.
    type_into(child<QLineEdit>(window, "to"), "01/03/2026 10:27:00");
    click(window, "Export to Excel");
    EXPECT_EQ(bench.prompter.last().text,
              "The 'To' date-time is before the 'From' date-time\nThere is nothing to Export");
    EXPECT_EQ(bench.prompter.last().title, "Nothing to Export");
    EXPECT_TRUE(window.isVisible());
}

TEST(ExportWindow, KeepsATypedRangeWhileAMessageBoxHasTheFocus) {
    WindowBench bench;
    ExportWindow& window = *bench.open_export();
    activate(window);
    QLineEdit& to = child<QLineEdit>(window, "to");
    // This time is before the first sample, so it cannot be mistaken for a range the window filled
    // in itself.
    type_into(to, "01/03/2026 09:00:00");
    // A message about the range takes the focus and gives it back: the window is as the user left it.
    QDialog box(&window);
    box.setModal(true);
    box.show();
    activate(box);
    box.close();
    activate(window);
    EXPECT_EQ(to.text(), "01/03/2026 09:00:00");
    // Turning to another window and back starts the range afresh.
    QWidget other;
    other.show();
    activate(other);
    activate(window);
    EXPECT_EQ(to.text(), "01/03/2026 10:29:00");
}

TEST(ExportWindow, TellsAnEmptyDatasetAndShowsNoEarlierRange) {
    WindowBench bench;
    ExportWindow& window = *bench.open_export();
    activate(window);
    EXPECT_EQ(child<QLineEdit>(window, "from").text(), "01/03/2026 10:00:00");
    // A new trip that has logged nothing yet comes into view while the window is open.
    bench.add_dataset(logger_trip(2), Dataset{});
    // The boxes are filled when the window becomes active, so another window has to take the focus
    // first.
    QWidget other;
    other.show();
    activate(other);
    activate(window);
    for (const char* box : {"from", "to"})
        EXPECT_TRUE(shows_no_date(window, box)) << box;
    for (const char* button : {"Export to Excel", "Export to CSV"}) {
        click(window, button);
        EXPECT_EQ(bench.prompter.last().text, "This dataset is Empty\nThere is nothing to Export") << button;
        EXPECT_EQ(bench.prompter.last().title, "Nothing to Export");
    }
    // Neither button may create its file before it finds that there are no rows.
    EXPECT_FALSE(QFile::exists(bench.folder.filePath("dax.csv")));
    EXPECT_TRUE(QDir(bench.folder.filePath("exports")).isEmpty());
    EXPECT_TRUE(window.isVisible());
}

TEST(ExportWindow, TellsAMissingFolderAndStaysOpen) {
    WindowBench bench;
    bench.tables->options.update([](Options& options) { options.exportpath = "gone"; });
    ExportWindow& window = *bench.open_export();
    click(window, "Export to Excel");
    EXPECT_THAT(bench.prompter.last().text, HasText(QDir::toNativeSeparators(bench.folder.filePath("gone"))));
    EXPECT_THAT(bench.prompter.last().text, HasText("does not exist"));
    EXPECT_TRUE(window.isVisible());
    // The button works again after the refusal, so the user can retry in the same window.
    EXPECT_TRUE(child<QAbstractButton>(window, "to_excel").isEnabled());
}

} // namespace
} // namespace varo

namespace varo {
namespace {

TEST(ReportWindows, OpenOneOfEachKind) {
    // The count below goes over all top-level windows of the application, so any left by earlier
    // tests must go first.
    QApplication::closeAllWindows();
    settle();
    WindowBench bench;
    ReportWindows windows(*bench.tables, bench.printer, bench.desktop, bench.clock, bench.prompter);
    // The second round must reuse the four windows of the first.
    for (int time = 0; time < 2; ++time) {
        windows.open_report_writer(nullptr);
        windows.open_values_report(nullptr);
        windows.open_export(nullptr);
        windows.open_block_select(nullptr);
    }
    const auto count = [](const char* name) {
        // Hidden windows are passed over, so one that is closed but not yet deleted does not
        // count.
        return std::ranges::count_if(QApplication::topLevelWidgets(), [&](QWidget* window) {
            return window->isVisible() && window->objectName() == name;
        });
    };
    for (const char* name : {"report", "values_report", "export", "block_select"})
        EXPECT_EQ(count(name), 1) << name;
    // The windows work with the bench, so they are closed and cleared away before it is destroyed.
    QApplication::closeAllWindows();
    settle();
}

} // namespace
} // namespace varo
