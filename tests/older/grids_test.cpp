/*
 * Builds a ten-row logger table in memory and runs the statistics, grids, popup menus and window
 * capture of the older views on it. GridBench owns the table and a DataViewHost that points at it.
 * The views read their channels, units and block limits from that host, and several tests change
 * the host between two steps to see whether a view follows. The expected numbers are worked out by
 * hand from the bench's readings. Tests that depend on focus, activation or painting show real
 * widgets first, so they need a window system that can grant these.
 */
#include "older/views/data_grids.h"
#include "older/views/graph_object.h"
#include "older/views/popup_menus.h"
#include "older/views/window_capture.h"
#include "records/options.h"
#include "support/fake_prompter.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "widgets/help_viewer.h"

#include <QHeaderView>
#include <QMenu>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace varo::older {
namespace {

/// One channel of ten rows, two without data; probe 1 may be summed, probe 2 not.
struct GridBench {
    // Channel 1 holds the readings themselves. Channel 2 holds 1 wherever channel 1 has a reading,
    // so both lack data in rows 3 and 8. The flag switches the host to the other kind of dataset,
    // which changes field names and headings.
    explicit GridBench(bool is_dds = false) {
        const std::vector<double> values{10, 20, no_reading, 30, 40, 50, 60, no_reading, 70, 80};
        std::vector<std::vector<double>> rows;
        for (double value : values)
            rows.push_back({value, value == no_reading ? no_reading : 1});
        table = std::make_unique<DataTable>(make_data_table({"ch1", "ch2"}, rows, LoggerTime::of(2026, 3, 1), 60));
        // The host gets a plain pointer while the bench keeps ownership, so a test that replaces
        // the table must set this again.
        host.data = table.get();
        host.filename = "trip1";
        host.folder = QDir(folder.path());
        host.is_dds = is_dds;
        host.numberofchannels = 2;
        host.fieldnumber = {3, 4};
        host.probes = {1, 2};
        host.decimalplace = {1, 2};
        // The trailing blank is deliberate test data: the value grid keeps it in the cell's text,
        // while the statistics print their units without it.
        host.units = {"bar ", "m"};
        host.long_names = {"Pressure", "Level"};
        host.readingtype = {"PNT", "AVG"};
        lookups.probes = {{.idnumber = 1, .quantity = "pressure", .allowsum = true},
                          {.idnumber = 2, .quantity = "level"}};
        // Each entry gives the upper limit before the lower one: pressure is inside from 0 to 50,
        // level from 2 to 100.
        lookups.quantities = {{"pressure", 50, 0}, {"level", 100, 2}};
    }

    // Looks up one statistic by its exact label, leading blanks included, for channel k counted
    // from 1. A missing row gives "(no row)", which keeps it apart from a row whose cell is empty;
    // a k beyond the cells also gives an empty string.
    QString cell(const std::vector<std::pair<QString, QStringList>>& rows, const QString& type, int k) const {
        for (const auto& [name, cells] : rows)
            if (name == type)
                return cells.value(k - 1);
        return "(no row)";
    }

