/*
 * Shows one page of a document at a fixed size that follows the zoom; both setters store their
 * value and ask for a repaint, which draws from what is stored.
 */
#include "printing/page_image.h"

#include <QPainter>

#include <algorithm>

namespace varo {
namespace {

// Dividing by this comes after multiplying by the percent, so whole numbers are rounded only once.
constexpr int percent_units_per_pixel = 100 * page_units_per_pixel;

} // namespace

PageImage::PageImage(Document document) : document_(std::move(document)) {
    setObjectName("page_image");
    set_zoom(percent_);
}

void PageImage::set_page(int page) {
    // The lower bound is applied last, so a document with no pages still gives page 1.
    page_ = std::max(1, std::min(page, page_count()));
    update();
}

void PageImage::set_zoom(int percent) {
    percent_ = percent;
    const QSize page = document_.page_size() * percent;
    setFixedSize(page.width() / percent_units_per_pixel, page.height() / percent_units_per_pixel);
    update();
}

void PageImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paint_page(painter, document_, page_, double(percent_) / percent_units_per_pixel);
}

} // namespace varo
