/*
 * Checks the graph page as it comes out, not just the data behind it. A PageBench fills the tables
 * with samples, draws a Graph on a snapshot of them and writes the page to a PDF, whose words
 * pdftotext reads back; that program has to be installed where the tests run. What words can't
 * show is checked on the points of a line or on the pixels of a painted image.
 */
#include "graphs/graph_page.h"
#include "graphs/plot_lines.h"
#include "graphs/print_graph.h"
#include "printing/page_output.h"
#include "support/noisy_rows.h"
#include "support/outside.h"
#include "support/printers.h"
#include "support/workbench.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace varo {
namespace {

const LoggerTime day1 = LoggerTime::of(2026, 3, 1);

// The graph is built on a snapshot of the view, so a test that puts other rows into the view has
// to build a new graph as well.
struct PageBench : Workbench {
    explicit PageBench(int outputs = 4, int samples = 600) {
        show_outputs(tables->view, outputs, samples);
        graph = std::make_shared<Graph>(std::make_shared<GraphData>(tables->view.snapshot()), std::nullopt);
    }

    // Adds outputs to those already shown and hides none. The draw comes last so that it uses the
    // new flags and mode.
    void show(std::initializer_list<int> outputs, ScaleMode mode = ScaleMode::auto_scale) {
        for (int output : outputs)
            graph->set_shown(output, true);
        graph->mode = mode;
        graph->draw();
    }

    /// The words of the page as pdftotext reads them.
    QString printed(PageStyle style) {
        // The same file is written anew on each call, so one test can print the page in both
        // styles.
        const QString pdf = temporary.filePath("graph.pdf");
        write_pdf(graph_page_document(
                      graph_page({graph, graph->shown_flags(), graph->mode}, tables->options, tables->lookups), style),
                  pdf);
        // With -raw the words come in the order in which the page draws them, so the line breaks
        // that the tests expect depend on that order.
        return QString::fromUtf8(output_of("pdftotext", {"-raw", pdf, "-"}));
    }

