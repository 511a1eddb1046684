/*
 * Puts the pages together into the wizard windows and ties their buttons to the logger. On
 * opening, a window turns the current record set into choices and fills its pages. A Send goes the
 * other way: the choices are copied from the page and wrapped in a function that
 * send_channel_setup() applies to the record set once it is prepared. The wizard with tabs exists
 * in two forms picked by logger type, whereas the pulse channels wizard makes no check of the
 * type.
 */
#include "wizards/wizard_windows.h"

#include "widgets/application.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/windows.h"
#include "wizards/channel_pages.h"
#include "wizards/volume_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace varo {
namespace {

using namespace std::chrono_literals;

// The widget is returned without a parent; the layout that the caller adds it to gives it one.
QWidget* heading(const QString& text) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    auto* picture = new QLabel;
    picture->setPixmap(icon("wizard").pixmap(48, 48));
    line->addWidget(picture);
    QLabel* words = plain_label(text, "heading");
    // font() gives a constant reference, so the larger size is set on a copy and handed back. A 10
    // point font becomes 14 point.
    QFont font = words->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    words->setFont(font);
    line->addWidget(words, 1);
    return row;
}

} // namespace

// The sender is copied, but its members are references, so the logger, process and trips have to
// outlive the window, as does the prompter.
ChannelSetupWizard::ChannelSetupWizard(WizardVariant variant, const ChannelSender& sender, Prompter& prompter)
    : variant_(variant), sender_(sender), prompter_(prompter) {
    const bool csuwiz3 = variant == WizardVariant::csuwiz3;
    setObjectName(csuwiz3 ? "csuwiz3" : "csuwiz1");
    setWindowTitle("Pressure and Flow Channels Setup Wizard");
    tabs_ = new QTabWidget;
    tabs_->setObjectName("wizard_tabs");
    volume_ = new VolumePage(csuwiz3 ? VolumePage::Form::csuwiz3 : VolumePage::Form::csuwiz1);
    pressure_ = new PressurePage;
    tabs_->addTab(volume_, literal_caption("Flow Channels Setup Wizard"));
    tabs_->addTab(pressure_, literal_caption("Pressure Channel Setup Wizard"));
    if (csuwiz3) {
        current_loop_ = new CurrentLoopPage;
        tabs_->addTab(current_loop_, literal_caption("mA Setup Wizard"));
    }
    // Every tab's caption is to be read in full.
    tabs_->setMinimumWidth(tabs_->tabBar()->sizeHint().width() + 2 * style()->pixelMetric(QStyle::PM_TabBarTabHSpace));
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading("Pressure and Flow Channels Setup Wizard"));
    column->addWidget(tabs_);

    // The read-back: what the stored set-up shows as choices.
    const RecordSet set = sender_.logger.record();
    // Starts from the struct's defaults, so a member that the reading leaves alone shows its
    // default.
    VolumeChoices volume;
    read_volume_channels(set, volume, variant_);
    volume_->show_choices(volume);
    PressureChoices pressure;
    read_pressure_channel(set, pressure);
    pressure_->show_choices(pressure);
    // Null in csuwiz1, which has no such tab; the connections for it are made only here.
    if (current_loop_) {
        current_loop_->show_choices(read_current_loop_channel(set));
        // Edits that were not sent are forgotten when the user leaves the tab.
        connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
            // The reset takes place on arrival at the tab, and reads the record set afresh so that
            // values stored since the window opened appear. The other two tabs keep their unsent
            // edits.
            if (tabs_->widget(index) == current_loop_)
                current_loop_->show_choices(read_current_loop_channel(sender_.logger.record()));
        });
        connect(current_loop_, &CurrentLoopPage::send_clicked, this, &ChannelSetupWizard::send_current_loop);
    }
    connect(volume_, &VolumePage::send_clicked, this, &ChannelSetupWizard::send_volume);
    connect(pressure_, &PressurePage::send_clicked, this, &ChannelSetupWizard::send_pressure);
    connect(pressure_, &PressurePage::zero_clicked, this, &ChannelSetupWizard::zero_pressure);
}

