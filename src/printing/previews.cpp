/*
 * Builds the two preview dialogs and runs them before printing. PreviewWindow lays out a tool row
 * above a scroll area with the page image, and keeps the zoom as a step in a list. SimplePreview
 * adds wheel and drag handling by filtering the image's events, while ReportPreview adds page
 * buttons and a label to the same tool row. The dialog's accepted or rejected result decides
 * whether the two functions at the top go on to print.
 */
#include "printing/previews.h"

#include "printing/current_printer.h"
#include "printing/page_image.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>

namespace varo {
namespace {

// A zoom step is an index into this list, and the combo box gets its rows in the same order, so a
// row's index is a step too. The opening step must point at the percentage a new PageImage starts
// with, 100, because the constructor does not set the image's zoom.
constexpr std::array zoom_percents{50, 100, 200, 500};
constexpr int opening_zoom_step = 1;
constexpr double a4_proportion = 1.4142;
constexpr int designed_height = 700;
constexpr int tool_gap = 16;

// From 600 to 1024 only the listed heights match, and exactly: 768 gives 650, but 800 is not in
// the list and gives 700.
int preview_height(int screen_height) {
    if (screen_height < 600)
        return 400;
    if (screen_height > 1024)
        return 1000;
    constexpr std::pair<int, int> heights[]{{600, 500}, {720, 600}, {768, 650}, {864, 725}, {1024, 850}};
    for (const auto& [screen, window] : heights)
        if (screen == screen_height)
            return window;
    return designed_height;
}

/// True when the user left the preview by its Print button.
bool preview_asks_to_print(PreviewWindow& window, QWidget* owner) {
    centre_on_screen(window);
    return run_modal(window, owner);
}

} // namespace

void preview_graph(const Document& shown, const Document& printed, CurrentPrinter& printer, QWidget* owner) {
    SimplePreview window(shown);
    // The owner may be destroyed while the preview is open. The pointer then turns null, so the
    // print dialog does not get a dangling parent.
    const QPointer<QWidget> still_there(owner);
    if (preview_asks_to_print(window, still_there))
        printer.print_with_dialog(printed, still_there);
}

void preview_report(const Document& report, CurrentPrinter& printer, QWidget* owner) {
    ReportPreview window(report);
    // The report's pages go to the program's printer as they are; only the graph's print asks first. With no printer
    // installed and no PDF file chosen, the print dialog is the one way left to print them.
    const QPointer<QWidget> still_there(owner);
    if (!preview_asks_to_print(window, still_there))
        return;
    if (printer.can_print_at_once())
        printer.print(report);
    else
        printer.print_with_dialog(report, still_there);
}

// The width is cut to whole pixels: a screen height of 768 and a proportion of 1.4142 give 919 by
// 650.
QSize preview_size(int screen_height, double proportion) {
    const int height = preview_height(screen_height);
    return {int(height * proportion), height};
}

// The parts are made without a parent and get their owner as they are put in place: the scroll
// area takes the image, and the column layout brings the view and the tool row under the window.
PreviewWindow::PreviewWindow(const Document& document, double proportion)
    : image_(new PageImage(document)), view_(new QScrollArea), tools_(new QHBoxLayout), zoom_step_(opening_zoom_step) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    view_->setObjectName("view");
    view_->setAccessibleName("Page");
    view_->setBackgroundRole(QPalette::Dark);
    view_->setAlignment(Qt::AlignCenter);
    view_->setWidget(image_);

    auto* zoom = new QComboBox;
    zoom->setObjectName("zoom");
    for (int percent : zoom_percents)
        zoom->addItem(QString("%1%").arg(percent));
    zoom->setCurrentIndex(zoom_step_);
    connect(zoom, &QComboBox::activated, this, &PreviewWindow::set_zoom);

    tools_->addWidget(make_button(
        "  Close", "close", [this] { reject(); }, "exit"));
    tools_->addWidget(make_button(
        "  Print", "print", [this] { accept(); }, "print"));
    tools_->addSpacing(tool_gap);
    tools_->addWidget(label_for("Zoom", zoom));
    tools_->addWidget(zoom);
    // What a derived class adds to the tool row later lands behind this stretch, at the right
    // edge.
    tools_->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(tools_);
    column->addWidget(view_);
    view_->setFocus();
    // Width and height are limited separately, so on a small screen the window can lose its
    // proportion.
    resize(preview_size(screen()->size().height(), proportion).boundedTo(screen()->availableSize()));
}