    std::shared_ptr<Graph> graph;
};

TEST(GraphPage, ShowsTheHeadingTheLoggerTheRangeAndTheLegend) {
    PageBench bench;
    bench.tables->options.update([](Options& options) {
        options.graphhead = "  Pump 2  ";
        // This time format gives 12-hour times, which is why midnight is expected as 12:00:00 AM.
        options.timeformat = 1;
    });
    bench.show({3});
    const QString text = bench.printed(PageStyle::print);
    EXPECT_THAT(text, HasText("Pump 2\nLogger: General Purpose Logger (30 channels) 1000001 Trip 1"));
    EXPECT_THAT(text, HasText("Start of data\n12:00:00 AM\n01/03/2026"));
    // The last of 600 samples, one a minute from midnight, lies 599 minutes on, at 09:59.
    EXPECT_THAT(text, HasText("End of data\n09:59:00 AM\n01/03/2026"));
    EXPECT_THAT(text, HasText("Time Div = 1 Hour"));
    EXPECT_THAT(text, HasText("Chan 3 PNT u3"));
    EXPECT_THAT(text, testing::Not(HasText("Chan 1 PNT")));
}

TEST(GraphPage, LeavesOutWhatIsNotThere) {
    PageBench bench;
    bench.tables->options.update([](Options& options) {
        options.graphhead = "";
        options.gphloginfo = 0;
    });
    bench.show({1});
    // The output is shown first and then hidden and drawn again, so its legend entry has to go.
    // The range of the data is printed even with no output shown.
    bench.graph->set_shown(1, false);
    bench.graph->draw();
    const QString text = bench.printed(PageStyle::print);
    EXPECT_THAT(text, testing::Not(HasText("Logger:")));
    EXPECT_THAT(text, testing::Not(HasText("Chan 1")));
    EXPECT_THAT(text, HasText("Start of data"));
}

TEST(GraphPage, OnlyThePreviewMarksThePercentageScale) {
    PageBench bench;
    bench.show({2}, ScaleMode::percentage);
    const QString preview = bench.printed(PageStyle::preview);
    EXPECT_THAT(preview, HasText("Chan 2 PNT %FS"));
    EXPECT_THAT(preview, HasText("50%"));
    const QString print = bench.printed(PageStyle::print);
    EXPECT_THAT(print, HasText("Chan 2 PNT u2"));
    // The graph is still in percentage mode here; the printed page names the output's own unit and
    // has no percent sign anywhere.
    EXPECT_THAT(print, testing::Not(HasText("%")));
}

TEST(GraphPage, ALongLegendWrapsWithinThePage) {
    PageBench bench(30);
    for (int output = 1; output <= 30; ++output)
        bench.graph->set_shown(output, true);
    bench.graph->draw();
    const QString pdf = bench.temporary.filePath("graph.pdf");
    write_pdf(graph_page_document(graph_page({bench.graph, bench.graph->shown_flags(), bench.graph->mode},
                                             bench.tables->options, bench.tables->lookups),
                                  PageStyle::print),
              pdf);
    // With -bbox each word comes with the corners of its box, in points.
    const QString layout = QString::fromUtf8(output_of("pdftotext", {"-bbox", pdf, "-"}));
    // Finds the unit of output 30, the last legend entry, and takes the right and bottom edges of
    // its box.
    const QRegularExpression word(R"re(xMax="([0-9.]+)" yMax="([0-9.]+)">u30<)re");
    const auto found = word.match(layout);
    ASSERT_TRUE(found.hasMatch()) << "the last entry is on the page";
    // An A4 page on its side measures 842 by 595 points, so a word that ends within both lies on
    // the sheet.
    EXPECT_LT(found.captured(1).toDouble(), 842);
    EXPECT_LT(found.captured(2).toDouble(), 595);
}

TEST(GraphPage, LinesBeyondTheValueRangeRunAlongItsEdges) {
    PageBench bench;
    // The limits are given as top, bottom and the difference between them. The samples begin below
    // 200 and end above 300, so the line has to be held at both edges.
    bench.graph->manual = {300, 200, 100};
    bench.show({1}, ScaleMode::manual);
    const QRectF area = graph_plot_area();
    const QPolygonF points = line_points(*bench.graph->last_draw().graph[1], area, 1, true);
    // y grows downwards, so a value below the range lies at area.bottom(), the larger number.
    EXPECT_EQ(points.front().y(), area.bottom());
    EXPECT_EQ(points.back().y(), area.top());
    for (QPointF point : points)
        EXPECT_TRUE(point.y() >= area.top() && point.y() <= area.bottom());
}

TEST(GraphPage, ASampleOnTheEdgeOfThePlotShows) {
    // Output 3, drawn in red, is lowest at its first sample and highest at its last: they lie on the plot's bottom
    // left and top right corners, on the frame.
    PageBench bench(4, 0);
    std::vector<SampleRow> rows = rows_of(sample_rows(600, 4, day1, 60));
    // Column 2 counts from zero and belongs to output 3. Automatic scaling takes its limits from
    // the lowest and highest value, which puts these two exactly on the edges.
    rows.front().ch[2] = -40;
    rows.back().ch[2] = 45;
    bench.tables->view.show(logger_with_outputs(4), std::make_shared<Dataset>(dataset_of(rows)));
    bench.graph = std::make_shared<Graph>(std::make_shared<GraphData>(bench.tables->view.snapshot()), std::nullopt);
    bench.show({3});
    // The preview at 100%, and the printed page at 300 dots to the inch.
    for (const auto& [style, scale] :
         {std::pair{PageStyle::preview, 1.0 / page_units_per_pixel}, {PageStyle::print, 300.0 / page_units_per_inch}}) {
        const Document page =
            graph_page_document(graph_page({bench.graph, bench.graph->shown_flags(), bench.graph->mode},
                                           bench.tables->options, bench.tables->lookups),
                                style);
        QImage image((QSizeF(page.page_size()) * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The painter has its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&image);
            paint_page(painter, page, 1, scale);
        }
        // The plot area is in page units and is scaled like the painted page, so that its corners
        // can be looked up as pixels.
        const QRectF area(graph_plot_area().topLeft() * scale, graph_plot_area().size() * scale);
        // Searches the 7 by 7 pixels around a corner, and accepts a red that smoothing has mixed
        // with some of the white or of the frame.
        const auto red_near = [&](QPointF corner) {
            for (int y = int(corner.y()) - 3; y <= int(corner.y()) + 3; ++y)
                for (int x = int(corner.x()) - 3; x <= int(corner.x()) + 3; ++x)
                    if (const QColor pixel = image.pixelColor(x, y);
                        pixel.red() >= 128 && pixel.green() < 100 && pixel.blue() < 100)
                        return true;
            return false;
        };
        EXPECT_TRUE(red_near(area.bottomLeft())) << "the first sample, at a scale of " << scale;
        EXPECT_TRUE(red_near(area.topRight())) << "the last sample, at a scale of " << scale;
    }
}

TEST(GraphPage, LimitsFitInTenCharacters) {
    // Numbers are set to the right in ten characters. -123456.79 just fits; 12345678.91 would need
    // eleven, so it loses a decimal; a number whose whole part has twelve digits can't fit and
    // becomes ten asterisks.
    const std::vector<std::pair<double, QString>> cases{
        {2.5, "      2.50"},
        {-123456.789, "-123456.79"},
        {12345678.91, "12345678.9"},
        {123456789012.0, "**********"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(limit_text(value, 2), text) << value;
}

} // namespace
} // namespace varo