    QTemporaryDir folder;
    std::unique_ptr<DataTable> table;
    DataViewHost host;
    OlderLookups lookups;
    FakePrompter prompter;
};

// Channel 1 has eight readings that add up to 360, so the mean is 360 / 8 = 45. Above the limit of
// 50 lie 60, 70 and 80; the reading of exactly 50 does not count. Percentages are taken of all ten
// rows, so 3 above is 30%, and the two rows without data fall among the 7 inside. In channel 2 the
// eight readings of 1 lie below the lower limit of 2.
TEST(Statistics, CountsLimitsAndLeavesRowsWithoutDataInside) {
    GridBench bench;
    const auto rows = statistics_rows(bench.host, bench.lookups, true);
    ASSERT_EQ(rows.size(), 23);
    EXPECT_EQ(rows[8].first, "    Samples Above");
    EXPECT_EQ(bench.cell(rows, "Mean", 1), "45.00 bar");
    EXPECT_EQ(bench.cell(rows, "Range", 1), "70.0 bar");
    EXPECT_EQ(bench.cell(rows, "    Samples Above", 1), "3 Samples");
    EXPECT_EQ(bench.cell(rows, "    Percent Above", 1), "30%");
    EXPECT_EQ(bench.cell(rows, "    Samples Inside", 1), "7 Samples");
    EXPECT_EQ(bench.cell(rows, "    Percent Inside", 1), "70%");
    EXPECT_EQ(bench.cell(rows, "Total", 1), "360.0 bar");
    EXPECT_EQ(bench.cell(rows, "Total", 2), "") << "its values may not be added up";
    EXPECT_EQ(bench.cell(rows, "    Samples Below", 2), "8 Samples");
    EXPECT_EQ(bench.cell(rows, "Upper Limit", 2), "100.00 m");
}

// Both ends of the block belong to it: rows 4 to 7 hold 30, 40, 50 and 60, which gives four
// readings, a mean of 180 / 4 = 45 and one value above 50.
TEST(Statistics, CountsOnlyTheSelectedBlock) {
    GridBench bench;
    bench.host.viewblockstartnum = 4;
    bench.host.viewblockendnum = 7;
    const ChannelStatistics stats = channel_statistics(bench.host, bench.lookups, 1, false);
    EXPECT_EQ(stats.N, 4);
    EXPECT_EQ(stats.mean, 45);
    EXPECT_EQ(stats.above, 1);
}

TEST(StatsGrid, WritesItsResultTableAndKeepsItsLayoutOnUpdate) {
    for (bool is_dds : {false, true}) {
        GridBench bench(is_dds);
        // Leaves the table on a row other than the first, so that an update which walks the rows
        // without going back to where it was fails the recno check.
        bench.table->go(5);
        StatsGrid grid(bench.host, bench.lookups, bench.prompter);
        grid.update();
        // The second update must find the grid and the result table already there and leave rows,
        // headings and widths as the first one made them.
        grid.update();
        EXPECT_EQ(bench.table->recno(), 5);
        const dbf::Table result = dbf::Table::load(grid.result_path());
        EXPECT_EQ(result.row_count(), 23);
        EXPECT_EQ(result.structure().fields().front().name, is_dds ? "s1" : "ch1");
        EXPECT_EQ(result.structure().fields().back().name, "type");
        QAbstractItemModel& model = *grid.grid().model();
        EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Statistics");
        // The reading type joins the heading in one kind of dataset and is left out in the other,
        // yet the grey heading of a PNT channel is expected in both.
        EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), is_dds ? "Pressure" : "Pressure:PNT");
        EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(230, 230, 230));
        EXPECT_FALSE(model.headerData(2, Qt::Horizontal, Qt::BackgroundRole).isValid()) << "AVG is no reading type";
        EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Mean");
        EXPECT_EQ(grid.grid().columnWidth(0), 200);
        EXPECT_EQ(bench.host.waitwindowmesg, "Clear");
    }
}

TEST(StatsGrid, ShowsABlockWhiteOnTeal) {
    GridBench bench;
    StatsGrid grid(bench.host, bench.lookups, bench.prompter);
    grid.update();
    QAbstractItemModel& model = *grid.grid().model();
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    // No update follows this change: the model has to work out its colours from the host each time
    // it is asked, not keep them from the last update.
    bench.host.viewblockstartnum = 2;
    bench.host.viewblockendnum = 4;
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 128));
}

TEST(ValueGrid, ShowsReadingsInTheirFieldAndGreysMissingOnes) {
    GridBench bench;
    bench.host.viewblockstartnum = 3;
    bench.host.viewblockendnum = 4;
    ValueGrid grid(bench.host, bench.prompter);
    grid.update();
    QAbstractItemModel& model = *grid.grid().model();
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Date and Time");
    // The number is padded on the left to twenty characters, then come a blank and the units just
    // as the host holds them. The delegate shows a shorter text, so the model's text and the
    // painted one differ.
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QString("10.0").rightJustified(20) + " bar ");
    // Row 3 lies in the block and has no reading. Silver wins over teal in the channel's cell,
    // while the sample column of the same row stays teal.
    EXPECT_EQ(model.data(model.index(2, 2), Qt::BackgroundRole).value<QColor>(), QColor(192, 192, 192));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(0, 128, 128));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    // The columns are fixed by the first update: sample, date and time, and two channels. Taking a
    // channel from the host afterwards must not remove one from a grid that is already set up.
    bench.host.numberofchannels = 1;
    grid.update();
    EXPECT_EQ(model.columnCount(), 4) << "a second update changes nothing";
}

