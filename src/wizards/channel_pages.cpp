/*
 * Two wizard pages that move their inputs to and from plain choice structs: show_choices() fills
 * the widgets and choices() reads them back. Neither page touches a record set or a logger; a
 * button click only leaves as a signal, and the owner of the page acts on it. On the pressure page
 * the chosen kind decides which inputs are visible, so apply_kind() runs both when the user picks
 * a kind and after each fill from a struct.
 */
#include "wizards/channel_pages.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace varo {

PressurePage::PressurePage() {
    setObjectName("pressure_page");
    kind_ = new OptionGroup("Pressure Channel", {"Mains Pressure", "Bore Head", "None (No Pressure)"}, "pressure_kind");
    units_ = new OptionGroup("Units:", {"bar", "kPa", "psi", "metres"}, "pressure_units");
    depth_ = new NumberBox({3, 2, true, true}, "sensor_depth");
    depth_label_ = label_for("Calculated Sensor Depth", depth_);
    metres_label_ = plain_label("Metres", "metres_label");
    depth_note_ = plain_label("Units will be set to metres. Calculated Sensor Depth must be entered as a negative "
                              "number (eg -60 or a sensor depth 60 metres below ground level)",
                              "depth_note");
    depth_note_->setWordWrap(true);
    decimals_ = new QSpinBox;
    decimals_->setObjectName("pressure_decimals");
    decimals_->setRange(0, 4);
    decimals_label_ = label_for("Number of Decimals places", decimals_);
    auto* send = new Lbutt("Send these settings to the Logger", "send_pressure");
    auto* zero = new Lbutt("Realtime Zero Adjustment", "zero_pressure");

    auto* grid = new QGridLayout(this);
    grid->addWidget(kind_, 0, 0);
    // The depth takes the place of the units, which keep their room, so that the decimals stay where they are.
    grid->addWidget(units_, 0, 1);
    QSizePolicy keeps_room = units_->sizePolicy();
    keeps_room.setRetainSizeWhenHidden(true);
    units_->setSizePolicy(keeps_room);
    auto* depth_row = new QHBoxLayout;
    depth_row->addWidget(depth_label_);
    depth_row->addWidget(depth_);
    depth_row->addWidget(metres_label_);
    depth_row->addStretch();
    auto* depth = new QWidget;
    auto* depth_column = new QVBoxLayout(depth);
    depth_column->setContentsMargins({});
    depth_column->addLayout(depth_row);
    depth_column->addWidget(depth_note_);
    // This is the same grid cell as the units group. The two can share it because apply_kind()
    // shows the units only for mains and the depth only for bore_head.
    grid->addWidget(depth, 0, 1, Qt::AlignTop);
    auto* decimals_row = new QHBoxLayout;
    decimals_row->addWidget(decimals_label_);
    decimals_row->addWidget(decimals_);
    decimals_row->addStretch();
    grid->addLayout(decimals_row, 1, 1);
    // Row 2 holds nothing and takes the spare height, which keeps the buttons in row 3 at the
    // bottom of the page.
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(zero);
    buttons->addStretch();
    buttons->addWidget(send);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    connect(kind_, &OptionGroup::chosen, this, &PressurePage::apply_kind);
    connect(send, &QPushButton::clicked, this, &PressurePage::send_clicked);
    connect(zero, &QPushButton::clicked, this, &PressurePage::zero_clicked);
    // Comes last because it ends in apply_kind(), which uses nearly every widget made above. It
    // also gives the page a consistent look before its owner supplies stored values.
    show_choices({});
}

// Hidden inputs are read too. With bore_head chosen, for example, units still holds whatever was
// last picked there, so the reader of the struct has to go by kind.
PressureChoices PressurePage::choices() const {
    return {.kind = kind_->value(), .units = units_->value(), .depth = depth_->value(), .decimals = decimals_->value()};
}

