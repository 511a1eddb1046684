/*
 * Turns the help key in one focus widget into a help window at a fixed topic: an event filter
 * claims the key at the shortcut stage, then opens the help on the key press that follows.
 */
#include "older/views/help_key.h"

#include "widgets/help_viewer.h"

#include <QKeyEvent>
#include <QWidget>

namespace varo::older {
namespace {

// The cast holds only for key events, so the callers test the event type first.
bool is_help_key(const QEvent* event) {
    return static_cast<const QKeyEvent*>(event)->matches(QKeySequence::HelpContents);
}

} // namespace

HelpKey::HelpKey(QWidget& focus, int topic) : QObject(&focus), focus_(focus), topic_(topic) {
    focus.installEventFilter(this);
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event) {
    // An accepted override makes Qt deliver the key as an ordinary KeyPress, which the next branch
    // handles.
    if (watched == &focus_ && event->type() == QEvent::ShortcutOverride && is_help_key(event)) {
        event->accept();
        return true;
    }
    if (watched == &focus_ && event->type() == QEvent::KeyPress && is_help_key(event)) {
        open();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void HelpKey::open() {
    show_help(viewer_, &focus_, topic_);
}

} // namespace varo::older