// The choices are captured by value because the function may run later, when the inputs may have
// changed or the window may be gone. The result of send_channel_setup() is not needed, since the
// user has already been told why it stopped.
void ChannelSetupWizard::send_volume() {
    const VolumeChoices choices = volume_->choices();
    send_channel_setup(sender_,
                       [choices, variant = variant_](RecordSet& set) { write_volume_channels(set, choices, variant); });
}

void ChannelSetupWizard::send_pressure() {
    const PressureChoices choices = pressure_->choices();
    send_channel_setup(sender_, [choices](RecordSet& set) { write_pressure_channel(set, choices); });
}

void ChannelSetupWizard::send_current_loop() {
    const CurrentLoopChoices choices = current_loop_->choices();
    // Checked before send_channel_setup(), so that a bad number neither raises its question nor
    // starts the preparation. The page stays open with the number in it to be corrected.
    if (choices.decimals < 0 || choices.decimals > most_current_loop_decimals) {
        prompter_.tell({QString("The Number of decimal places must be from 0 to %1").arg(most_current_loop_decimals),
                        "Can't Do", Icon::warning});
        return;
    }
    send_channel_setup(sender_, [choices](RecordSet& set) { write_current_loop_channel(set, choices); });
}

// Acts on the logger directly through the process, without preparing a record set or using the
// inputs of the page. Only a yes starts it; the other answer just reports that nothing was set.
void ChannelSetupWizard::zero_pressure() {
    if (prompter_.ask({.text = "Is the pressure sensor connected to atmospheric pressure ONLY?",
                       .title = "ZERO Pressure Sensor",
                       .icon = Icon::question,
                       .buttons = Buttons::yes_no}))
        sender_.process.zero_pressure();
    else
        prompter_.tell({"Zero point NOT Set", "ZERO Pressure Sensor", Icon::information, 2s});
}

ChannelSetupWizard* channel_setup_wizard(QWidget* owner, const ChannelSender& sender, Prompter& prompter) {
    // Type 1 opens csuwiz1 and type 3 opens csuwiz3. Type 2, for example, brings the message and a
    // null result, which the caller has to allow for.
    const int type = sender.logger.record().logtype;
    if (type == 1 || type == 3)
        return open_window<ChannelSetupWizard>(owner, type == 1 ? WizardVariant::csuwiz1 : WizardVariant::csuwiz3,
                                               sender, prompter);
    prompter.tell({"There is No Wizard for type " + QString::number(type) + " loggers yet", "Can't Do", Icon::warning});
    return nullptr;
}

PulseChannelsWizard::PulseChannelsWizard(const ChannelSender& sender) : sender_(sender) {
    setObjectName("operator");
    setWindowTitle("Volume and Flow Channels Setup Wizard");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    volume_ = new VolumePage(VolumePage::Form::pulse_channels);
    first_k_ = new NumberBox({1, 2, false}, "first_k_factor");
    second_k_ = new NumberBox({1, 2, false}, "second_k_factor");
    auto* factors_box = new QWidget;
    auto* factors = new QFormLayout(factors_box);
    factors->setContentsMargins({});
    factors->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    add_row(factors, "First Pulse Channel  K Factor", first_k_);
    add_row(factors, "Second Pulse Channel  K Factor", second_k_);
    // Uses the cell that is free because the pulse_channels form has no flow time period.
    volume_->add_beside_units(factors_box);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading("Volume and Flow Channels Setup Wizard"));
    column->addWidget(volume_);

    const RecordSet set = sender_.logger.record();
    VolumeChoices choices;
    // Read as for csuwiz1, the variant whose page likewise has no flow time period.
    read_volume_channels(set, choices, WizardVariant::csuwiz1);
    volume_->show_choices(choices);
    // The K factors are not part of VolumeChoices, so they are read straight from the sgain of
    // channels 2 and 3.
    first_k_->set_value(set.channel(2).sgain);
    second_k_->set_value(set.channel(3).sgain);
    connect(volume_, &VolumePage::send_clicked, this, &PulseChannelsWizard::send);
}

// The factors travel beside the choices, both copied at the click, so that one write stores them
// together.
void PulseChannelsWizard::send() {
    const VolumeChoices choices = volume_->choices();
    const KFactors factors{first_k_->value(), second_k_->value()};
    send_channel_setup(sender_, [choices, factors](RecordSet& set) { write_pulse_channels(set, choices, factors); });
}

} // namespace varo
