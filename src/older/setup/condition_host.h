// What the older condition editors (start condition and alarms) expect of the form that holds them.
#pragma once

#include "older/maintenance/error_handler.h"
#include "older/setup/probe_conversion.h"

#include <QComboBox>
#include <QLabel>

namespace varo {
class Prompter;
}

namespace varo::older {

struct ConditionHost {
    OlderRecord& record;
    const OlderLookups& lookups;
    Prompter& prompter;
    /// `timer1` of the older main window: false stops it, true starts it. Empty where there is no such window.
    std::function<void(bool)> set_timer1;
    /// Where the program-wide handler is installed, and the older one; either may be missing.
    ErrorHandlerSlot* error_slot = nullptr;
    VaroError* varo_error = nullptr;
    bool debugmode = false;
    /// The channel lists: the start condition builds its own, the alarm selectors read theirs.
    std::vector<ChannelChoice> startChannels;
    std::vector<ChannelChoice> aChannels;

    void pause_timer(bool paused) const {
        if (set_timer1)
            set_timer1(!paused);
    }
    void install_varo_error() const {
        if (error_slot && varo_error)
            error_slot->install(varo_error);
    }
};

/// A drop-down list that tells when its list opens and closes, so that the host's timer can rest meanwhile.
class PausingCombo : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;

    void showPopup() override;
    /// Qt calls it whenever the box hides, also while its window is being destroyed: only a list that was open closes.
    void hidePopup() override;

signals:
    void opened();
    void closed();

private:
    bool open_ = false;
};

/// A label that can be clicked.
class ClickableLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// The first row of a list whose channel is `channel`, or 0.
int row_of_channel(const std::vector<ChannelChoice>& choices, int channel);

/// A byte as two capital hexadecimal digits.
QString hex_byte(int value);

} // namespace varo::older
