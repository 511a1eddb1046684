// A document of A4 pages, each painted when it is wanted, in units of 1/960 inch from the paper's top left corner.
#pragma once

#include <QFont>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace varo {

constexpr int page_units_per_inch = 960;
/// A pen this wide is one pixel wide in a preview at 100%.
constexpr int page_units_per_pixel = 10;

/// 7937 by 11225 units, or the other way round.
QSize a4_size(QPageLayout::Orientation orientation);

struct Document {
    /// Names the print job and the PDF.
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// At least 1.
    int page_count = 1;
    /// Paints one page, counted from 1, any number of times and in any order. Events run between the calls, so it
    /// holds its own copy or snapshot of what it shows. The painter comes with a black one-pixel pen and page_font(10).
    std::function<void(QPainter& painter, int page)> paint;

    QSize page_size() const { return a4_size(orientation); }
};

/// The only fonts to use on a page: they take the same room on every screen and printer.
QFont page_font(double points, QFont::Weight weight = QFont::Normal);
/// The room that one line takes in the painter's font.
QSizeF text_size(const QPainter& painter, const QString& text);
void draw_text(QPainter& painter, QPointF top_left, const QString& text);

/// Paints a page onto a device on which one page unit is `scale` dots.
void paint_page(QPainter& painter, const Document& document, int page, double scale);

} // namespace varo
