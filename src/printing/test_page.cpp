/*
 * Describes a one-page landscape document and the function that paints it: two texts, a grid and
 * three sine waves. All positions are in page units derived from the inch, so a ruler on a print
 * at true size shows whether the scale is right.
 */
#include "printing/test_page.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace varo {
namespace {

constexpr int inch = page_units_per_inch;
// On A4 landscape, 11.69 inches wide, this leaves 1.35 inches on the left and 1.34 on the right.
constexpr QRectF plot(1.35 * inch, 1.5 * inch, 9 * inch, 5 * inch);

void draw_grid(QPainter& painter) {
    painter.setPen(QPen(Qt::gray, page_units_per_pixel));
    // Both loops leave out the edges, which the black frame covers afterwards: 8 upright and 4
    // level lines.
    for (int x = inch; x < plot.width(); x += inch)
        painter.drawLine(QLineF(plot.topLeft(), plot.bottomLeft()).translated(x, 0));
    for (int y = inch; y < plot.height(); y += inch)
        painter.drawLine(QLineF(plot.topLeft(), plot.topRight()).translated(0, y));
    painter.setPen(QPen(Qt::black, 2 * page_units_per_pixel));
    painter.drawRect(plot);
}

// One number sets the pen width, the count of full waves and the height: 1 gives one wave reaching
// 2 inches from the middle, 2 gives two waves of 1 inch. The tallest stays inside the plot, which
// has 2.5 inches on either side.
void draw_wave(QPainter& painter, QColor colour, int pixels) {
    QPolygonF wave;
    for (int x = 0; x <= plot.width(); x += page_units_per_pixel) {
        const double angle = 2 * std::numbers::pi * pixels * x / plot.width();
        wave << QPointF(plot.left() + x, plot.center().y() - std::sin(angle) * 2 * inch / pixels);
    }
    painter.setPen(QPen(colour, pixels * page_units_per_pixel));
    painter.drawPolyline(wave);
}

void paint_test_page(QPainter& painter, int) {
    // Drawn before the heading's font is set, so it keeps the font the painter came with.
    draw_text(painter, plot.bottomLeft() + QPointF(0, inch / 4.0),
              "The squares measure one inch (25.4 mm). The blue, green and red lines are 1, 2 and 3 pixels wide.");
    const QString heading = "Graph Test Page";
    painter.setFont(page_font(14));
    draw_text(painter, {plot.center().x() - text_size(painter, heading).width() / 2, plot.top() - inch / 2.0}, heading);
    draw_grid(painter);
    draw_wave(painter, Qt::blue, 1);
    draw_wave(painter, Qt::green, 2);
    draw_wave(painter, Qt::red, 3);
}

} // namespace

Document varo2graph2() {
    return {"Graph Test Page", QPageLayout::Landscape, 1, paint_test_page};
}

} // namespace varo
