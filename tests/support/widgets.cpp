/*
 * Drives widgets through synthetic mouse, key and close events, and lets pending events run after
 * each action so that a test sees the result at once. Lookups and checks that fail throw through
 * abandon_test(), which unwinds the test. Clicks, key presses and list choices first refuse a
 * widget that is disabled or hidden, since Qt would let a test work some of those where a person
 * could not. WhenModal works from a timer, because the call that opens a modal window blocks its
 * caller.
 */
#include "support/widgets.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace varo {
namespace {

void require_usable(const QWidget& widget) {
    // A top-level window passes without being visible. Any other widget must not be hidden within
    // its window, though the window itself may not be on show yet.
    if (!widget.isEnabled() || !(widget.isWindow() || widget.isVisibleTo(widget.window())))
        abandon_test(
            QString("the %1 \"%2\" is disabled or hidden").arg(widget.metaObject()->className(), widget.objectName()));
}

} // namespace

void abandon_test(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

QAbstractButton& button(const QWidget& parent, const QString& caption) {
    QAbstractButton* found = nullptr;
    for (QAbstractButton* candidate : parent.findChildren<QAbstractButton*>()) {
        // Removes the mnemonic marks but keeps a doubled one as a single sign: "&Scan" becomes
        // "Scan", and "A && B" becomes "A & B".
        const QString shown = candidate->text().replace(QRegularExpression("&(.)"), "\\1");
        // A later match replaces an earlier one only while the earlier is hidden, so the first
        // visible match stays.
        if (shown.trimmed() == caption.trimmed() && (!found || !found->isVisibleTo(&parent)))
            found = candidate;
    }
    if (!found)
        abandon_test("no button has the caption " + caption);
    return *found;
}

void click(QWidget& widget, Qt::MouseButton mouse_button) {
    require_usable(widget);
    // A stretched check box or radio button answers only at its left end.
    const bool at_left = widget.inherits("QCheckBox") || widget.inherits("QRadioButton");
    const int indicator = widget.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    QTest::mouseClick(&widget, mouse_button, {},
                      QPoint((at_left ? indicator : widget.width()) / 2, widget.height() / 2));
    QApplication::processEvents();
}

void click(const QWidget& parent, const QString& caption, Qt::MouseButton mouse_button) {
    click(button(parent, caption), mouse_button);
}

void press_key(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    require_usable(widget);
    QTest::keyClick(&widget, key, modifiers);
    QApplication::processEvents();
}

PaintedTexts::PaintedTexts(QWidget& label) {
    label.installEventFilter(this);
}

bool PaintedTexts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint)
        if (const auto* label = qobject_cast<QLabel*>(watched))
            texts << label->text();
    // The event is only observed; returning true would keep the label from being drawn.
    return false;
}

bool shows_no_date(const QWidget& parent, const QString& box) {
    return !child<QLineEdit>(parent, box).text().contains(QRegularExpression("[0-9]"));
}

void type_into(QWidget& box, const QString& text) {
    box.setFocus();
    // Selecting everything makes the first typed character replace the old content. With an empty
    // text there is no such character, so Delete has to clear the box.
    press_key(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press_key(box, Qt::Key_Delete);
    for (QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QString(character), {});
    QApplication::processEvents();
}

void choose(QComboBox& list, const QString& entry) {
    require_usable(list);
    const int index = list.findText(entry);
    if (index < 0)
        abandon_test("the list has no entry " + entry);
    // Setting the index in code does not emit the signals that Qt keeps for a user's choice, so
    // they are emitted by hand afterwards.
    list.setCurrentIndex(index);
    emit list.activated(index);
    emit list.textActivated(entry);
    QApplication::processEvents();
}

void close_as_user(QWidget& window) {
    QCloseEvent event;
    // A close from the window system is marked spontaneous, and a close handler can tell it from
    // close() by that. The event goes through notify() because sendEvent() would reset the mark.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(&window, &event);
    if (event.isAccepted())
        window.hide();
    QApplication::processEvents();
}

void activate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        abandon_test("the window did not become active");
    QApplication::processEvents();
}

void settle() {
    // The second round runs what the first has queued.
    QApplication::processEvents();
    QApplication::processEvents();
    // processEvents() may leave deferred deletions waiting for an outer event loop, so they are
    // sent explicitly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

WhenModal::WhenModal(std::function<QWidget*()> find, std::function<void(QWidget&)> action) {
    // The timer belongs to `lifetime_`, so it ends with this object and cannot call back into a
    // destroyed one.
    auto* poll = new QTimer(&lifetime_);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, find = std::move(find), action = std::move(action)] {
        const QPointer<QWidget> window = find();
        if (!window)
            return;
        // Stopped before the action, which may run events itself and would otherwise be entered
        // again.
        poll->stop();
        came_ = true;
        try {
            action(*window);
        } catch (const std::exception& error) {
            // An exception must not travel through Qt's event loop, so it becomes a test failure
            // here, and the window still gets closed below.
            ADD_FAILURE() << error.what();
        }
        // The guarded pointer is null if the action had the window deleted.
        if (window && window->isVisible())
            window->close();
    });
    poll->start(0);
}

WhenModal::~WhenModal() {
    EXPECT_TRUE(came_) << "the modal window did not open";
}

} // namespace varo
