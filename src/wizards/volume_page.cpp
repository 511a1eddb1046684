/*
 * One page of water-meter inputs that serves three wizard forms, which differ in a few labels and
 * in whether there is a flow time period. The arrangement governs the rest: apply_arrangement()
 * alone decides which inputs are visible and what the two channels are called. It runs when the
 * user picks an arrangement and at the end of show_choices(), while choices() reads the inputs
 * back for the owner to send.
 */
#include "wizards/volume_page.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace varo {

VolumePage::VolumePage(Form form) {
    setObjectName("volume_page");
    // The other two forms get identical pages from this constructor; their grid cell at row 3,
    // column 1 stays free for add_beside_units().
    const bool with_flow = form == Form::csuwiz3;
    arrangement_ = new OptionGroup("Flow Probe Arrangement",
                                   {"Single Channel (no Tamper)", "Single Channel  with Tamper", "Dual Channel (Combo)",
                                    "Bi Directional Pulse Pulse", "Bi Directional Pulse Line", "None (no flow probes)"},
                                   "arrangement");
    dual_meter_ = new OptionGroup("Dual Meters",
                                  {"Main Meter High Flow and Bypass Meter Low Flow", "Two Independent Flow Meters",
                                   "Two Flow Meters with Combined Total"},
                                  "dual_meter");
    first_litres_ = new NumberBox({5, 3, false}, "first_litres");
    second_litres_ = new NumberBox({5, 3, false}, "second_litres");
    first_channel_label_ = plain_label("First Pulse Channel (Logger Channel 2)", "first_channel_label");
    second_channel_label_ = plain_label("Second Pulse Channel (Logger Channel 3)", "second_channel_label");
    first_litres_label_ = label_for("Litres per Pulse", first_litres_);
    second_litres_label_ = label_for("Litres per Pulse", second_litres_);
    first_litres_->setAccessibleName("First Pulse Channel Litres per Pulse");
    second_litres_->setAccessibleName("Second Pulse Channel Litres per Pulse");
    units_ = new OptionGroup(with_flow ? "Volume Units" : "Units", {"Litre", "Cubic metre"}, "volume_units");
    decimals_ = new QSpinBox;
    decimals_->setObjectName("volume_decimals");
    decimals_->setRange(0, 4);
    decimals_label_ =
        label_for(with_flow ? "Number of Decimals places for Volume" : "Number of Decimals places", decimals_);
    // Stays null in the other forms, so each use of it below is guarded.
    if (with_flow)
        flow_period_ = new OptionGroup("Flow Time Period", {"Second", "Minute", "Hour"}, "flow_period");
    send_ = new Lbutt("Send these settings to the Logger", "send_volume");

    auto* grid = grid_ = new QGridLayout(this);
    // The left column gives rows 0 to 2 to the arrangement and rows 3 and 4 to the dual meters.
    // The right column has one item per row: litres, units, decimals, flow period or the window's
    // own widget, and the Send button.
    grid->addWidget(arrangement_, 0, 0, 3, 1);
    grid->addWidget(dual_meter_, 3, 0, 2, 1);
    auto* boxes = new QGridLayout;
    boxes->addWidget(first_channel_label_, 0, 0, 1, 2);
    boxes->addWidget(first_litres_label_, 1, 0);
    boxes->addWidget(first_litres_, 1, 1);
    boxes->addWidget(second_channel_label_, 2, 0, 1, 2);
    boxes->addWidget(second_litres_label_, 3, 0);
    boxes->addWidget(second_litres_, 3, 1);
    boxes->setRowStretch(4, 1);
    grid->addLayout(boxes, 0, 1);
    grid->addWidget(units_, 1, 1);
    auto* decimals_row = new QHBoxLayout;
    decimals_row->addWidget(decimals_label_);
    decimals_row->addWidget(decimals_);
    decimals_row->addStretch();
    grid->addLayout(decimals_row, 2, 1);
    if (flow_period_)
        grid->addWidget(flow_period_, 3, 1);
    grid->addWidget(send_, 4, 1, Qt::AlignRight | Qt::AlignBottom);
    grid->setColumnStretch(1, 1);

    // The page keeps the room of the inputs that only some arrangements show, so that nothing moves or is cut off.
    for (QWidget* input : std::initializer_list<QWidget*>{
             dual_meter_, first_channel_label_, first_litres_label_, first_litres_, second_channel_label_,
             second_litres_label_, second_litres_, units_, decimals_label_, decimals_, flow_period_}) {
        // Skips flow_period_ in the forms that have none.
        if (!input)
            continue;
        // sizePolicy() returns a copy, so the changed policy has to be set again. Starting from
        // the widget's own policy keeps its stretching behaviour.
        QSizePolicy policy = input->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        input->setSizePolicy(policy);
    }
    connect(arrangement_, &OptionGroup::chosen, this, &VolumePage::apply_arrangement);
    connect(send_, &QPushButton::clicked, this, &VolumePage::send_clicked);
    // Has to follow the creation of all the inputs, since it writes to them and then applies the
    // default arrangement.
    show_choices({});
}

