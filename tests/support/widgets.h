// Working a window as its user would. What cannot be found, or could not be used by a person, ends the test as failed.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QWidget>

#include <functional>

namespace varo {

[[noreturn]] void abandon_test(const QString& reason);

/// The child with that objectName. Where several have it, one that is on show is preferred.
template <class Widget = QWidget> Widget& child(const QWidget& parent, const QString& object_name) {
    const QList<Widget*> found = parent.findChildren<Widget*>(object_name);
    for (Widget* widget : found)
        if (widget->isVisibleTo(&parent))
            return *widget;
    if (found.isEmpty())
        abandon_test("no child is named " + object_name);
    return *found.first();
}

/// The texts that a label had each time it was drawn, from the watcher's making until it or the label goes.
class PaintedTexts : public QObject {
public:
    explicit PaintedTexts(QWidget& label);
    QStringList texts;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/// The push button, check box or radio button with that caption, blanks at the ends aside. One on show is preferred.
QAbstractButton& button(const QWidget& parent, const QString& caption);

/// Each of these lets waiting events run afterwards.
void click(QWidget& widget, Qt::MouseButton mouse_button = Qt::LeftButton);
void click(const QWidget& parent, const QString& caption, Qt::MouseButton mouse_button = Qt::LeftButton);
void press_key(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
/// Types over all that a box or spinner holds. press_key() with Tab or Return ends the edit.
void type_into(QWidget& box, const QString& text);
void choose(QComboBox& list, const QString& entry);
/// Whether a date-time box shows its mask alone, with no figure in it.
bool shows_no_date(const QWidget& parent, const QString& box);
/// The close box or Alt+F4.
void close_as_user(QWidget& window);
/// Makes it the active window.
void activate(QWidget& window);

/// Runs waiting events, and deletes the windows that have been closed.
void settle();

/// Null when no window of that type is open.
template <class Window> Window* find_window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<Window*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

template <class Window> Window& shown_window() {
    auto* window = find_window<Window>();
    if (!window)
        abandon_test("the window is not open");
    return *window;
}

/// Works the next modal window of one type, for a call that does not return until that window is closed. Make it
/// before the call. The test fails if no such window came, and a window that `action` leaves open is closed.
class WhenModal {
public:
    template <class Window> static WhenModal opens(std::function<void(Window&)> action) {
        return {[] { return find_window<Window>(); },
                [action](QWidget& window) { action(static_cast<Window&>(window)); }};
    }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;
    ~WhenModal();

private:
    WhenModal(std::function<QWidget*()> find, std::function<void(QWidget&)> action);

    QObject lifetime_;
    bool came_ = false;
};

} // namespace varo
