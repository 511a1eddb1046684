/*
 * Lays the graph out on one landscape page and returns it as a document whose paint function draws
 * the page when called. graph_page_document() moves the page data into that function, and each
 * call builds a PagePainter for that one painting. The values and the lines come from the stored
 * draw, while the divisions of both axes are worked out again at each painting. All the steps
 * share one painter, so a step measures and writes with the font that an earlier one left set.
 */
#include "graphs/graph_page.h"

#include "codec/number_text.h"
#include "graphs/plot_lines.h"
#include "records/graph_divisions.h"

#include <QPainter>

namespace varo {
namespace {

/// A pixel of the screen at 100%, and one of a printer at 300 dots to the inch.
double pixel_of(PageStyle style) {
    // Pen widths are multiplied by this, so a printed width of 3 comes to 3/300, a hundredth of an
    // inch.
    return style == PageStyle::preview ? page_units_per_pixel : page_units_per_inch / 300.0;
}

// Flat caps end a line exactly at its end points, so a division stays within the frame and a
// legend underline is as wide as its entry. Round joins keep sharp peaks free of pointed spikes.
QPen pen(QColor colour, double width) {
    QPen made(colour, width);
    made.setJoinStyle(Qt::RoundJoin);
    made.setCapStyle(Qt::FlatCap);
    return made;
}

// Holds references to the painter and the page, so it must not outlive the call that made it.
class PagePainter {
public:
    PagePainter(QPainter& painter, const GraphPage& page, PageStyle style)
        : painter_(painter), page_(page), preview_(style == PageStyle::preview), pixel_(pixel_of(style)),
          area_(graph_plot_area()) {}

    void paint() {
        const double left = area_.left(), top = area_.top(), width = area_.width(), height = area_.height();
        // On paper the lines go down first, and the divisions, the texts and the black frame lie
        // over them. This grey frame is 3 pixels wide, and the black one of 2 later covers its
        // middle.
        if (!preview_) {
            painter_.setPen(pixels(QColor(64, 64, 64), 3));
            painter_.drawRect(area_);
            lines();
        }
        painter_.setFont(page_font(14));
        const QString heading = page_.heading.trimmed();
        // Centred by its measured width, so the font has to be set before the text is measured.
        text({left + width / 2 - text_size(painter_, heading).width() / 2, top - 500}, heading);
        painter_.setFont(page_font(10));
        if (!page_.logger_line.isEmpty())
            text({left, top - 200}, page_.logger_line);
        // The axes and the legend set no font of their own: they use the size 10 set above.
        time_axis();
        value_axis();
        legend();
        painter_.setBrush(Qt::NoBrush);
        painter_.setPen(pixels(Qt::black, 2));
        painter_.drawRect(preview_ ? QRectF(left, top - 10, width, height + 10) : area_);
        // The preview's lines are as thin as its frame and its divisions, which would hide a sample on an edge of the
        // plot: they go over them. The printed page's thick lines show beside its frame.
        if (preview_)
            lines();
    }

private:
    // An output needs both its flag and a line from the last draw; one that was chosen but never
    // drawn is passed over.
    void lines() {
        for (int output = 1; output <= std::min<int>(std::ssize(page_.outputs), max_graph_outputs); ++output)
            if (const auto& line = page_.draw.graph[output]; page_.graph_channel[output] && line)
                draw_line(painter_, *line, area_, pixels(output_colour(output), preview_ ? 1 : 3), true);
    }

    void time_axis() {
        if (!page_.draw.dt)
            return;
        const TimeRange shown = *page_.draw.dt;
        const double left = area_.left(), top = area_.top(), width = area_.width(), height = area_.height();
        painter_.setPen(pixels(QColor(0, 0, 255), 1));
        const auto span = shown.to - shown.from;
        // When all the samples share one time the span is 0 and the positions below would divide
        // by it. The divisions are then left out, but the texts at both ends are still written.
        if (span > 0)
            for (const TimeDivision& division : calc_x_divisions_for_graph(shown, page_.dates)) {
                // With 3600 seconds in view, a division 900 seconds after the start lies at 1150 +
                // 9400 × 0.25 = 3500.
                const double x = left + width * static_cast<double>(division.time - shown.from) / span;
                painter_.drawLine(QPointF(x, top), QPointF(x, top + height));
                text({x - 200, top + height + 100}, division.upper_label);
                text({x - 200, top + height + 250}, division.lower_label);
            }
        const auto end_texts = [&](double x, const QString& title, LoggerTime time) {
            text({x, top + height + 400}, title);
            text({x, top + height + 550}, page_.dates.time_text(time));
            text({x, top + height + 700}, page_.dates.date_text(time));
        };
        end_texts(left - 250, "Start of data", shown.from);
        end_texts(left + width - 400, "End of data", shown.to);
        text({left + std::floor(width / 2) - 400, top + height + 550},
             "Time Div = " + calc_print_graph_time_axis(shown).div_name);
    }