// Only for a form without a flow time period, and for one widget: a grid layout accepts several
// items in a cell and would draw them over each other. The page becomes the parent of the widget.
void VolumePage::add_beside_units(QWidget* widget) {
    grid_->addWidget(widget, 3, 1);
}

// Values of hidden inputs are included, so second_litres means something only if the arrangement
// uses it. A page without a flow period group reports second.
VolumeChoices VolumePage::choices() const {
    return {.arrangement = arrangement_->value(),
            .dual_meter = dual_meter_->value(),
            .first_litres = first_litres_->value(),
            .second_litres = second_litres_->value(),
            .units = units_->value(),
            .decimals = decimals_->value(),
            .flow_period = flow_period_ ? flow_period_->value() : int(VolumeChoices::second)};
}

void VolumePage::show_choices(const VolumeChoices& choices) {
    arrangement_->set_value(choices.arrangement);
    dual_meter_->set_value(choices.dual_meter);
    first_litres_->set_value(choices.first_litres);
    second_litres_->set_value(choices.second_litres);
    units_->set_value(choices.units);
    decimals_->setValue(choices.decimals);
    if (flow_period_)
        flow_period_->set_value(choices.flow_period);
    // Needed even if set_value() emits nothing, because the visible inputs must fit the
    // arrangement just shown.
    apply_arrangement(choices.arrangement);
}

void VolumePage::apply_arrangement(int arrangement) {
    const bool dual = arrangement == VolumeChoices::dual;
    // This rests on the order of the enumerators: each arrangement from pulse_pulse upwards counts
    // as two-way. A new one has to be placed with that in mind.
    const bool two_way = arrangement >= VolumeChoices::pulse_pulse;
    const bool none = arrangement == VolumeChoices::none;
    dual_meter_->setVisible(dual);
    second_litres_->setVisible(dual);
    second_litres_label_->setVisible(dual);
    first_channel_label_->setText(two_way ? "Forward Flow (Logger Channel 2)"
                                          : "First Pulse Channel (Logger Channel 2)");
    // The reverse channel takes the first box's value, so it is named without a box of its own.
    second_channel_label_->setText(two_way ? "Reverse Flow (Logger Channel 3)"
                                           : "Second Pulse Channel (Logger Channel 3)");
    // Dual shows this label above its own litres box, pulse_pulse shows it as the reverse flow
    // with no box, and the single-channel arrangements hide it. None is ruled out separately,
    // because the order test above may take it in.
    second_channel_label_->setVisible(!none && (dual || two_way));
    // These inputs serve every arrangement that has a probe, so only none hides them.
    for (QWidget* input : std::initializer_list<QWidget*>{first_channel_label_, first_litres_label_, first_litres_,
                                                          units_, decimals_label_, decimals_})
        input->setVisible(!none);
    if (flow_period_)
        flow_period_->setVisible(!none);
}

} // namespace varo
