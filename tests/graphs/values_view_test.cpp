/*
 * Checks what the values view shows of a dataset: its header text, the rows, columns and colours
 * of its model, and the pixels of a cell without a value. Made-up rows go into the workbench's
 * view, which may then be filtered, and a snapshot of it feeds the window under test. The forms of
 * the header and the colour of a minimum are checked by calling their functions directly.
 */
#include "graphs/values_view.h"
#include "support/noisy_rows.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"

#include <QSet>
#include <QTableView>

namespace varo {
namespace {

// Midnight, so seconds added to it read as times of day: day1 + 30 is 00:00:30.
const LoggerTime day1 = LoggerTime::of(2026, 3, 1);

TEST(ValuesView, HeadsEachKindOfDatasetInItsOwnWay) {
    Workbench bench;
    const TimeRange range{day1, day1 + 3600};
    RecordSet set = logger_trip();
    const QStringList lines = values_header(set, bench.tables->lookups, range, {}).split('\r');
    // Texts come out padded: Pump 2 and 54 spaces make 60 characters, North and 15 make 20, and
    // the empty project is 20 spaces. The header ends in a return, which gives the empty last
    // entry.
    EXPECT_EQ(lines, (QStringList{
                         "Pressure and Volume Logger (6 channels)   Serial Num 1000001",
                         "Trip 1            Logging Period One minute",
                         "Data From: 01/03/2026 00:00:00 to 01/03/2026 01:00:00",
                         "Logger ID: Pump 2" + QString(54, ' '),
                         "Location: North" + QString(15, ' '),
                         "Project: " + QString(20, ' '),
                         "",
                     }));
    set.logtype = location_logtype;
    set.descript = "North  ";
    EXPECT_EQ(values_header(set, bench.tables->lookups, range, {}),
              "Location Dataset for North\rData From: 01/03/2026 00:00:00 to 01/03/2026 01:00:00\r");
    set.logtype = archived_logtype;
    EXPECT_EQ(values_header(set, bench.tables->lookups, range, {}), "");
}

TEST(ValuesView, ListsEveryRowInTimeOrderWithAColumnForEachOutput) {
    Workbench bench;
    std::vector<SampleRow> rows = rows_of(sample_rows(4, 9, day1, 60));
    rows[1].ch[4] = no_value;
    SampleRow event = rows[0];
    event.sam_type = SampleType::alarm_set;
    event.type_name = "Alarm Set";
    // The event is added last but timed between the first two rows, so it must come out as row 1
    // and push the row with the missing value to row 2.
    event.sam_dt = day1 + 30;
    rows.push_back(event);
    bench.tables->view.show(logger_with_outputs(3, mode_bit::point | mode_bit::average | mode_bit::maximum),
                            std::make_shared<Dataset>(dataset_of(rows)));
    bench.tables->view.set_filter(TimeRange{day1, day1 + 120});
    const ValuesView view(bench.tables->view.snapshot(), bench.tables->lookups, {});
    const ValuesModel& model = view.model();

    // Three leading columns and three channels with three outputs each: 3 + 3 * 3 = 12. Of the
    // five rows, at 0, 30, 60, 120 and 180 s, the filter leaves four, its end included.
    ASSERT_EQ(model.columnCount(), 12);
    ASSERT_EQ(model.rowCount(), 4);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role);
    };
    EXPECT_EQ(cell(1, 2).toString(), "Alarm Set");
    EXPECT_EQ(cell(1, 1).toString(), "01/03/2026 00:00:30");
    EXPECT_EQ(cell(0, 0).toString(), "1");
    EXPECT_EQ(cell(0, 3).toString(), QString(17, u' ') + "0.1 u1") << "20 places, right-aligned, then the units";
    EXPECT_EQ(cell(0, 3, Qt::AccessibleTextRole).toString(), "0.1 u1");
    // The missing ch[4] is in column 3 + 4 = 7. Text and background share one grey, so nothing can
    // be read in the cell.
    EXPECT_EQ(cell(2, 7, Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(cell(2, 7, Qt::ForegroundRole).value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(cell(2, 6, Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Date and Time");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "Chan 1 PNT");
    const std::vector<std::pair<int, QColor>> colours{{3, {255, 255, 200}}, {4, {200, 255, 200}}, {5, {255, 200, 200}}};
    for (const auto& [column, colour] : colours)
        EXPECT_EQ(model.headerData(column, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), colour);
    EXPECT_THAT(view.header_text(), HasText("Data From: 01/03/2026 00:00:00 to 01/03/2026 00:02:00"));
}

TEST(ValuesView, ACellWithoutAValueIsPlainGreyInASelectedRowToo) {
    Workbench bench;
    std::vector<SampleRow> rows = rows_of(sample_rows(3, 4, day1, 60));
    rows[1].ch[1] = no_value;
    bench.tables->view.show(logger_trip(), std::make_shared<Dataset>(dataset_of(rows)));
    ValuesView view(bench.tables->view.snapshot(), bench.tables->lookups, {});
    view.show();
    auto& table = child<QTableView>(view, "values");
    for (const bool selected : {false, true}) {
        if (selected)
            table.selectRow(1);
        const QImage image = table.viewport()->grab().toImage();
        // Two pixels are cut from each side to keep the grid lines out of the colours.
        const QRect cell = table.visualRect(view.model().index(1, 4)).adjusted(2, 2, -2, -2);
        // One stray pixel of text or selection adds a second colour and fails the check. Cell
        // positions are in logical pixels and the image is in device pixels, hence the ratio.
        QSet<QRgb> colours;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                colours += image.pixel(image.devicePixelRatio() * QPoint(x, y));
        EXPECT_EQ(colours, QSet<QRgb>{QColor(192, 192, 192).rgb()}) << selected;
        // The row's other cells show the selection.
        const QRect other = table.visualRect(view.model().index(1, 3));
        EXPECT_EQ(image.pixel(image.devicePixelRatio() * (other.topLeft() + QPoint(2, 2))) != QColor(Qt::white).rgb(),
                  selected);
    }
}

TEST(ValuesView, AMinimumOutputIsHeadedInBlue) {
    EXPECT_EQ(reading_colour("MIN"), QColor(200, 200, 255));
}

} // namespace
} // namespace varo
