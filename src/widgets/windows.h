// Opening top-level windows, and how long they live.
#pragma once

#include <QDialog>
#include <QEvent>

#include <functional>
#include <utility>

namespace varo {

/// Calls an action at each event of one type that reaches `watched`, for as long as `context` lives.
void on_event(QObject* watched, QEvent::Type type, QObject* context, std::function<void(const QEvent&)> action);

/// Puts a window that is about to be shown in the middle of its screen.
void centre_on_screen(QWidget& window);

/// Shows a new window centred and takes charge of it. It closes and dies with the window of `owner`, which may be
/// null. Once closed it is deleted, but not while a message box, a pause or a long loop is under way: its own code may
/// go on using it after one of those. A window with timers therefore stops them when it is hidden.
void show_owned(QWidget* window, QWidget* owner);

/// Makes a `Window(arguments...)` and shows it with show_owned(). It is modeless unless it sets its own modality.
template <class Window, class... Arguments> Window* open_window(QWidget* owner, Arguments&&... arguments) {
    auto* window = new Window(std::forward<Arguments>(arguments)...);
    show_owned(window, owner);
    return window;
}

/// Runs a dialog modally, in front of the window of `owner`. True when it was accepted. The dialog stays the caller's,
/// so it may live on the stack whatever becomes of the owner meanwhile.
bool run_modal(QDialog& dialog, QWidget* owner);

/// From now on the window closes when the user turns to another. Message boxes and modal dialogs do not count.
void close_on_focus_loss(QWidget& window);

} // namespace varo