TEST(ValueGrid, AMissingReadingIsAnEmptySilverCellInTheCurrentRowToo) {
    // Row 3 has no reading; rows 3 and 4 are the view block.
    for (const bool in_block : {false, true}) {
        GridBench bench;
        if (in_block) {
            bench.host.viewblockstartnum = 3;
            bench.host.viewblockendnum = 4;
        }
        ValueGrid grid(bench.host, bench.prompter);
        grid.resize(600, 300);
        grid.show();
        grid.update();
        activate(grid);
        QTableView& view = grid.grid();
        view.setFocus();
        ASSERT_TRUE(view.hasFocus()) << "the current cell is marked only in a grid that has the focus";
        // The cell in row 3 is painted once while row 1 is current and once while it is the
        // current cell itself, where a focus frame or highlight could cover the silver.
        for (const int current : {0, 2}) {
            view.setCurrentIndex(view.model()->index(current, 2));
            const QImage image = view.viewport()->grab().toImage();
            // One pixel is left off on each side to keep the cell's edges out of the comparison.
            // What remains must be a single colour, which also proves that no text or marker is
            // drawn in it.
            const QRect cell = view.visualRect(view.model()->index(2, 2)).adjusted(1, 1, -1, -1);
            QSet<QRgb> colours;
            // The rectangle is in widget coordinates but the picture is in device pixels. Each
            // point is therefore scaled by the picture's ratio, or a high-density screen would
            // have other cells sampled.
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    colours += image.pixel(image.devicePixelRatio() * QPoint(x, y));
            EXPECT_EQ(colours, QSet<QRgb>{QColor(192, 192, 192).rgb()})
                << (in_block ? "in the block, " : "") << "current row " << current + 1;
        }
        // The current row's other cells show that it is current.
        const QImage image = view.viewport()->grab().toImage();
        const QRect other = view.visualRect(view.model()->index(2, 3));
        EXPECT_NE(image.pixel(image.devicePixelRatio() * (other.topLeft() + QPoint(2, 2))), QColor(Qt::white).rgb());
    }
}

TEST(ValueGrid, OpensOnTheTablesRowWholeRowHighlightedAndKeepsItsHeadingsWhenARowIsChosen) {
    GridBench bench;
    ValueGrid grid(bench.host, bench.prompter);
    grid.resize(600, 300);
    grid.show();
    grid.update();
    QTableView& view = grid.grid();
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_TRUE(view.selectionModel()->isRowSelected(0));
    // The headings look the same with a row chosen as without one, and each fits its column.
    QHeaderView& headings = *view.horizontalHeader();
    // Qt can draw the headings of selected columns in bold, and selecting a whole row touches each
    // column. Comparing pictures catches that, where comparing the heading texts would not.
    const QImage chosen = headings.grab().toImage();
    view.clearSelection();
    EXPECT_TRUE(headings.grab().toImage() == chosen) << "a chosen row changes the headings";
    for (int column = 0; column < view.model()->columnCount(); ++column)
        EXPECT_LE(headings.sectionSizeHint(column), headings.sectionSize(column)) << column;
}

TEST(ValueGrid, ShowsEachNumberAndItsUnitsOnOneLine) {
    GridBench bench;
    // Assigning the new table destroys the old one, so host.data must be set again before a grid
    // is built on the host.
    bench.table = std::make_unique<DataTable>(
        make_data_table({"ch1", "ch2"}, {{12345.678, 1}, {-98765.4321, 2}}, LoggerTime::of(2026, 3, 1), 60));
    bench.host.data = bench.table.get();
    bench.host.decimalplace = {3, 4};
    bench.host.units = {"m3/h", "mH2O  "};
    ValueGrid grid(bench.host, bench.prompter);
    grid.resize(800, 300);
    grid.show();
    grid.update();
    QTableView& view = grid.grid();
    EXPECT_FALSE(view.wordWrap());
    // Each channel rounds to its own number of decimals: with three, -98765.4321 becomes
    // -98765.432, and with four, 2 becomes 2.0000. The expected texts have no padding in front and
    // no blanks behind the units, although "mH2O  " is stored with two.
    const std::pair<QModelIndex, QString> cells[] = {{view.model()->index(0, 2), "12345.678 m3/h"},
                                                     {view.model()->index(1, 2), "-98765.432 m3/h"},
                                                     {view.model()->index(1, 3), "2.0000 mH2O"}};
    for (const auto& [index, shown] : cells) {
        auto* cell = qobject_cast<QStyledItemDelegate*>(view.itemDelegateForIndex(index));
        ASSERT_NE(cell, nullptr);
        // The delegate receives the model's padded text and returns what is painted. The width
        // check below relies on that shorter text, with 120 pixels as the least a channel column
        // may have.
        EXPECT_EQ(cell->displayText(index.data(), {}), shown);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        EXPECT_LE(cell->sizeHint(option, index).width(), view.columnWidth(index.column())) << shown;
        EXPECT_GE(view.columnWidth(index.column()), 120);
    }
}

