/*
 * Lays out a report table on A4 portrait pages. report_document copies its input into a shared
 * Report, works out the summaries and the page count once, and returns a Document whose paint
 * function draws the page it is asked for from that data. Each call repeats the headings and draws
 * the page's own slice of rows, and the last page adds the Average and Total lines. Geometry holds
 * the measures that both the page count and the drawing use, so that the two agree. text_in,
 * head_in and paint_line draw in the painter's current font, so the caller sets it first.
 */
#include "reports/report_pages.h"

#include <QPainter>

#include <memory>

namespace varo {
namespace {

constexpr int margin = 480;
constexpr int line_height = 190;
constexpr int head_line_height = 170;
constexpr int gap = 60;
constexpr int value_width = 1150;
constexpr int value_padding = 60;

// Members are initialised in the order they are declared, some from those above them, so right
// must stay below page, and label_width below left and right. The label column gets what the four
// value columns, 4 * 1150 = 4600 units, leave over.
struct Geometry {
    QSize page = a4_size(QPageLayout::Portrait);
    int left = margin;
    int right = page.width() - margin;
    int label_width = right - left - shown_report_columns * value_width;
    /// Where the lines begin, below the headings and the column heads.
    int lines_top = margin + 5 * 250 + gap + 4 * head_line_height + gap;
    int lines_bottom = page.height() - margin;

