// One page of a document on the screen, at a zoom.
#pragma once

#include "printing/document.h"

#include <QWidget>

namespace varo {

/// At 100% it has the paper's size on a screen of 96 pixels to the inch.
class PageImage : public QWidget {
    Q_OBJECT

public:
    explicit PageImage(Document document);

    int page() const { return page_; }
    int page_count() const { return document_.page_count; }
    /// Stops at the first and the last page.
    void set_page(int page);
    void set_zoom(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Document document_;
    int page_ = 1;
    int percent_ = 100;
};

} // namespace varo