TEST(ValueGrid, MovesTheTableOnAtEachKeyInTheSampleColumn) {
    GridBench bench;
    ValueGrid grid(bench.host, bench.prompter);
    grid.show();
    grid.update();
    grid.grid().setCurrentIndex(grid.grid().model()->index(0, 0));
    // Shift and 2 in the sample column ends the block at row 1, rings the bell once and then moves
    // the table from row 1 to row 2.
    QTest::keyClick(&grid.grid(), Qt::Key_2, Qt::ShiftModifier);
    EXPECT_EQ(bench.prompter.bells, 1);
    EXPECT_EQ(bench.host.ViewBlockEnd, 1);
    EXPECT_EQ(bench.table->recno(), 2);
    // A plain letter also moves the table on, but from row 10 there is nowhere to go, so the
    // record number has to stay within the table.
    bench.table->go(10);
    QTest::keyClick(&grid.grid(), Qt::Key_A);
    EXPECT_EQ(bench.table->recno(), 10) << "not past the last row";
}

TEST(OlderViews, F1OpensTheHelpOfTheViewBeforeThatOfItsWindow) {
    GridBench bench;
    // Declared after the bench, the window goes first and takes its child views with it, while the
    // host they refer to still exists.
    QWidget window;
    int window_help = 0;
    // Gives the window a rival shortcut for the help key. Its count must stay at 0: a view that
    // fails to claim the key would let this one fire.
    auto* window_key = new QShortcut(QKeySequence::HelpContents, &window);
    QObject::connect(window_key, &QShortcut::activated, [&] { ++window_help; });
    auto* column = new QVBoxLayout(&window);
    auto* stats = new StatsGrid(bench.host, bench.lookups, bench.prompter);
    auto* values = new ValueGrid(bench.host, bench.prompter);
    auto* graph = new GraphObject(bench.host, GraphSettings::of(Options{}), bench.prompter);
    for (QWidget* view : {static_cast<QWidget*>(stats), static_cast<QWidget*>(values), static_cast<QWidget*>(graph)})
        column->addWidget(view);
    window.resize(900, 1000);
    window.show();
    stats->update();
    values->update();
    graph->setup();
    activate(window);

    const std::pair<QWidget*, const char*> views[] = {
        {&stats->grid(), "/200.html"}, {&values->grid(), "/203.html"}, {graph, "/206.html"}};
    for (const auto& [focus, page] : views) {
        // Focus decides which page opens: the grid inside each of the first two views takes it,
        // while the graph takes it itself.
        focus->setFocus();
        press_key(*focus, Qt::Key_F1);
        auto& help = shown_window<HelpViewer>();
        EXPECT_TRUE(child<QTextBrowser>(help, "page").source().toString().endsWith(page)) << page;
        close_as_user(help);
        settle();
    }
    EXPECT_EQ(window_help, 0);
}

// Flattens the bars to their prompts, with "-" for a separator, so that a whole menu section can
// be compared at once, order included.
QStringList prompts(const std::vector<MenuBar>& bars) {
    QStringList result;
    for (const MenuBar& bar : bars)
        result << (bar.is_separator() ? "-" : bar.prompt);
    return result;
}