void PressurePage::show_choices(const PressureChoices& choices) {
    kind_->set_value(choices.kind);
    units_->set_value(choices.units);
    depth_->set_value(choices.depth);
    decimals_->setValue(choices.decimals);
    // Called directly, so that the visibility matches the struct whether or not set_value() emits
    // chosen.
    apply_kind(choices.kind);
}

// Mains shows units and decimals, bore_head shows the depth inputs with their note and the
// decimals, and none hides them all. Only visibility changes here, so a value typed under one kind
// is still there when the user comes back to it.
void PressurePage::apply_kind(int kind) {
    units_->setVisible(kind == PressureChoices::mains);
    for (QWidget* widget : std::initializer_list<QWidget*>{depth_label_, depth_, metres_label_, depth_note_})
        widget->setVisible(kind == PressureChoices::bore_head);
    decimals_label_->setVisible(kind != PressureChoices::none);
    decimals_->setVisible(kind != PressureChoices::none);
}

CurrentLoopPage::CurrentLoopPage() {
    setObjectName("current_loop_page");
    enabled_ = new QCheckBox("Enable 4 to 20 mA Channel Input");
    enabled_->setObjectName("current_loop_enabled");
    long_name_ = new LoggerTextBox(16, "current_loop_long");
    short_name_ = new LoggerTextBox(6, "current_loop_short");
    at_4_ma_ = new NumberBox({9, 4, true}, "value_at_4_ma");
    at_20_ma_ = new NumberBox({9, 4, true}, "value_at_20_ma");
    units_ = new LoggerTextBox(5, "current_loop_units");
    // Unlike the spin box of the pressure page, this box is given no range of permitted decimals
    // here. ChannelSetupWizard::send_current_loop() checks the number before anything is sent.
    decimals_ = new NumberBox({3, 0, false}, "current_loop_decimals");
    auto* send = new Lbutt("Send these settings to the Logger", "send_current_loop");

    auto* column = new QVBoxLayout(this);
    column->addWidget(enabled_);
    // Each box is as wide as what it takes.
    for (auto [box, characters] : {std::pair<QLineEdit*, int>{long_name_, 20}, {short_name_, 10}, {units_, 8}})
        box->setFixedWidth(box->fontMetrics().averageCharWidth() * characters + 12);
    auto* form = new QFormLayout;
    // The default growth policy depends on the platform style and may stretch fields across the
    // page; this one keeps them at their own size.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    add_row(form, "Channel Long Name (16)", long_name_);
    add_row(form, "Channel Short Name (6)", short_name_);
    add_row(form, "New Units Value @ 4 mA", at_4_ma_);
    add_row(form, "New Units Value @ 20 mA", at_20_ma_);
    add_row(form, "New Units (5)", units_);
    add_row(form, "Number of decimal places", decimals_);
    column->addLayout(form);
    column->addStretch();
    column->addWidget(send, 0, Qt::AlignRight);
    connect(send, &QPushButton::clicked, this, &CurrentLoopPage::send_clicked);
}

CurrentLoopChoices CurrentLoopPage::choices() const {
    return {.enabled = enabled_->isChecked(),
            .long_name = long_name_->text(),
            .short_name = short_name_->text(),
            .units = units_->text(),
            .at_4_ma = at_4_ma_->value(),
            .at_20_ma = at_20_ma_->value(),
            .decimals = static_cast<int>(decimals_->value())};
}

// No input here depends on another, so filling the widgets is enough and no visibility step
// follows.
void CurrentLoopPage::show_choices(const CurrentLoopChoices& choices) {
    enabled_->setChecked(choices.enabled);
    long_name_->setText(choices.long_name);
    short_name_->setText(choices.short_name);
    at_4_ma_->set_value(choices.at_4_ma);
    at_20_ma_->set_value(choices.at_20_ma);
    units_->setText(choices.units);
    decimals_->set_value(choices.decimals);
}

} // namespace varo
