// The pressure page (channel 1) and the current-loop page (channel 8) of the pressure-and-flow wizard.
#pragma once

#include "wizards/channel_fields.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace varo {

class Lbutt;
class LoggerTextBox;
class NumberBox;
class OptionGroup;

class PressurePage : public QWidget {
    Q_OBJECT

public:
    PressurePage();

    PressureChoices choices() const;
    // Overwrites all the inputs, hidden ones included, and then shows those that the kind uses.
    void show_choices(const PressureChoices& choices);

signals:
    void send_clicked();
    void zero_clicked();

private:
    // Expects one of the kinds of PressureChoices.
    void apply_kind(int kind);

    OptionGroup* kind_;
    OptionGroup* units_;
    // The labels are members because they are shown and hidden together with their inputs.
    QLabel* depth_label_;
    NumberBox* depth_;
    QLabel* metres_label_;
    QLabel* depth_note_;
    QLabel* decimals_label_;
    QSpinBox* decimals_;
};

class CurrentLoopPage : public QWidget {
    Q_OBJECT

public:
    // Leaves the inputs as the widgets start out; the owner calls show_choices() to fill them.
    CurrentLoopPage();

    CurrentLoopChoices choices() const;
    void show_choices(const CurrentLoopChoices& choices);

signals:
    // Carries no data: the receiver calls choices() to get the inputs.
    void send_clicked();

private:
    QCheckBox* enabled_;
    LoggerTextBox* long_name_;
    LoggerTextBox* short_name_;
    NumberBox* at_4_ma_;
    NumberBox* at_20_ma_;
    LoggerTextBox* units_;
    NumberBox* decimals_;
};

} // namespace varo
