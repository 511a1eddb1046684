/*
 * Places top-level windows, shows them and ties their lifetime to events. Event filters do much of
 * the work: show_owned() hangs one on the owner's window, to close the new window along with it,
 * and one on the new window itself, to arrange its deletion once hidden. Inside a running event
 * loop that deletion waits for nested loops to end, so code of the window that is still running
 * keeps a valid object.
 */
#include "widgets/windows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace varo {
namespace {

/// Calls an action at each event of one type that reaches `watched`, for as long as `parent` lives.
class EventWatcher : public QObject {
public:
    EventWatcher(QObject* parent, QObject* watched, QEvent::Type type, std::function<void(const QEvent&)> action)
        : QObject(parent), type_(type), action_(std::move(action)) {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            action_(*event);
        // False lets the event go on to the watched object, which handles it only after the action
        // has run.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(const QEvent&)> action_;
};

void when_closed(QWidget* watched, QObject* context, std::function<void()> action) {
    new EventWatcher(context, watched, QEvent::Hide, [action = std::move(action)](const QEvent& event) {
        // Minimising also sends a Hide event, but from the window system, so it is spontaneous and
        // does not count as closing.
        const bool only_minimised = event.spontaneous();
        if (!only_minimised)
            action();
    });
}

int loop_level() {
    return QThread::currentThread()->loopLevel();
}

/// deleteLater() alone would strike inside a message box that one of the window's own functions is waiting for.
void delete_when_idle(QWidget* window, int outermost_level) {
    if (loop_level() == 0) {
        window->deleteLater();
        return;
    }
    // With a message box open at level 2 and a limit of 1, nothing happens until the box returns
    // and the main loop is about to wait. A window that has been shown again by then is kept.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, window, [=] {
        if (loop_level() <= outermost_level && !window->isVisible())
            window->deleteLater();
    });
}

} // namespace

void on_event(QObject* watched, QEvent::Type type, QObject* context, std::function<void(const QEvent&)> action) {
    new EventWatcher(context, watched, type, std::move(action));
}

void centre_on_screen(QWidget& window) {
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    const QRect screen = window.screen()->availableGeometry();
    const QPoint corner = screen.center() - window.rect().center();
    // A window larger than the screen keeps its top left corner in view: 1200 wide on a screen of
    // 1000 gives about -100, which is raised to the left edge.
    window.move(std::max(corner.x(), screen.left()), std::max(corner.y(), screen.top()));
}

void show_owned(QWidget* window, QWidget* owner) {
    if (owner) {
        window->setParent(owner->window(), window->windowFlags() | Qt::Window);
        // Queued, because an owner is also hidden when it is half destroyed.
        when_closed(owner->window(), window, [window] { QTimer::singleShot(0, window, &QWidget::close); });
    }
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // The cap of 1 keeps a window opened from inside a message box from being deleted in that
    // nested loop.
    when_closed(window, window, [window, level = std::min(loop_level(), 1)] { delete_when_idle(window, level); });
    centre_on_screen(*window);
    window->show();
}

bool run_modal(QDialog& dialog, QWidget* owner) {
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (owner) {
        // Creates the native window, without which windowHandle() would be null.
        dialog.winId();
        dialog.windowHandle()->setTransientParent(owner->window()->windowHandle());
    }
    return dialog.exec() == QDialog::Accepted;
}

void close_on_focus_loss(QWidget& window) {
    new EventWatcher(&window, &window, QEvent::WindowDeactivate, [&window](const QEvent&) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != &window)
            return;
        // Put off to a later pass of the event loop, since by then the window may be active again
        // or already closed.
        QTimer::singleShot(0, &window, [&window] {
            if (window.isVisible() && QApplication::activeWindow() != &window)
                window.close();
        });
    });
}

} // namespace varo