    // Whole lines only: the division drops a remainder too small for another line.
    int lines_per_page() const { return (lines_bottom - lines_top) / line_height; }
    // The padding comes off the right end, so right-aligned figures keep 60 units clear of the
    // next column.
    QRectF value_cell(int column, int top, int height) const {
        return QRectF(left + label_width + column * value_width, top, value_width - value_padding, height);
    }
};

struct Report {
    ReportTable table;
    ReportHeadings headings;
    DateStyle dates;
    std::array<ColumnSummary, shown_report_columns> summaries;
    bool has_average = false;
    bool has_total = false;
    int pages = 1;
};

// Text wider than the box is cut with an ellipsis, measured in the painter's current font, so it
// does not run into the next column.
void text_in(QPainter& painter, const QRectF& box, int flags, const QString& text) {
    const QString shown = QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, box.width());
    painter.drawText(box, flags | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

/// A column head in the painter's font, or smaller where that is too wide for its column: a long name or a type such
/// as "Accumulated Vol Avg" is read whole rather than cut.
void head_in(QPainter& painter, const QRectF& box, const QString& text) {
    // Page fonts are sized in page units: 6 points at the least, in steps of half a point.
    const int smallest = page_font(6).pixelSize();
    // At least 1: if both sizes came to the same number of pixels, a step of 0 would keep the loop
    // below from ending.
    const int step = std::max(1, page_font(6.5).pixelSize() - smallest);
    const QFont font = painter.font();
    QFont fitted = font;
    // Tests the next size before taking it, so the shrinking stops at the smallest; a head still
    // too wide there is cut by text_in.
    while (fitted.pixelSize() - step >= smallest && QFontMetricsF(fitted).horizontalAdvance(text) > box.width())
        fitted.setPixelSize(fitted.pixelSize() - step);
    painter.setFont(fitted);
    text_in(painter, box, Qt::AlignRight, text);
    // Put back so that one long head does not shrink the heads drawn after it.
    painter.setFont(font);
}

void paint_headings(QPainter& painter, const Report& report, const Geometry& geometry, int page) {
    const ReportTable& table = report.table;
    // The box of the first heading line; the others are moved down by 250 each. lines_top reserves
    // 5 * 250 for them, so the two must change together.
    const QRectF across(geometry.left, margin, geometry.right - geometry.left, 250);
    const auto line = [&](int index, double points, QFont::Weight weight, const QString& text, int flags) {
        painter.setFont(page_font(points, weight));
        text_in(painter, across.translated(0, index * 250), flags, text);
    };
    line(0, 12, QFont::Bold, report.headings.line1, Qt::AlignHCenter);
    line(1, 11, QFont::Bold, report.headings.line2, Qt::AlignHCenter);
    line(2, 14, QFont::Bold, table.rpthead3, Qt::AlignHCenter);
    line(3, 10, QFont::Normal, "Logger: " + report.headings.logger + "      Trip: " + report.headings.trip,
         Qt::AlignLeft);
    line(4, 10, QFont::Normal,
         "From: " + report.dates.date_time_text(table.rptfromdt) +
             "      To: " + report.dates.date_time_text(table.rpttodt),
         Qt::AlignLeft);
    painter.setFont(page_font(9));
    // Shares its row with the From and To text, which is aligned left while this is aligned right.
    line(4, 9, QFont::Normal, QString("Page %1 of %2").arg(page).arg(report.pages), Qt::AlignRight);

    const int heads_top = margin + 5 * 250 + gap;
    painter.setFont(page_font(8, QFont::Bold));
    for (int column = 0; column < shown_report_columns; ++column) {
        const ReportColumn& head = table.columns[column];
        const QString texts[]{head.heading, head.mode, head.units, head.type};
        for (int row = 0; row < 4; ++row)
            head_in(painter, geometry.value_cell(column, heads_top + row * head_line_height, head_line_height),
                    texts[row]);
    }
    // Level with the type, the last of the four head rows.
    text_in(painter, QRectF(geometry.left, heads_top + 3 * head_line_height, geometry.label_width, head_line_height),
            Qt::AlignLeft, table.timeheading);
    // Halfway down the gap under the heads: 1790 + 680 + 30 = 2500, with the first report line at
    // 2530.
    const int rule = heads_top + 4 * head_line_height + gap / 2;
    painter.drawLine(geometry.left, rule, geometry.right, rule);
}

void paint_line(QPainter& painter, const Geometry& geometry, int top, const QString& label,
                const std::array<QString, shown_report_columns>& cells) {
    text_in(painter, QRectF(geometry.left, top, geometry.label_width, line_height), Qt::AlignLeft, label);
    for (int column = 0; column < shown_report_columns; ++column)
        text_in(painter, geometry.value_cell(column, top, line_height), Qt::AlignRight, cells[column].trimmed());
}

/// The decimals that a column's cells are written with, which a flow can set apart from its output's.
int shown_decimals(const ReportTable& table, int column) {
    // The first cell that shows a number speaks for the whole column: "12.50" gives 2 and "125"
    // gives 0. A column without any number falls back to decpnt.
    for (const ReportRow& row : table.rows)
        if (const QString cell = row.c[column].trimmed(); report_cell_value(cell))
            return cell.contains(u'.') ? static_cast<int>(cell.size() - cell.indexOf(u'.') - 1) : 0;
    return table.columns[column].decpnt;
}

// Uses one line height for the rule and one for each summary line, which is what report_document
// counts in summary_lines.
void paint_summary(QPainter& painter, const Report& report, const Geometry& geometry, int top) {
    const int rule = top + line_height / 2;
    painter.drawLine(geometry.left, rule, geometry.right, rule);
    top += line_height;
    // Moves top on after each line, so Total comes below Average, or directly under the rule when
    // there is no Average line.
    const auto summary_line = [&](const QString& name, auto figure) {
        std::array<QString, shown_report_columns> cells;
        for (int column = 0; column < shown_report_columns; ++column)
            cells[column] = figure(column);
        painter.setFont(page_font(10, QFont::Bold));
        paint_line(painter, geometry, top, name, cells);
        top += line_height;
    };
    const auto& columns = report.table.columns;
    if (report.has_average)
        summary_line("Average", [&](int column) -> QString {
            if (!columns[column].showavg || columns[column].output == 0)
                return {};
            const std::optional<double> average = report.summaries[column].average;
            // A column that allows an average but has no figure shows a dash; its total would show
            // 0.
            return average ? report_cell_text(*average, shown_decimals(report.table, column)) : "-";
        });
    if (report.has_total)
        summary_line("Total", [&](int column) -> QString {
            if (!columns[column].sum || columns[column].output == 0)
                return {};
            return report_cell_text(report.summaries[column].total, shown_decimals(report.table, column));
        });
}

} // namespace

int report_lines_per_page() {
    return Geometry{}.lines_per_page();
}

Document report_document(const ReportTable& table, const ReportHeadings& headings, DateStyle dates) {
    // Shared, because the paint function needs the data after this function has returned.
    auto report = std::make_shared<Report>(Report{table, headings, dates});
    for (int column = 0; column < shown_report_columns; ++column) {
        const ReportColumn& head = table.columns[column];
        report->summaries[column] = summarise_column(table, column);
        // One shown column with an output that allows the line is enough for the report to get it;
        // the other columns then stay blank in it.
        report->has_average = report->has_average || (head.output != 0 && head.showavg);
        report->has_total = report->has_total || (head.output != 0 && head.sum);
    }
    const Geometry geometry;
    const int per_page = geometry.lines_per_page();
    // One for the rule and, since a bool adds as 0 or 1, one for each line present: 3 with both.
    const int summary_lines =
        report->has_average || report->has_total ? 1 + report->has_average + report->has_total : 0;
    const int lines = static_cast<int>(table.rows.size()) + summary_lines;
    // Rounds up, and an empty report still gets one page. If a page held 70 lines, 139 rows and 3
    // summary lines would make 142, and (142 + 69) / 70 gives 3 pages.
    report->pages = std::max(1, (lines + per_page - 1) / per_page);
    Document document;
    document.title = (headings.logger.trimmed() + " " + table.rpthead3).trimmed();
    document.page_count = report->pages;
    document.paint = [report, geometry, per_page](QPainter& painter, int page) {
        paint_headings(painter, *report, geometry, page);
        // paint_headings leaves its bold head font set, so the report lines need their own.
        painter.setFont(page_font(10));
        const std::size_t first = static_cast<std::size_t>(page - 1) * per_page;
        // Pages count from 1. In the example of 139 rows, page 3 would start at index 140, so end
        // is 139 and the loop draws no row.
        const std::size_t end = std::min(report->table.rows.size(), first + per_page);
        int top = geometry.lines_top;
        for (std::size_t index = first; index < end; ++index, top += line_height) {
            const ReportRow& row = report->table.rows[index];
            paint_line(painter, geometry, top, row.dt_name, {row.c[0], row.c[1], row.c[2], row.c[3]});
        }
        // The page count leaves room for the summary as a whole. Where it has the last page to
        // itself, end is not above first and it starts at lines_top.
        if (page == report->pages && (report->has_average || report->has_total))
            paint_summary(painter, *report, geometry, end > first ? top : geometry.lines_top);
    };
    return document;
}

} // namespace varo
