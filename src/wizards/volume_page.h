// The page of the water meters on channels 2 to 4, which the pressure-and-flow wizard and the volume and flow channels
// wizard share.
#pragma once

#include "wizards/channel_fields.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QSpinBox;

namespace varo {

class Lbutt;
class NumberBox;
class OptionGroup;

class VolumePage : public QWidget {
    Q_OBJECT

public:
    /// The labels and the flow time period group come from the wizard's form.
    enum class Form { csuwiz1, csuwiz3, pulse_channels };

    explicit VolumePage(Form form);

    VolumeChoices choices() const;
    /// Shows the choices, and the inputs that their arrangement uses.
    void show_choices(const VolumeChoices& choices);
    /// Puts a widget of the window's own where csuwiz3 has its flow time period; no arrangement hides it.
    void add_beside_units(QWidget* widget);

signals:
    void send_clicked();

private:
    void apply_arrangement(int arrangement);

    OptionGroup* arrangement_;
    OptionGroup* dual_meter_;
    QLabel* first_channel_label_;
    QLabel* first_litres_label_;
    NumberBox* first_litres_;
    QLabel* second_channel_label_;
    QLabel* second_litres_label_;
    NumberBox* second_litres_;
    OptionGroup* units_;
    QLabel* decimals_label_;
    QSpinBox* decimals_;
    OptionGroup* flow_period_ = nullptr;
    Lbutt* send_;
    QGridLayout* grid_;
};

} // namespace varo