    void value_axis() {
        const double low = page_.draw.min_chx, high = page_.draw.max_chx;
        const ValueAxis axis = calc_y_divisions_for_graph(low, high, page_.yspan);
        // Equal limits would make the positions below divide by zero. A draw that met no values
        // keeps its starting limits, the low far above the high, and ends here too.
        if (axis.ydiv.empty() || high <= low)
            return;
        const double left = area_.left(), top = area_.top(), width = area_.width(), height = area_.height();
        const bool marked = preview_ && page_.scale == ScaleMode::percentage;
        double lowest_top = 0, highest_top = 0;
        for (std::size_t index = 0; index < axis.ydiv.size(); ++index) {
            const ValueDivision& division = axis.ydiv[index];
            // The page's y grows downwards, hence the 1 minus: for limits 0 and 200, a division at
            // 50 lies at 900 + 4600 × 0.75 = 4350.
            const double y = top + height * (1 - (division.value - low) / (high - low));
            painter_.setPen(pixels(QColor(0, 0, 255), 1));
            painter_.drawLine(QPointF(left, y), QPointF(left + width, y));
            const QString label = division.label + (marked ? "%" : "");
            text({left - text_size(painter_, label).width(), y - 80}, label);
            // Relies on the divisions rising in value: the first label is the lowest on the page,
            // the last one the highest.
            if (index == 0)
                lowest_top = y - 80;
            highest_top = y - 80;
        }
        const QString max_text = limit_text(high, axis.dec_places + 1);
        const QString min_text = limit_text(low, axis.dec_places + 1);
        const QSizeF max_size = text_size(painter_, max_text), min_size = text_size(painter_, min_text);
        // A limit is written only where it stays clear of the nearest division's label. A text 150
        // high at the top reaches from 820 to 970, so the highest label has to start below 970.
        if (top - 80 + max_size.height() < highest_top)
            text({left - max_size.width(), top - 80}, max_text);
        if (top + height - 80 - min_size.height() > lowest_top)
            text({left - min_size.width(), top + height - 80}, min_text);
    }

    /// One row of entries, 1600 units apart, that starts another row where the page's edge would cut an entry.
    void legend() {
        const double start = area_.left() - 250;
        const double right_edge = a4_size(QPageLayout::Landscape).width() - 150;
        double x = start;
        double y = area_.bottom() + 1100;
        const bool marked = preview_ && page_.scale == ScaleMode::percentage;
        for (int output = 1; output <= std::min<int>(std::ssize(page_.outputs), max_graph_outputs); ++output) {
            if (!page_.graph_channel[output])
                continue;
            const Output& described = page_.outputs[output - 1];
            const QString entry = marked ? described.name + " %FS" : described.name + " " + described.units;
            const QSizeF size = text_size(painter_, entry);
            // The first entry of a row is never moved on, so one too wide for the page does not
            // leave an empty row behind.
            if (x > start && x + size.width() > right_edge) {
                x = start;
                y += size.height() * 1.35;
            }
            text({x, y}, entry);
            painter_.setPen(pixels(output_colour(output), preview_ ? 1 : 4));
            painter_.drawLine(QPointF(x, y + size.height()), QPointF(x + size.width(), y + size.height()));
            // The step is the smallest multiple of 1600 that leaves at least 150 after the entry:
            // a width of 1400 moves on by 1600, one of 1500 by 3200.
            x += std::max(1600.0, std::ceil((size.width() + 150) / 1600) * 1600);
        }
    }

    /// Every text is black, whatever the pen in use.
    void text(QPointF top_left, const QString& words) {
        // The pen is put back because time_axis() sets its blue once and goes on drawing divisions
        // after their labels.
        const QPen kept = painter_.pen();
        painter_.setPen(Qt::black);
        draw_text(painter_, top_left, words);
        painter_.setPen(kept);
    }

    QPen pixels(QColor colour, double width) const { return pen(colour, width * pixel_); }

    QPainter& painter_;
    const GraphPage& page_;
    bool preview_;
    double pixel_;
    QRectF area_;
};

} // namespace

QRectF graph_plot_area() {
    return {1150, 900, 9400, 4600};
}

// Drops one decimal at a time until the text fits: 1234567.891 has 11 characters with 3 decimals,
// so it becomes 1234567.89. A number too long even without decimals gives ten asterisks.
QString limit_text(double value, int decimals) {
    for (int places = std::max(decimals, 0); places >= 0; --places)
        if (const QString text = fixed_text(value, places); text.size() <= 10)
            return text.rightJustified(10);
    return QString(10, u'*');
}

QString graph_title(const QString& dataset_name) {
    // The outer trim serves a blank dataset name, which gives "Graph" without a leading space.
    return (dataset_name.trimmed() + " Graph").trimmed();
}

Document graph_page_document(GraphPage page, PageStyle style) {
    // The title is made first, because the page and its dataset name are moved into the paint
    // function below.
    QString title = graph_title(page.dataset_name);
    return {std::move(title), QPageLayout::Landscape, 1,
            [page = std::move(page), style](QPainter& painter, int) { PagePainter(painter, page, style).paint(); }};
}

} // namespace varo
