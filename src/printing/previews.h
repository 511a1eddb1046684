// The two preview windows. Both are modal, and are left by Close or by Print.
#pragma once

#include "printing/document.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QScrollArea;

namespace varo {

class CurrentPrinter;
class PageImage;

/// Shows a SimplePreview of `shown` and returns when it is closed. Its Print prints `printed`, after the print dialog.
void preview_graph(const Document& shown, const Document& printed, CurrentPrinter& printer, QWidget* owner);
/// The same with a ReportPreview, whose Print prints at once to the program's printer.
void preview_report(const Document& report, CurrentPrinter& printer, QWidget* owner);

/// The size of a preview window, `proportion` times as wide as it is high, on a screen of that height.
QSize preview_size(int screen_height, double proportion);

/// What both windows have. Print accepts the dialog and Close rejects it.
class PreviewWindow : public QDialog {
    Q_OBJECT

protected:
    PreviewWindow(const Document& document, double proportion);

    /// Goes that many zoom steps in or out, and stops at the ends.
    void step_zoom(int steps);

    PageImage* image_;
    QScrollArea* view_;
    QHBoxLayout* tools_;

private:
    void set_zoom(int step);

    int zoom_step_;
};

/// One page, which the wheel zooms and the mouse drags.
class SimplePreview : public PreviewWindow {
    Q_OBJECT

public:
    explicit SimplePreview(const Document& document);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void turn_wheel(int angle);
    void move_view(QPoint by);

    QPoint mouse_from_;
    int wheel_angle_ = 0;
};

/// Any number of pages, one at a time.
class ReportPreview : public PreviewWindow {
    Q_OBJECT

public:
    explicit ReportPreview(const Document& document);

protected:
    void changeEvent(QEvent* event) override;

private:
    void add_page_button(const QString& name, const QString& icon_name, const QKeySequence& key, int pages);
    void write_page_label(const QString& separator);

    QLabel* page_label_;
};

} // namespace varo