// At the last step, 3, one more step in stays at 3 and 500%.
void PreviewWindow::step_zoom(int steps) {
    set_zoom(std::clamp(zoom_step_ + steps, 0, int(zoom_percents.size()) - 1));
}

void PreviewWindow::set_zoom(int step) {
    zoom_step_ = step;
    image_->set_zoom(zoom_percents.at(step));
}

SimplePreview::SimplePreview(const Document& document) : PreviewWindow(document, a4_proportion) {
    setObjectName("simplepreview");
    setWindowTitle("Graph Preview Window");
    image_->setCursor(Qt::OpenHandCursor);
    image_->installEventFilter(this);
}

// Sees the image's events before the image does. The handled ones are accepted and end here,
// otherwise the wheel would also scroll the area around the image; the others, painting among
// them, return false and go on to the image.
bool SimplePreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched != image_)
        return PreviewWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Wheel:
        turn_wheel(static_cast<QWheelEvent*>(event)->angleDelta().y());
        break;
    case QEvent::MouseButtonPress:
    // Qt sends the second press of a double click as this event instead of a press, so a drag that
    // begins with it needs its start noted here too.
    case QEvent::MouseButtonDblClick:
        mouse_from_ = static_cast<QMouseEvent*>(event)->pos();
        break;
    case QEvent::MouseButtonRelease:
        // The view moves once, on release. Start minus end makes the page follow the mouse: a drag
        // from x 300 to 250 scrolls 50 to the right.
        move_view(mouse_from_ - static_cast<QMouseEvent*>(event)->pos());
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

void SimplePreview::turn_wheel(int angle) {
    // A touch pad sends a notch in many small pieces.
    wheel_angle_ += angle;
    // A step is 120 units. Three pieces of 50 add up to 50, 100 and 150: the first two give no
    // step, the third gives one and leaves 30 for the next turn. Division and remainder both round
    // towards zero, so turning back works the same way with negative numbers.
    step_zoom(wheel_angle_ / QWheelEvent::DefaultDeltasPerStep);
    wheel_angle_ %= QWheelEvent::DefaultDeltasPerStep;
}

// A scroll bar keeps its value within its range, so a drag past the edge of the page stops there.
void SimplePreview::move_view(QPoint by) {
    view_->horizontalScrollBar()->setValue(view_->horizontalScrollBar()->value() + by.x());
    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->value() + by.y());
}

ReportPreview::ReportPreview(const Document& document)
    : PreviewWindow(document, 1), page_label_(plain_label({}, "page_label")) {
    setObjectName("reportpreview");
    setWindowTitle("Report Preview");
    tools_->addWidget(plain_label("Page"));
    tools_->addWidget(page_label_);
    tools_->addSpacing(tool_gap);
    // Moving by the full page count overshoots on purpose and relies on set_page to stop at the
    // ends: from page 3 of 5, going back 5 gives -2 and so page 1, going on 5 gives 8 and so page
    // 5.
    add_page_button("first", "first", Qt::CTRL | Qt::Key_Home, -document.page_count);
    add_page_button("previous", "left", Qt::CTRL | Qt::Key_PageUp, -1);
    add_page_button("next", "right", Qt::CTRL | Qt::Key_PageDown, 1);
    add_page_button("last", "last", Qt::CTRL | Qt::Key_End, document.page_count);
    write_page_label(" / ");
}

void ReportPreview::add_page_button(const QString& name, const QString& icon_name, const QKeySequence& key, int pages) {
    const auto turn = [this, pages] {
        image_->set_page(image_->page() + pages);
        // Must follow set_page, because the label reads back the page that was really reached.
        write_page_label(" of ");
    };
    Lbutt* button = make_button({}, name, turn, icon_name);
    button->setAccessibleName("Go to the " + name + " page");
    button->setShortcut(key);
    button->setToolTip(button->accessibleName() + " (" + key.toString(QKeySequence::NativeText) + ")");
    tools_->addWidget(button);
}

void ReportPreview::write_page_label(const QString& separator) {
    page_label_->setText(QString::number(image_->page()) + separator + QString::number(image_->page_count()));
}

void ReportPreview::changeEvent(QEvent* event) {
    // This event comes both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        write_page_label(" / ");
    PreviewWindow::changeEvent(event);
}

} // namespace varo
