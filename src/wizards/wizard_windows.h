// The channel set-up wizards: the pressure-and-flow wizard in its two forms, the volume and flow channels wizard, and
// the choice between them by logger type.
#pragma once

#include "wizards/channel_fields.h"
#include "wizards/send_sequence.h"

#include <QWidget>

class QTabWidget;

namespace varo {

class CurrentLoopPage;
class NumberBox;
class PressurePage;
class Prompter;
class VolumePage;

/// `csuwiz1` or `csuwiz3`, on the connected logger's record set. It stays open after each Send.
class ChannelSetupWizard : public QWidget {
    Q_OBJECT

public:
    ChannelSetupWizard(WizardVariant variant, const ChannelSender& sender, Prompter& prompter);

private:
    void send_volume();
    void send_pressure();
    void send_current_loop();
    void zero_pressure();

    WizardVariant variant_;
    ChannelSender sender_;
    Prompter& prompter_;
    QTabWidget* tabs_;
    VolumePage* volume_;
    PressurePage* pressure_;
    CurrentLoopPage* current_loop_ = nullptr;
};

/// Opens the wizard of the connected logger's type, or says that there is none. Null when none opened.
ChannelSetupWizard* channel_setup_wizard(QWidget* owner, const ChannelSender& sender, Prompter& prompter);

/// `operator`: the pulse channels 2 to 4 and the K factors of channels 2 and 3, for a logger of any type.
class PulseChannelsWizard : public QWidget {
    Q_OBJECT

public:
    explicit PulseChannelsWizard(const ChannelSender& sender);

private:
    void send();

    ChannelSender sender_;
    VolumePage* volume_;
    NumberBox* first_k_;
    NumberBox* second_k_;
};

} // namespace varo
