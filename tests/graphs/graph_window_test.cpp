/*
 * Drives a graph window with clicks, mouse events and typed text, then checks the labels, the
 * drawn outputs, the stored options and the printed PDF. The bench loads sample rows into one
 * dataset view, and that view's filter is shared state: a zoom in the graph sets it, and a values
 * window opened meanwhile lists rows by it. Tests load the data before opening a graph, and
 * register the handler for a modal dialog before the click that opens it.
 */
#include "graphs/openers.h"
#include "graphs/print_graph.h"
#include "printing/current_printer.h"
#include "support/noisy_rows.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/widgets.h"
#include "support/workbench.h"
#include "widgets/input_boxes.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QTableView>
#include <QTemporaryDir>

namespace varo {
namespace {

// The time of the bench's first sample, from which the expected ranges are measured. The labels
// write the day before the month, so it shows as 01/03/2026.
const LoggerTime day1 = LoggerTime::of(2026, 3, 1);

// The tests rely on the samples being one minute apart: the default 1000 samples span 999 minutes.
struct GraphWindowBench : Workbench {
    explicit GraphWindowBench(int outputs = 4, int samples = 1000) { show_outputs(tables->view, outputs, samples); }

    // Opens the graph without a parent window. Tests that expect a refusal, or that need a parent,
    // call open_graph themselves, because a null result here abandons the test.
    DrawGraph& open() {
        DrawGraph* window = open_graph(tables->view, tables->options, tables->lookups, printer, prompter, nullptr);
        if (!window)
            abandon_test("the graph did not open");
        return *window;
    }

