/*
 * Calibrates one channel of the logger in two ways: by sending measured points and having the
 * result written, or by typing the offsets and gains. The channel box decides which fields are
 * shown and filled. Both write buttons start a run of timed steps that share next_step(): write,
 * ask the logger for the channel again, then show what the record set holds. Nothing here waits
 * for a reply; the steps rely on the time between them.
 */
#include "mainwin/calibration_tab.h"

#include "records/channel_maps.h"
#include "records/status_line.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace varo {
namespace {

// Used only before the first run of each of the two procedures; later runs begin after
// step_interval.
constexpr Milliseconds first_step = 100ms;
constexpr Milliseconds step_interval = 500ms;

} // namespace

CalibrationTab::CalibrationTab(Link& link, const Lookups& lookups, Clock& clock, StatusLine& status, Prompter& prompter)
    : link_(link), lookups_(lookups), status_(status), prompter_(prompter), channel_(new QSpinBox),
      title_(plain_label({}, "Label7")),
      write_calibration_(make_button(
          "Write Calibration to Logger", "Lbutt3", [this] { write_calibration(); }, "download")),
      calibration_{Timer(clock, [this] { calibration_step(); })}, direct_steps_{
                                                                      Timer(clock, [this] { direct_step(); })} {
    setObjectName("Page3");
    channel_->setObjectName("Spinner1");
    channel_->setRange(1, 1);
    // Connected only after the range is set. A new spin box stands at 0, so the range moves it to
    // 1, and show_channel() would then run before the boxes it fills have been made.
    connect(channel_, &QSpinBox::valueChanged, this, &CalibrationTab::show_channel);
    QFont heading = title_->font();
    heading.setBold(true);
    title_->setFont(heading);

    // The two ways to calibrate fill the tab, one above the other with their rows spread over its height.
    auto* procedure = new QGroupBox("Calibration Procedure");
    auto* points = new QGridLayout(procedure);
    for (int index = 0; index < 2; ++index) {
        points_[index] = new NumberBox({6, 3, true}, QString("Text%1").arg(index + 1));
        points_[index]->setAccessibleName(QString("Actual value %1").arg(index + 1));
        unit_names_[index] = plain_label({}, QString("unitname%1").arg(index + 1));
        point_buttons_[index] =
            make_button(index == 0 ? "First Point" : "Second Point", QString("Lbutt%1").arg(index + 1),
                        [this, index] { send_point(index + 1); });
        points->addWidget(points_[index], index, 0);
        points->addWidget(unit_names_[index], index, 1);
        points->addWidget(point_buttons_[index], index, 2);
    }
    points->addWidget(write_calibration_, 2, 0, 1, 3, Qt::AlignLeft);
    points->setColumnStretch(3, 1);

    auto* direct = new QGroupBox("Direct Entry");
    auto* grid = new QGridLayout(direct);
    grid->addWidget(plain_label("Offset"), 0, 1);
    grid->addWidget(plain_label("Gain"), 0, 2);
    grid->addWidget(plain_label("Calibration"), 1, 0);
    grid->addWidget(plain_label("Scale"), 2, 0);
    // This order of the four boxes is counted on elsewhere: show_values() and direct_step() use
    // it, and index 3 is the Scale Gain by which send_point() divides.
    const std::array<QString, 4> names{"Calibration Offset", "Calibration Gain", "Scale Offset", "Scale Gain"};
    for (int index = 0; index < 4; ++index) {
        direct_[index] = new NumberBox({6, 6, true}, QString("Text%1").arg(index + 3));
        direct_[index]->setAccessibleName(names[index]);
        // Offsets go in column 1 and gains in column 2: index 2, the Scale Offset, lands in row 2,
        // column 1.
        grid->addWidget(direct_[index], 1 + index / 2, 1 + index % 2);
    }
    grid->addWidget(make_button(
                        "Write to Logger", "Conect_refresh", [this] { write_direct(); }, "download"),
                    3, 1, 1, 2, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);
    for (QGridLayout* rows : {points, grid})
        for (int row = 0; row < rows->rowCount(); ++row)
            rows->setRowStretch(row, 1);
    // A label is as tall as its text, so that a row of headings takes no more of the height than a row of boxes.
    for (QGroupBox* box : {procedure, direct})
        for (QLabel* label : box->findChildren<QLabel*>())
            label->setSizePolicy(label->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    auto* channel_row = new QHBoxLayout;
    channel_row->addWidget(label_for("Channel Number", channel_));
    channel_row->addWidget(channel_);
    channel_row->addSpacing(16);
    channel_row->addWidget(title_);
    channel_row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(channel_row);
    // The boxes share the height as 3 to 4, their numbers of rows, so that rows are about equally
    // tall in both.
    column->addWidget(procedure, points->rowCount());
    column->addWidget(direct, grid->rowCount());
}

void CalibrationTab::activate() {
    const LogType* type = lookups_.find_logtype(link_.logger.record().logtype);
    // A logger type that is not in the lookups falls back on the record set's own channel count,
    // and the box offers at least channel 1.
    channel_->setRange(1, std::max(1, type ? int(type->channels) : link_.logger.record().channel_count()));
    // Setting a spin box to the value it already has emits nothing, so for channel 1 the fields
    // must be refreshed directly.
    if (channel_->value() == 1)
        show_channel(1);
    else
        channel_->setValue(1);
}

void CalibrationTab::show_values() {
    // A copy that has to live to the end of the method, since `channel` refers into it.
    const RecordSet set = link_.logger.record();
    const Channel& channel = set.channel(channel_->value());
    title_->setText(channel_title(set, channel_->value()));
    const std::array values{channel.offset, channel.gain, channel.soffset, channel.sgain};
    for (int index = 0; index < 4; ++index)
        direct_[index]->set_value(values[index]);
    for (QLabel* label : unit_names_)
        label->setText(channel.units.text());
}

void CalibrationTab::show_channel(int number) {
    show_values();
    // Type 1 shows only the first row and type 3 only the second, each with a button called
    // "Point"; type 2 shows both. Type 0 shows neither, and hides the button that writes the
    // calibration too.
    const int type = lookups_.find_cal_type(link_.logger.record().channel(number).probe);
    const bool first = type == 1 || type == 2;
    const bool second = type == 2 || type == 3;
    const std::array shown{first, second};
    for (int index = 0; index < 2; ++index) {
        points_[index]->setVisible(shown[index]);
        unit_names_[index]->setVisible(shown[index]);
        point_buttons_[index]->setVisible(shown[index]);
    }
    point_buttons_[0]->set_caption(type == 2 || type == 0 ? "First Point" : type == 1 ? "Point" : "");
    point_buttons_[1]->set_caption(type == 2 || type == 0 ? "Second Point" : type == 3 ? "Point" : "");
    write_calibration_->setVisible(type != 0);
}

bool CalibrationTab::has_scale_gain() {
    // Looks at the box, not at the record set, so a gain that has been typed but not yet written
    // counts.
    if (direct_[3]->value() != 0)
        return true;
    prompter_.tell({"The Scale Gain is 0\nNothing has been sent to the Logger", "Calibration NOT Sent", Icon::stop});
    return false;
}

void CalibrationTab::send_point(int point) {
    // The gain is checked first because the next line divides by it.
    if (!has_scale_gain() || !link_.process.may_begin())
        return;
    // The actual value is sent with the Scale Gain taken out: 50 with a gain of 2 goes out as 25.
    link_.commands.Cal_point(point, channel_->value(), points_[point - 1]->value() / direct_[3]->value());
}

void CalibrationTab::start(Steps& steps) {
    steps.step = 1;
    // The exchange gives the old flag and sets it: the first run starts after 100 ms, the next
    // ones after 500 ms.
    steps.timer.start_once(std::exchange(steps.started_before, true) ? step_interval : first_step);
}

void CalibrationTab::write_calibration() {
    // No look at the Scale Gain is needed, as Cal_write() is given only the channel number.
    if (link_.process.may_begin())
        start(calibration_);
}

void CalibrationTab::write_direct() {
    if (has_scale_gain() && link_.process.may_begin())
        start(direct_steps_);
}

bool CalibrationTab::next_step(Steps& steps, const std::function<bool(int channel)>& write) {
    const int channel = channel_->value();
    // The step moves on before the case runs, so a case that ends the run can still set it back to
    // 0. In a first run the steps fall at about 100, 600, 1100 and 1600 ms after the press.
    switch (std::exchange(steps.step, steps.step + 1)) {
    case 1:
        if (!write(channel)) {
            // A failed write starts no further timer, so the run ends here and the channel is not
            // asked for.
            steps.step = 0;
            return false;
        }
        break;
    case 2:
        link_.commands.Get_Ch_setup(channel);
        break;
    case 3:
        show_values();
        break;
    default:
        // Shown a second time, so that an answer arriving up to about a second after the request
        // still reaches the boxes.
        show_values();
        steps.step = 0;
        return true;
    }
    steps.timer.start_once(step_interval);
    return false;
}

void CalibrationTab::calibration_step() {
    const bool done = next_step(calibration_, [this](int channel) {
        link_.commands.Cal_write(channel);
        return true;
    });
    // The points are cleared only at the last step, so they stay readable while the run is under
    // way.
    if (done)
        for (NumberBox* box : points_)
            box->set_value(0);
}

void CalibrationTab::direct_step() {
    next_step(direct_steps_, [this](int channel) {
        // Read when the timer fires, not when the button is pressed, and before a later step fills
        // the boxes again from the record set.
        const std::array values{direct_[0]->value(), direct_[1]->value(), direct_[2]->value(), direct_[3]->value()};
        // The record set must take the values before the command goes out, because Put_ch_setup()
        // is handed only the channel number. If it cannot take them, nothing is sent.
        if (!link_.logger.update([&](RecordSet& set) {
                Channel& stored = set.channel(channel);
                stored.offset = values[0];
                stored.gain = values[1];
                stored.soffset = values[2];
                stored.sgain = values[3];
            }))
            return false;
        link_.commands.Put_ch_setup(channel);
        return true;
    });
}

} // namespace varo
