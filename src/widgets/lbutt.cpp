/*
 * A push button that handles Enter itself, keeps "&" in its caption literal and reports right
 * clicks by a signal of their own. make_button() joins one to its action.
 */
#include "widgets/lbutt.h"

#include "widgets/application.h"
#include "widgets/labels.h"

#include <QKeyEvent>

namespace varo {

Lbutt::Lbutt(const QString& caption, const QString& object_name, const QString& icon_name) {
    set_caption(caption);
    setObjectName(object_name);
    setAutoDefault(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    if (!icon_name.isEmpty())
        setIcon(varo::icon(icon_name));
}

QString Lbutt::caption() const {
    // Undoes the doubling of set_caption(), so callers get back the text that they gave.
    return text().replace("&&", "&");
}

void Lbutt::set_caption(const QString& caption) {
    setText(literal_caption(caption));
}

void Lbutt::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QPushButton::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        click();
}

void Lbutt::mousePressEvent(QMouseEvent* event) {
    // The base class would ignore a right press and so pass it on to the parent widget.
    if (event->button() != Qt::RightButton)
        QPushButton::mousePressEvent(event);
}

void Lbutt::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton)
        QPushButton::mouseReleaseEvent(event);
    else if (rect().contains(event->position().toPoint()))
        emit right_clicked();
}

Lbutt* make_button(const QString& caption, const QString& object_name, std::function<void()> action,
                   const QString& icon_name) {
    auto* button = new Lbutt(caption, object_name, icon_name);
    QObject::connect(button, &Lbutt::clicked, button, std::move(action));
    return button;
}

} // namespace varo