    // Workbench, as the base, is constructed first and destroyed last, so the prompter exists for
    // the printer's whole life.
    CurrentPrinter printer{prompter};
};

// The number is appended to a name that already ends in 2, so output 12 is "graph_button_212". The
// output must have an entry, since findChild gives null for an unknown name. Entries scrolled out
// of the legend are still found.
GraphButton2& entry(const DrawGraph& window, int output) {
    return *window.findChild<GraphButton2*>("graph_button_2" + QString::number(output));
}

QString label(const QWidget& window, const QString& name) {
    return child<QLabel>(window, name).text();
}

/// Sends what a real mouse sends, with the buttons held during a move.
void mouse(QWidget& widget, QEvent::Type type, double x, Qt::MouseButton button, Qt::MouseButtons held) {
    const QPointF at(x, widget.height() / 2.0);
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, {});
    // sendEvent delivers the event before it returns; processEvents then handles what the widget
    // posted in response, so a caller can check the result at once.
    QApplication::sendEvent(&widget, &event);
    QApplication::processEvents();
}

std::vector<int> visible_entries(const DrawGraph& window, int outputs) {
    std::vector<int> visible;
    // Outputs count from 1. isVisibleTo asks about the entry relative to the window, so the answer
    // does not depend on the window itself being on screen.
    for (int output = 1; output <= outputs; ++output)
        if (entry(window, output).isVisibleTo(&window))
            visible.push_back(output);
    return visible;
}

TEST(GraphWindow, OpensWithTenEntriesAndNoLine) {
    GraphWindowBench bench(12);
    DrawGraph& window = bench.open();
    EXPECT_EQ(window.windowTitle(), "Varo2 Graph");
    EXPECT_EQ(visible_entries(window, 12), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_TRUE(child(window, "legend_up").isVisibleTo(&window));
    EXPECT_EQ(label(window, "max_label"), "");
    EXPECT_EQ(label(window, "readout_line"), "Pointer at");
    EXPECT_EQ(label(window, "from_label"), "01/03/2026 00:00:00");
    EXPECT_FALSE(window.graph().last_draw().graph[1]);

    // Ten of 12 entries fit, so the first can be at most 12 - 10 + 1 = 3. The third press checks
    // that scrolling stops there, and the four presses back that it stops at 1.
    click(window, "v");
    click(window, "v");
    click(window, "v");
    EXPECT_EQ(visible_entries(window, 12), (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (int press = 0; press < 4; ++press)
        click(window, "^");
    EXPECT_EQ(visible_entries(window, 12).front(), 1);
    window.close();

    // Ten outputs fill the legend exactly, so there is nothing to scroll and the arrow is hidden.
    GraphWindowBench ten(10);
    DrawGraph& narrow = ten.open();
    EXPECT_FALSE(child(narrow, "legend_up").isVisibleTo(&narrow));
    narrow.close();
}

TEST(GraphWindow, TheNameAndTheReadoutSwitchAnOutputAsTheSwatchDoes) {
    GraphWindowBench bench(12);
    DrawGraph& window = bench.open();
    window.scroll_legend(2);
    click(child(entry(window, 12), "chname"));
    EXPECT_TRUE(window.graph().shown(12));
    EXPECT_EQ(entry(window, 12).swatch()->colour(), QColor(0, 0, 255));
    EXPECT_NE(label(window, "max_label"), "");
    click(child(entry(window, 12), "readout"));
    EXPECT_FALSE(window.graph().shown(12));
    EXPECT_TRUE(entry(window, 12).swatch()->is_grey());
    EXPECT_EQ(label(window, "max_label"), "");
    window.close();
}

TEST(GraphWindow, TheMouseZoomsAndFiltersTheDatasetUntilTheWindowCloses) {
    GraphWindowBench bench;
    DrawGraph& window = bench.open();
    click(*entry(window, 1).swatch());
    PlotArea& plot = window.plot();
    const double width = plot.width();
    mouse(plot, QEvent::MouseButtonPress, width / 2, Qt::LeftButton, Qt::LeftButton);
    mouse(plot, QEvent::MouseMove, width / 4, Qt::NoButton, Qt::LeftButton);
    mouse(plot, QEvent::MouseMove, width * 3 / 4, Qt::NoButton, Qt::LeftButton);
    // The second number is the box's width, not its right edge: from 1/4 to 3/4 of the plot is
    // 1/2. The drag began at 1/2 and went left to 1/4 before turning right.
    EXPECT_EQ(plot.zoom_box(), std::pair(width / 4, width / 2)) << "the left edge stays where it went furthest";
    EXPECT_THAT(label(window, "readout_line"), HasText("Zoom from "));
    mouse(plot, QEvent::MouseButtonRelease, width * 3 / 4, Qt::LeftButton, Qt::NoButton);

    const auto range = bench.tables->view.filter();
    ASSERT_TRUE(range);
    // A quarter of 999 minutes is 249.75 and three quarters 749.25; the tolerance of two minutes
    // covers these and the rounding to pixels.
    EXPECT_NEAR(static_cast<double>(range->from - day1) / 60, 250, 2);
    EXPECT_NEAR(static_cast<double>(range->to - day1) / 60, 750, 2);
    EXPECT_TRUE(child(window, "pan_end").isVisibleTo(&window));
    EXPECT_EQ(label(window, "from_label"), DateStyle{}.date_time_text(range->from));

    // A window opened meanwhile sees the graph's range only.
    ValuesView* values =
        open_values_view(bench.tables->view, bench.tables->lookups, {}, bench.prompter, nullptr, false);
    const auto minute = [](LoggerTime time) { return static_cast<double>(time - day1) / 60; };
    // Counts the whole minutes within the range, both ends included: 249.75 to 749.25 would give
    // 749 - 250 + 1 = 500 rows.
    EXPECT_EQ(values->model().rowCount(), std::floor(minute(range->to)) - std::ceil(minute(range->from)) + 1);
    values->close();

    mouse(plot, QEvent::MouseMove, 1, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(label(window, "readout_line"), "Pointer at " + DateStyle{}.date_time_text(range->from));
    // Output 2 was never switched on, yet its readout follows the pointer.
    EXPECT_THAT(child<QLabel>(entry(window, 2), "readout").text(), HasText(" u2"));

    mouse(plot, QEvent::MouseButtonPress, 10, Qt::RightButton, Qt::RightButton);
    mouse(plot, QEvent::MouseButtonRelease, 10, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(bench.tables->view.filter(), std::nullopt);
    EXPECT_FALSE(child(window, "pan_end").isVisibleTo(&window));
    window.close();
}

TEST(GraphWindow, ClosingTakesAwayTheZoomAndABlockRange) {
    GraphWindowBench bench;
    // The view already has a range of 600 minutes when the graph opens. Closing must leave no
    // filter at all, rather than put this range back.
    bench.tables->view.set_filter(TimeRange{day1, day1 + 600 * 60});
    DrawGraph& window = bench.open();
    window.apply_range({day1 + 60, day1 + 120}, true);
    close_as_user(window);
    EXPECT_EQ(bench.tables->view.filter(), std::nullopt);
}

TEST(GraphWindow, ManualLimitsStartFromTheAutoScaleAndEqualOnesAreWidened) {
    GraphWindowBench bench;
    DrawGraph& window = bench.open();
    click(*entry(window, 1).swatch());
    // Must be in place before the click, which does not return until the modal dialog has closed.
    const auto user = WhenModal::opens<GraphManual>([](GraphManual& dialog) {
        EXPECT_EQ(child<NumberBox>(dialog, "graph_max").value(), 999.1);
        type_into(child(dialog, "graph_max"), "10");
        type_into(child(dialog, "graph_min"), "10");
        click(dialog, "Set New Graph Max and Min");
    });
    click(window, "Manual Scale");
    // Limits of 10 and 10 would leave a scale of no height; they come out as 9 and 11. The labels
    // are padded to seven characters.
    EXPECT_EQ(label(window, "max_label"), "   11.0");
    EXPECT_EQ(label(window, "min_label"), "    9.0");
    window.close();
}

TEST(GraphWindow, PrintsTheOutputsShownWhenItsDialogOpened) {
    GraphWindowBench bench;
    QTemporaryDir folder;
    const QString pdf = folder.filePath("graph.pdf");
    bench.printer.choose_pdf_file(pdf);
    DrawGraph& window = bench.open();
    click(*entry(window, 3).swatch());
    click(window, "Preview / Print");
    auto& dialog = shown_window<PrintGraph>();
    // Switched on after the dialog opened, so output 2 must be absent from the PDF although the
    // graph now shows it.
    click(*entry(window, 2).swatch());
    type_into(child(dialog, "heading"), "Night run");
    click(dialog, "Print Colour");
    EXPECT_TRUE(child(dialog, "select_printer").isVisibleTo(&dialog));
    // The trailing space is part of this button's caption and tells it from the graph window's own
    // button.
    click(dialog, "Preview / Print ");
    settle();
    EXPECT_EQ(find_window<PrintGraph>(), nullptr);
    EXPECT_EQ(bench.tables->options.get().graphhead, "Night run");
    const QString text = QString::fromUtf8(output_of("pdftotext", {"-raw", pdf, "-"}));
    EXPECT_THAT(text, HasText("Night run"));
    EXPECT_THAT(text, HasText("Chan 3 PNT u3"));
    EXPECT_THAT(text, testing::Not(HasText("Chan 2 PNT")));
    window.close();
}

TEST(GraphWindow, ThePrintDialogsCloseBoxPrintsNothingButKeepsTheHeading) {
    GraphWindowBench bench;
    QTemporaryDir folder;
    bench.printer.choose_pdf_file(folder.filePath("graph.pdf"));
    DrawGraph& window = bench.open();
    click(window, "Preview / Print");
    auto& dialog = shown_window<PrintGraph>();
    type_into(child(dialog, "heading"), "Kept");
    click(child(dialog, "dataset_info"));
    close_as_user(dialog);
    EXPECT_EQ(bench.tables->options.get().graphhead, "Kept");
    EXPECT_EQ(bench.tables->options.get().gphloginfo, 0);
    EXPECT_FALSE(QFile::exists(folder.filePath("graph.pdf")));
    window.close();
}

TEST(GraphWindow, ThePrintDialogOutlivesTheGraphAndKeepsItsSizeForALongPrinterName) {
    GraphWindowBench bench;
    QTemporaryDir folder;
    // Declared after the bench, so it is destroyed first, while the tables and the printer still
    // exist.
    QWidget main_window;
    main_window.show();
    DrawGraph& window = *open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, bench.printer,
                                    bench.prompter, &main_window);
    click(*entry(window, 3).swatch());
    click(window, "Preview / Print");
    auto& dialog = shown_window<PrintGraph>();
    // Becomes null once the dialog is deleted, so it can be tested when the plain reference may no
    // longer be used.
    const QPointer<PrintGraph> alive(&dialog);
    window.close();
    settle();
    ASSERT_TRUE(alive && dialog.isVisible()) << "the dialog closed with the graph";

    click(dialog, "Print Colour");
    settle();
    // Measured after the colour choice has settled, so that only the long printer name could
    // change the size.
    const QSize before = dialog.size();
    const QString pdf = folder.filePath(QString("a very long name for the printed graph of the north reservoir site, "
                                                "upper pressure zone, main line and the night run of the pump.pdf"));
    bench.printer.choose_pdf_file(pdf);
    {
        const auto user = WhenModal::opens<QPrintDialog>([](QPrintDialog& chooser) { chooser.accept(); });
        click(dialog, "Select Printer");
    }
    settle();
    EXPECT_EQ(dialog.size(), before);
    EXPECT_EQ(child<QLabel>(dialog, "printer_name").toolTip(), pdf);
    click(dialog, "Preview / Print ");
    settle();
    EXPECT_TRUE(alive.isNull());
    EXPECT_THAT(QString::fromUtf8(output_of("pdftotext", {"-raw", pdf, "-"})), HasText("Chan 3 PNT u3"));

    // It still closes with the main window.
    click(*open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, bench.printer, bench.prompter,
                      &main_window),
          "Preview / Print");
    // Without this check the last one would pass even if no dialog had opened.
    ASSERT_NE(find_window<PrintGraph>(), nullptr);
    main_window.close();
    settle();
    EXPECT_EQ(find_window<PrintGraph>(), nullptr);
}

TEST(GraphWindow, TheButtonsRefuseTooLittleData) {
    GraphWindowBench bench(1, 5);
    EXPECT_EQ(open_graph(bench.tables->view, bench.tables->options, bench.tables->lookups, bench.printer,
                         bench.prompter, nullptr),
              nullptr);
    EXPECT_EQ(bench.prompter.last().text, "Insufficient Data to Graph");
    EXPECT_EQ(bench.prompter.last().title, "Can't Graph");

    bench.tables->view.show(logger_with_outputs(1), std::make_shared<Dataset>());
    EXPECT_EQ(open_values_view(bench.tables->view, bench.tables->lookups, {}, bench.prompter, nullptr, false), nullptr);
    EXPECT_EQ(bench.prompter.last().text, "This dataset is Empty\nThere is no data to view");
    // The last argument decides: with true, the same empty dataset opens instead of being refused.
    ValuesView* opened = open_values_view(bench.tables->view, bench.tables->lookups, {}, bench.prompter, nullptr, true);
    ASSERT_NE(opened, nullptr);
    opened->close();
}

} // namespace
} // namespace varo
