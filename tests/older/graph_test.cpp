/*
 * Checks the graph from its arithmetic up to the widget. The first tests call the free functions
 * that scale the axis, write its labels and move the visible block of records; they work on plain
 * numbers or on a DataViewHost over a generated table. Later tests put a GraphObject on a form and
 * drive it by buttons, menu commands and pointer events. The widget and the tests share that host,
 * so a command's effect is read from the host as well as from the labels and traces. The trend
 * bars, the legend button and two report forms are tested on their own at the end.
 */
#include "older/views/display_widgets.h"
#include "older/views/graph_object.h"
#include "records/options.h"

#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include <QDialog>

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace varo::older {
namespace {

// The top is kept above the highest reading even when that reading is already round: 0 to 100
// gives 200, and 1000 gives 2000. Two equal readings still get an axis with some height, 5 to 6.
TEST(AutoScale, RoundsTheAxisAroundTheReadings) {
    const std::tuple<double, double, double, double> cases[]{
        {12.2, 23.7, 10, 30},
        {0, 100, 0, 200},
        {-20, -5, -20, 10},
        {5, 5, 5, 6},
        {-1000, 1000, -1000, 2000},
        // A bottom a hair above the lowest reading takes one step more; one that meets it through a sum of tenths
        // takes none.
        {9.999, 23.7, 8, 30},
        {-4.9, -2.9, -4.9, -1}};
    for (auto [t, T, bottom, top] : cases) {
        const AxisRange range = auto_scale(t, T);
        EXPECT_DOUBLE_EQ(range.bottom, bottom) << t << " to " << T;
        EXPECT_DOUBLE_EQ(range.top, top) << t << " to " << T;
    }
}

QStringList texts(const std::array<AxisLabel, 11>& labels) {
    QStringList result;
    for (const AxisLabel& label : labels)
        result << label.text;
    return result;
}

// The eleven labels run from the top of the axis to the bottom in ten equal steps, so label i
// shows max - i * (max - min) / 10. Large and small values use an exponent without its letter, cut
// to six characters: a minus sign therefore costs a decimal, as in "-2.+06" against "2.5+06".
TEST(ValueLabels, ShareOneCountOfDecimals) {
    EXPECT_EQ(texts(value_labels(100, 0)),
              (QStringList{"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"}));
    EXPECT_EQ(texts(value_labels(1, 0)),
              (QStringList{"1.0", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"}));
    const auto large = value_labels(2.5e6, -2.5e6);
    EXPECT_EQ(large[0].text, "2.5+06");
    EXPECT_EQ(large[10].text, "-2.+06");
    EXPECT_EQ(value_labels(5e-5, 0)[0].text, "5.0-05");
    EXPECT_TRUE(value_labels(12345.675, 0)[0].left_aligned);
}

/// A host of `count` samples numbered from 1, with channels whose readings are row + channel / 10.
struct GraphBench {
    // Rows count from 0 while records count from 1, so channel 2 of record 1 reads 0.2 and that of
    // record 1001 reads 1000.2. A test that needs other readings passes its own function of row
    // and channel.
    explicit GraphBench(int count = 1001, int channels = 3, std::function<double(int, int)> value = {}) {
        std::vector<std::vector<double>> rows;
        for (int row = 0; row < count; ++row) {
            std::vector<double> values;
            for (int channel = 1; channel <= channels; ++channel)
                values.push_back(value ? value(row, channel) : row + channel / 10.0);
            rows.push_back(values);
        }
        QList<QByteArray> names;
        for (int channel = 1; channel <= channels; ++channel)
            names << "ch" + QByteArray::number(channel);
        table = std::make_unique<DataTable>(make_data_table(names, rows, LoggerTime::of(2026, 3, 1), 60));
        host.data = table.get();
        host.folder = QDir(folder.path());
        host.numberofchannels = channels;
        for (int channel = 1; channel <= channels; ++channel) {
            // The readings start at field 3, so channel 1 is field 3 and channel 2 is field 4.
            host.fieldnumber.push_back(channel + 2);
            host.decimalplace.push_back(2);
            host.units.push_back("bar");
            host.short_names.push_back(QString("C%1").arg(channel));
            host.long_names.push_back(QString("Channel %1").arg(channel));
            host.readingtype.push_back("PNT");
        }
        host.firstsamplenum = 1;
        host.lastsamplenum = host.totalsamples = count;
        host.viewblockendrec = count;
        host.blockchangerefresh = [this] { ++refreshes; };
    }

    // Both ends belong to the block, so their difference is one less than the number of records: 1
    // to 1001 differ by 1000.
    std::pair<qint64, qint64> block() const { return {host.viewblockstartrec, host.viewblockendrec}; }

    QTemporaryDir folder;
    std::unique_ptr<DataTable> table;
    DataViewHost host;
    int refreshes = 0;
};

// Zooming in halves the distance between the ends around the middle: 1000, 500, 250, 125. Half of
// 125 is then rounded up to 70 and half of 70 to 40, after which come 20 and 10. Ten is the
// smallest, so the eighth step changes nothing but still returns true.
TEST(Zoom, HalvesAndDoublesTheBlockInRoundSizes) {
    GraphBench bench;
    const std::vector<std::pair<qint64, qint64>> inward{{251, 751}, {376, 626}, {438, 563}, {465, 535},
                                                        {480, 520}, {490, 510}, {495, 505}, {495, 505}};
    for (auto expected : inward) {
        ASSERT_TRUE(zoom(bench.host, true));
        EXPECT_EQ(bench.block(), expected);
    }
    EXPECT_EQ(bench.host.viewblockstartnum, 495);
    // Zooming out doubles from 10. After 640 the next size, 1280, would exceed the table, so the
    // block becomes 1 to 1001.
    for (qint64 size : {20, 40, 80, 160, 320, 640}) {
        zoom(bench.host, false);
        EXPECT_EQ(bench.block().second - bench.block().first, size);
    }
    zoom(bench.host, false);
    EXPECT_EQ(bench.block(), (std::pair<qint64, qint64>{1, 1001}));
    // A block that has grown to the full table still counts as a block. The Zoom Full command is
    // different and leaves none.
    EXPECT_TRUE(bench.host.has_block());

    // Five records are already fewer than the smallest block, so zooming in leaves them as they
    // are.
    GraphBench small(5);
    small.host.viewblockendrec = 5;
    zoom(small.host, true);
    EXPECT_EQ(small.block(), (std::pair<qint64, qint64>{1, 5}));
    GraphBench whole;
    EXPECT_FALSE(zoom(whole.host, false)) << "the whole table only redraws";
}

// The block of 101 to 201 keeps its length of 100. Step 1 moves it by half of that, step 2 by all
// of it and step 3 to the end of the table. Left 2 and Left 3 agree here only because the block
// begins one length after the first record.
TEST(Pan, MovesTheBlockWithinTheTable) {
    const std::tuple<const char*, qint64, qint64> cases[]{{"Pan Left 1", 51, 151},   {"Pan Left 2", 1, 101},
                                                          {"Pan Left 3", 1, 101},    {"Pan Right 1", 151, 251},
                                                          {"Pan Right 2", 201, 301}, {"Pan Right 3", 901, 1001}};
    for (auto [command, first, last] : cases) {
        GraphBench bench;
        bench.host.viewblockstartrec = 101;
        bench.host.viewblockendrec = 201;
        ASSERT_TRUE(pan(bench.host, command));
        EXPECT_EQ(bench.block(), (std::pair{first, last})) << command;
    }
}

TEST(DragZoom, GivesAtLeastTenRecords) {
    GraphBench bench;
    // Three pixels out of 642 would cover about 5 of the 1000 steps, so the block is widened to
    // 10. Its start time has to follow the record finally chosen, not the one under the pointer.
    drag_zoom(bench.host, 300, 303, 642);
    EXPECT_EQ(bench.block().second - bench.block().first, 10);
    EXPECT_EQ(bench.host.viewblockstartdatetime, bench.table->datetime(bench.host.viewblockstartrec));

    GraphBench across;
    // 50 and 692 are 642 apart, the full width of the plot, so the drag selects the whole table.
    drag_zoom(across.host, 50, 692, 642);
    EXPECT_EQ(across.block(), (std::pair<qint64, qint64>{1, 1001}));
}

// GraphBench is the base, so the table and host are complete before the graph is created from
// them.
struct ShownGraph : GraphBench {
    explicit ShownGraph(int channels = 3, std::function<double(int, int)> value = {}, int count = 1001)
        : GraphBench(count, channels, std::move(value)) {
        form.resize(800, 500);
        graph = new GraphObject(host, GraphSettings::of(Options{}), prompter, &form);
        // The size is set before setup(), which lays the parts out for it; the resize test further
        // down relies on this position. The form is the graph's Qt parent and deletes it, so the
        // plain pointer owns nothing.
        graph->resize(800, 500);
        graph->setup();
        graph->makelegend();
        form.show();
    }

    QWidget form;
    FakePrompter prompter;
    GraphObject* graph;
};

// The legend is also kept as a table on disk, one row per channel, with a name made of the short
// name and the reading type. With no row marked to draw, an update gives no traces. Arrows appear
// from four channels on, although four still fit into the four places and have nowhere to scroll.
TEST(GraphObject, StartsWithALegendThatDrawsNothing) {
    ShownGraph bench(4);
    EXPECT_EQ(bench.graph->numberofbuttons, 4);
    EXPECT_TRUE(bench.graph->hasarrows);
    const auto rows = dbf::load_records<LegendRow>(bench.graph->legend_path());
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name, "C1:PNT");
    EXPECT_FALSE(rows[0].draw);
    bench.graph->update();
    EXPECT_TRUE(bench.graph->traces().empty());
    child<GraphButton>(*bench.graph, "graphbutton1");
    click(child<QWidget>(*bench.graph, "Command1"));
    click(child<QWidget>(*bench.graph, "Command2"));
    EXPECT_EQ(bench.graph->button(1)->channel, 1) << "four channels in four places do not scroll";

    ShownGraph three;
    EXPECT_FALSE(three.graph->hasarrows);
}

// The legend counts from 0, and the colours repeat after fifteen: entry 15 takes colour 0 again
// and entry 16 takes colour 1, while entry 14 still has its own.
TEST(GraphObject, ColoursChannelsFrom16OnAgain) {
    ShownGraph bench(17);
    bench.host.viewtype = 3;
    EXPECT_EQ(bench.graph->legend()[15].colour, Options{}.graphcol[0]);
    EXPECT_EQ(bench.graph->legend()[16].colour, Options{}.graphcol[1]);
    EXPECT_EQ(bench.graph->legend()[14].colour, Options{}.graphcol[14]);
}

TEST(GraphObject, ButtonsDrawTheirTraceAndScaleTheAxis) {
    ShownGraph bench;
    GraphButton& button = *bench.graph->button(2);
    // The click lands on a label inside the button and must count as a click on the button.
    // button(2) and entry 1 of the legend are the same channel, since buttons count from 1 and
    // loaded rows from 0.
    click(child<QLabel>(button, "textline1"));
    EXPECT_TRUE(button.is_sunken());
    EXPECT_TRUE(dbf::load_records<LegendRow>(bench.graph->legend_path())[1].draw);
    ASSERT_EQ(bench.graph->traces().size(), 1);
    EXPECT_EQ(bench.host.graphmin, 0);
    EXPECT_EQ(bench.host.graphmax, 2000) << "readings 0.2 to 1000.2";
    EXPECT_EQ(child<QLabel>(*bench.graph, "ytext1").text(), "2000");
    click(button);
    EXPECT_FALSE(button.is_sunken());
    EXPECT_TRUE(bench.graph->traces().empty());
    EXPECT_FALSE(dbf::load_records<LegendRow>(bench.graph->legend_path())[1].draw);
}

TEST(GraphObject, BridgesMissingReadingsUnseen) {
    // Rows 4 to 6 have no reading and the others alternate between 5 and 6. The gap is crossed by
    // one stroke in the background colour, so the pen reaches row 7 without a visible line.
    ShownGraph bench(
        1, [](int row, int) { return row >= 4 && row < 7 ? no_reading : 5.0 + row % 2; }, 10);
    bench.graph->button(1)->pushed();
    const auto& strokes = bench.graph->traces().at(0).second;
    int hidden = 0;
    for (const TraceStroke& stroke : strokes)
        hidden += stroke.background;
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(strokes.front().from.x(), 56) << "the whole table begins at the left edge";
    EXPECT_EQ(strokes.back().to.x(), 56 + bench.graph->plot_box()->width());
}

TEST(GraphObject, DrawsEveryThirdRowOfALongTraceAtHighSpeed) {
    GraphBench bench(1001, 1);
    DataViewHost& host = bench.host;
    const TraceScale scale{0, 1000, false, 0, 1000};
    // The first stroke sets the pen down; each other one is a line to a row drawn.
    EXPECT_EQ(trace_strokes(host, 3, scale, {640, 440, 0}, false).size() - 1, 1000);
    // High speed thins the 1000 lines to every third: 1000 / 3, rounded up, is 334.
    EXPECT_EQ(trace_strokes(host, 3, scale, {640, 440, 0}, true).size() - 1, 334);
}

TEST(GraphObject, RunsItsCommands) {
    ShownGraph bench;
    // Record 251 lies 250 minutes after the midnight at which the table starts, which is the
    // 04:10:00 expected below.
    bench.graph->menureturn("Zoom In");
    EXPECT_EQ(bench.block(), (std::pair<qint64, qint64>{251, 751}));
    EXPECT_EQ(bench.graph->datarange, 500);
    EXPECT_EQ(child<QLabel>(*bench.graph, "xtext1").text(), "251");
    EXPECT_EQ(child<QLabel>(*bench.graph, "xtextdate1").text(), "01/03/2026");
    EXPECT_EQ(child<QLabel>(*bench.graph, "xtexttime1").text(), "04:10:00");
    bench.graph->menureturn("Zoom Full");
    EXPECT_FALSE(bench.host.has_block());
    EXPECT_EQ(bench.refreshes, 1) << "not after Zoom Full";
    // In this mode the axis runs from 100 at the top to 0 at the bottom, so the second label is 90
    // and the eleventh 0.
    bench.graph->menureturn("Percent Full Scale");
    EXPECT_EQ(child<QLabel>(*bench.graph, "ytext11").text(), "0");
    EXPECT_EQ(child<QLabel>(*bench.graph, "ytext2").text(), "90");
    bench.graph->menureturn("Bogus");
    EXPECT_EQ(bench.prompter.last().text, "OOPS");
    bench.graph->drawall();
    EXPECT_EQ(bench.prompter.last().text, "Drawall Called in error");

    // The handler is set up before the command because the dialog blocks it. Cancel must discard
    // the typed 55, but percent mode is off afterwards all the same.
    const WhenModal cancel = WhenModal::opens<QDialog>([](QDialog& dialog) {
        type_into(child<QLineEdit>(dialog, "new_high"), "55");
        click(dialog, "Cancel");
    });
    bench.graph->menureturn("Manual Scale");
    EXPECT_FALSE(bench.host.graphmanual);
    EXPECT_FALSE(bench.host.graphpcrange);
    EXPECT_EQ(bench.host.graphmax, 100);
}

TEST(GraphObject, AppliesANewManualScale) {
    ShownGraph bench;
    const WhenModal apply = WhenModal::opens<QDialog>([](QDialog& dialog) {
        type_into(child<QLineEdit>(dialog, "new_high"), "1");
        type_into(child<QLineEdit>(dialog, "new_low"), "0");
        click(dialog, "Apply New Scale");
    });
    bench.graph->menureturn("Manual Scale");
    EXPECT_TRUE(bench.host.graphmanual);
    // The second label lies a tenth of the axis below the top: 1 - 0.1 = 0.9.
    EXPECT_EQ(child<QLabel>(*bench.graph, "ytext2").text(), "0.9");
}

TEST(GraphObject, KeepsItsLegendColumnInsideAfterAResize) {
    ShownGraph bench(6);
    const QRect laid_out = child<QFrame>(*bench.graph, "Shape1").geometry();
    // The first size is the one used at set-up, so laying out again must give the same frame and
    // not shift it. The larger size comes before the smaller one, so the parts also have to move
    // back inside.
    for (const QSize size : {QSize(800, 500), QSize(1000, 650), QSize(640, 420)}) {
        bench.form.resize(size);
        bench.graph->resize(size);
        bench.graph->graphresize();
        const QRect inside = bench.graph->rect();
        const QRect frame = child<QFrame>(*bench.graph, "Shape1").geometry();
        EXPECT_TRUE(inside.contains(frame)) << size.width() << ": " << frame.x() << "+" << frame.width();
        for (const char* readout : {"Text1", "Text2"})
            EXPECT_TRUE(frame.contains(child<QLineEdit>(*bench.graph, readout).geometry())) << size.width() << readout;
        for (const char* part : {"graphbutton1", "graphbutton4", "grapharrows1"})
            EXPECT_TRUE(inside.contains(child<QWidget>(*bench.graph, part).geometry())) << size.width() << part;
        if (size == QSize(800, 500)) {
            EXPECT_EQ(frame, laid_out) << "where set-up put it for that size";
        }
    }
}

TEST(GraphObject, ScrollsALongLegendByOneChannel) {
    // Six channels share four places, so the first button can show channels 1 to 3. UP at the top
    // and a third DOWN at the bottom change nothing.
    ShownGraph bench(6);
    bench.host.data->go(3);
    bench.graph->arrow("UP");
    EXPECT_EQ(bench.graph->button(1)->channel, 1);
    bench.graph->arrow("DOWN");
    bench.graph->arrow("DOWN");
    EXPECT_EQ(bench.graph->button(1)->channel, 3);
    EXPECT_EQ(bench.graph->button(4)->channel, 6);
    bench.graph->arrow("DOWN");
    EXPECT_EQ(bench.graph->button(4)->channel, 6);
    EXPECT_EQ(child<QLabel>(*bench.graph->button(1), "textline2").text(), "No Data")
        << "the readout field lies past the value fields";
}

TEST(GraphObject, ZoomsByADragAndReadsOutUnderThePointer) {
    ShownGraph bench;
    QWidget& box = *bench.graph->plot_box();
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_TRUE(bench.graph->marker_line()->isVisible());
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_FALSE(bench.graph->marker_line()->isVisible());
    // In both halves the block is checked only after a further move with no button held, so the
    // sequence under test is press, optional drag, release, then move.
    bench.graph->plot_moved({300, 60}, Qt::NoButton);
    EXPECT_FALSE(bench.host.has_block()) << "a click without a drag zooms nothing";
    EXPECT_THAT(child<QLineEdit>(*bench.graph, "Text1").text(), HasText("  "));

    // From here the plot handlers are called directly with positions. Only the move with the left
    // button held sets draging, and the finished drag refreshes the holder exactly once.
    bench.graph->plot_pressed({150, 60}, Qt::LeftButton);
    bench.graph->plot_moved({350, 60}, Qt::LeftButton);
    EXPECT_TRUE(bench.graph->draging);
    bench.graph->plot_released();
    bench.graph->plot_moved({351, 60}, Qt::NoButton);
    EXPECT_TRUE(bench.host.has_block());
    EXPECT_EQ(bench.refreshes, 1);
}

TEST(Trend, ScalesItsBarsToTheTable) {
    std::vector<std::vector<double>> rows(10, {12.34});
    DataTable table = make_data_table({"value"}, rows, LoggerTime::of(2026, 3, 1), 60);
    // The trend refers to this host and does not copy it: the table exchanged below is seen by the
    // next drawtrend().
    TrendHost host{&table, {"Flow"}, {"AVE"}, {Qt::white}, {Qt::blue}, {3}, {2}, {"l/s"}, 3};
    Trend trend(host, 1);
    trend.setup();
    trend.drawtrend();
    EXPECT_EQ(child<QLabel>(trend, "Label1").text(), "Flow:AVE");
    // Ten equal readings have no spread, so the scale reaches 0.5 to either side: 12.84 above and
    // 11.84 below. The bars then stand at half of the full height of 100.
    EXPECT_EQ(child<QLabel>(trend, "Label2").text(), "12.84l/s");
    EXPECT_EQ(child<QLabel>(trend, "Label3").text(), "12.340l/s");
    EXPECT_EQ(child<QLabel>(trend, "Label4").text(), "11.84l/s");
    EXPECT_EQ(child<QLabel>(trend, "Label5").text(), "-7Days");
    EXPECT_EQ(child<QLabel>(trend, "Label6").text(), "0Day");
    EXPECT_EQ(trend.bar(1)->height(), 50);
    // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the base line on
    // which the bar stands.
    EXPECT_EQ(trend.bar(1)->geometry().bottom() + 1, 115);
    EXPECT_TRUE(trend.bar(11)->isHidden());
    EXPECT_EQ(child<QFrame>(trend, "Shape1").width(), 52);

    DataTable ramp = make_data_table({"value"}, {{1}, {2}, {3}}, LoggerTime::of(2026, 3, 1), 60);
    host.trend = &ramp;
    trend.drawtrend();
    // The readings 1 to 3 span the scale exactly: the lowest would have a height of 0 and is
    // hidden, the highest gets the full 100.
    EXPECT_TRUE(trend.bar(1)->isHidden());
    EXPECT_EQ(trend.bar(3)->height(), 100);
}

TEST(GraphButton, TogglesAndCallsItsHolder) {
    std::vector<std::pair<int, bool>> marks;
    int updates = 0;
    GraphButton button([&](int channel, bool draw) { marks.push_back({channel, draw}); }, [&] { ++updates; });
    // Channel and text are plain fields; Refresh() carries the text to the label and trims its
    // blanks.
    button.channel = 4;
    button.textline1 = " P1:PNT ";
    button.Refresh();
    button.show();
    EXPECT_EQ(child<QLabel>(button, "textline1").text(), "P1:PNT");
    // A click on a label and one on the button itself each toggle once, so the holder gets true
    // and then false for channel 4, with one update after each.
    click(child<QLabel>(button, "textline2"));
    click(button);
    EXPECT_EQ(marks, (std::vector<std::pair<int, bool>>{{4, true}, {4, false}}));
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(button.is_sunken());
}

TEST(ReportDialog, HidesItselfWhateverIsChosen) {
    ReportDialog panel({"Ch1"});
    panel.show();
    click(panel, "Landscape");
    click(panel, "Command1");
    EXPECT_FALSE(panel.isVisible());

    const std::vector<QStringList> channels{{"No Alarm", " "}, {"Level", "m"}};
    // The row takes the channel list by address. Each entry becomes one line of the combo box with
    // two columns, name and unit, and that includes the "No Alarm" entry.
    AlarmRow row(&channels);
    EXPECT_EQ(child<QComboBox>(row, "Combo1").count(), 2);
    EXPECT_EQ(child<QComboBox>(row, "Combo1").model()->columnCount(), 2);
}

} // namespace
} // namespace varo::older