TEST(PopupMenus, GiveTheirCommandsAndLayouts) {
    GridBench bench;
    OlderShared shared;
    std::vector<int> layouts;
    QStringList calls;
    bench.host.selectview = [&](int layout) { layouts.push_back(layout); };
    bench.host.ViewClearBlock = [&] { calls << "clear"; };
    PopupHost host{&bench.host, shared};
    const auto graph = graph_popup_bars(host);
    EXPECT_EQ(graph[5].prompt, "Pecentage Scale");
    EXPECT_EQ(prompts(graph).mid(13, 3),
              (QStringList{"Values and Statistics", "Graph and Values", "Graph and Statistics"}));
    // The layout numbers do not follow the order of the bars: 13, 14 and 15 ask for layouts 4, 6
    // and 5.
    for (int bar : {13, 14, 15})
        graph[bar].action();
    EXPECT_EQ(layouts, (std::vector<int>{4, 6, 5}));
    EXPECT_EQ(prompts(graph[17].submenu),
              (QStringList{"Pan to Start <<<", "Pan Left Full Screen <<", "Pan Left 1/2 Screen <", "-",
                           "Pan Right 1/2 Screen >", "Pan Right Full Screen >>", "Pan to End >>>"}));
    // This command and the one from the view menu below run without a graph in the host. Together
    // they may call ViewClearBlock just once.
    graph[1].action();
    EXPECT_EQ(prompts(stat_popup_bars(host)).size(), 7);
    view_popup_bars(host)[2].action();
    EXPECT_EQ(calls, QStringList{"clear"});

    // Menus can be built with no active view. Their commands must then do nothing rather than
    // follow the null host, and bars that carry no action are passed over.
    PopupHost without{nullptr, shared};
    for (const MenuBar& bar : view_popup_bars(without))
        if (bar.action)
            bar.action();

    // Separators are actions too in a QMenu, and a bar with a submenu adds one action, not one for
    // each entry below it.
    const std::unique_ptr<QMenu> menu = make_shortcut_menu(graph);
    EXPECT_EQ(menu->actions().size(), 18);
    EXPECT_TRUE(menu->actions()[4]->isSeparator());
}

TEST(PopupMenus, SendTheGraphCommandsToTheActiveGraph) {
    GridBench bench;
    OlderShared shared;
    FakePrompter prompter;
    bench.host.firstsamplenum = 1;
    bench.host.lastsamplenum = bench.host.totalsamples = 10;
    bench.host.viewblockendrec = 10;
    GraphObject graph(bench.host, {}, prompter);
    graph.setup();
    graph.makelegend();
    // The menu commands find the graph through this pointer, so it is set before any of them runs.
    // Panning to the end then leaves a block in the host, and the first bar takes it away again.
    bench.host.graph_object1 = &graph;
    PopupHost host{&bench.host, shared};
    graph_popup_bars(host)[17].submenu[6].action();
    EXPECT_TRUE(bench.host.has_block());
    graph_popup_bars(host)[0].action();
    EXPECT_FALSE(bench.host.has_block());
}

TEST(PopupMenus, GoToTheSampleOfTheActiveTable) {
    GridBench bench;
    OlderShared shared;
    PopupHost host{&bench.host, shared};
    // Has to be in place before the command runs, because the modal dialog holds up the call to
    // action() until it is closed.
    const WhenModal go = WhenModal::opens<QDialog>([](QDialog& dialog) {
        type_into(child<QWidget>(dialog, "spinner"), "7");
        click(dialog, "OK");
    });
    view_popup_bars(host)[4].action();
    EXPECT_EQ(bench.table->recno(), 7);
    EXPECT_FALSE(shared.hidegotomenu);
}

TEST(WindowCapture, SavesThreePicturesOfTheWholeWindow) {
    QTemporaryDir folder;
    QWidget window;
    window.setWindowTitle("PREP_GRAPH");
    window.resize(220, 140);
    // Moves part of the window beyond the screen's corner, where a plain copy of the screen would
    // lose it. The picture must still have the full size of the frame, title bar included.
    window.move(-30, -20);
    window.show();
    settle();
    const QImage picture = capture_window("PREP_GRAPH");
    EXPECT_EQ(picture.size(), window.frameGeometry().size());
    // The second run finds the three files of the first and must write over them, so the folder
    // still holds three at the end.
    for (int run = 0; run < 2; ++run) {
        form2jpg(QDir(folder.path()));
        for (const char* name : {"graph.jpg", "graph.gif", "graph.tif"}) {
            QImage saved(QDir(folder.path()).filePath(name));
            EXPECT_EQ(saved.size(), picture.size()) << name;
        }
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 3);
    // A suffix that names no picture format is reported by the return value, without an exception.
    EXPECT_FALSE(save_picture(picture, QDir(folder.path()).filePath("graph.xyz")));
    window.hide();
    // With the window hidden this call has no result to check; it just has to return.
    form2jpg(QDir(folder.path()));
}

} // namespace
} // namespace varo::older
