/*
 * Sets the page units, fonts and painter state that documents are painted with. paint_page()
 * scales the painter to the device, so fonts, text sizes and positions can all stay in page units.
 */
#include "printing/document.h"

#include <QFontMetricsF>
#include <QPainter>

namespace varo {
namespace {

constexpr double points_per_inch = 72;
constexpr double usual_points = 10;

} // namespace

QSize a4_size(QPageLayout::Orientation orientation) {
    // A4 is 210 by 297 mm: 210 / 25.4 * 960 gives 7937, and 297 gives 11225.
    constexpr QSize portrait(7937, 11225);
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

QFont page_font(double points, QFont::Weight weight) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    // A size in points would be scaled by the device's resolution as well as by the painter.
    font.setPixelSize(qRound(points * page_units_per_inch / points_per_inch));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(weight);
    return font;
}

QSizeF text_size(const QPainter& painter, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Qt draws from the baseline, so the ascent is added to make `top_left` the corner of the line.
void draw_text(QPainter& painter, QPointF top_left, const QString& text) {
    painter.drawText(top_left + QPointF(0, QFontMetricsF(painter.font()).ascent()), text);
}

void paint_page(QPainter& painter, const Document& document, int page, double scale) {
    // Without save and restore, the scale would multiply from page to page.
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, page_units_per_pixel));
    painter.setFont(page_font(usual_points));
    document.paint(painter, page);
    painter.restore();
}

} // namespace varo
