/*
 * Gives the condition editors their shared pieces: widgets that turn Qt's popup and mouse events
 * into plain signals, and small helpers for channel rows and byte text.
 */
#include "older/setup/condition_host.h"

#include <QMouseEvent>

#include <utility>

namespace varo::older {

void PausingCombo::showPopup() {
    open_ = true;
    emit opened();
    QComboBox::showPopup();
}

void PausingCombo::hidePopup() {
    QComboBox::hidePopup();
    // The flag is cleared before the signal goes out, so a repeated hide emits nothing.
    if (std::exchange(open_, false))
        emit closed();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

int row_of_channel(const std::vector<ChannelChoice>& choices, int channel) {
    const auto found = std::ranges::find(choices, channel, &ChannelChoice::channel);
    return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

QString hex_byte(int value) {
    return QString("%1").arg(value & 0xFF, 2, 16, QChar('0')).toUpper();
}

} // namespace varo::older
