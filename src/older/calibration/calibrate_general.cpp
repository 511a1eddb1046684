/*
 * Runs the calibration window of one channel. The user either sends calibration points and then
 * has the calibration written, or types offsets and gains that go into the record set and on to
 * the logger. Both ways end in a timed sequence: start() arms a timer, and step() sends the write,
 * asks for the channel set-up and then shows the record again. The steps do not check for a reply,
 * so what appears is whatever the record holds at that tick. lay_out_points() decides by the
 * probe's calibration type which points can be used.
 */
#include "older/calibration/calibrate_general.h"

#include "link/protocol/commands.h"
#include "platform/prompter.h"
#include "records/channel_maps.h"
#include "widgets/application.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace varo::older {
namespace {

NumberBox* value_box(int decimals, const QString& name, const QString& accessible) {
    auto* box = new NumberBox({6, decimals, true}, name);
    box->setAccessibleName(accessible);
    box->set_value(0);
    return box;
}

} // namespace

// The channel number is clamped to 1..max_channels here, so the later record lookups can use
// chnum_ without a check.
CalibrateGeneral::CalibrateGeneral(GeneralCalibrationHost& host, int chnum, QWidget* parent)
    : QWidget(parent), host_(host), chnum_(std::clamp(chnum, 1, max_channels)),
      first_(value_box(3, "Text1", "First point actual value")),
      second_(value_box(3, "Text2", "Second point actual value")), title_(plain_label({}, "Label7")),
      unitname1_(plain_label({}, "unitname1")), unitname2_(plain_label({}, "unitname2")),
      not_found_(plain_label({}, "not_found")) {
    setObjectName("calibrate_general");
    setWindowTitle("General Calibration");
    setWindowIcon(icon("hammer"));
    // Without this flag a window that has a parent would be drawn inside it instead of standing on
    // its own.
    setWindowFlag(Qt::Window);
    const QStringList names{"Text3", "Text4", "Text5", "Text6"};
    const QStringList accessible{"Calibration offset", "Calibration gain", "Scale offset", "Scale gain"};
    // The order of entry_ is fixed: calibration offset, calibration gain, scale offset, scale
    // gain. fill_from_channel(), send_point() and step() use these indexes, so a reordering has to
    // be made in all of them.
    for (int index = 0; index < 4; ++index)
        entry_[index] = value_box(6, names[index], accessible[index]);
    point1_ = make_button("First Point", "Lbutt1", [this] { send_point(1); });
    point2_ = make_button("Second Point", "Lbutt2", [this] { send_point(2); });
    write_calibration_ = make_button("Write Calibration to Logger", "Lbutt3", [this] { start(0); });

    auto* procedure = new QGroupBox("Calibration Procedure");
    auto* points = new QGridLayout(procedure);
    points->addWidget(first_, 0, 0);
    points->addWidget(unitname1_, 0, 1);
    points->addWidget(point1_, 0, 2);
    points->addWidget(second_, 1, 0);
    points->addWidget(unitname2_, 1, 1);
    points->addWidget(point2_, 1, 2);
    points->addWidget(write_calibration_, 2, 0, 1, 3);

    auto* direct = new QGroupBox("Direct Entry");
    auto* entry = new QHBoxLayout(direct);
    auto* calibration = new QGroupBox("Calibration");
    auto* calibration_form = new QFormLayout(calibration);
    add_row(calibration_form, "Offset", entry_[0]);
    add_row(calibration_form, "Gain", entry_[1]);
    auto* scale = new QGroupBox("Scale");
    auto* scale_form = new QFormLayout(scale);
    add_row(scale_form, "Offset", entry_[2]);
    add_row(scale_form, "Gain", entry_[3]);
    entry->addWidget(calibration);
    entry->addWidget(scale);
    auto* right = new QVBoxLayout;
    right->addWidget(direct);
    right->addWidget(make_button("Write to Logger", "Conect_refresh", [this] { start(1); }), 0, Qt::AlignRight);

    auto* column = new QVBoxLayout(this);
    column->addWidget(title_);
    column->addWidget(not_found_);
    auto* halves = new QHBoxLayout;
    halves->addWidget(procedure);
    halves->addLayout(right);
    column->addLayout(halves);

    // The timers are made once the widgets exist, because step() reads and fills the boxes. Each
    // one carries the index of its own sequence, so the two can run side by side.
    for (int sequence = 0; sequence < 2; ++sequence)
        steps_[sequence].timer = std::make_unique<Timer>(host_.clock, [this, sequence] { step(sequence); });
    fill_from_channel();
}

// Reads the record set that the program holds and sends no command. To show the logger's own
// values, Get_Ch_setup has to be sent first and its reply stored.
void CalibrateGeneral::fill_from_channel() {
    const RecordSet set = host_.logger.record();
    const Channel& channel = set.channel(chnum_);
    entry_[0]->set_value(channel.offset);
    entry_[1]->set_value(channel.gain);
    entry_[2]->set_value(channel.soffset);
    entry_[3]->set_value(channel.sgain);
    title_->setText(channel_title(set, chnum_));
    unitname1_->setText(channel.units.text());
    unitname2_->setText(channel.units.text());
}

bool CalibrateGeneral::event(QEvent* event) {
    // The layout is worked out again whenever the window becomes active, so a probe changed in
    // another window is taken up on return.
    if (event->type() == QEvent::WindowActivate)
        lay_out_points();
    return QWidget::event(event);
}

void CalibrateGeneral::closeEvent(QCloseEvent* event) {
    // A command already sent is left to the link, whose reply handlers still store what the logger answers.
    for (Sequence& sequence : steps_) {
        // Tag 0 marks the sequence as at rest, which is also what timer1_tag() and timer2_tag()
        // then report.
        sequence.timer->stop();
        sequence.tag = 0;
    }
    QWidget::closeEvent(event);
}

void CalibrateGeneral::lay_out_points() {
    const Probe* probe = host_.lookups.find_probe(host_.logger.record().channel(chnum_).probe);
    not_found_->setText(probe ? QString() : "Not Found");
    not_found_->setVisible(!probe);
    // With no probe row there is no calibration type to go by, so the message shows and the boxes
    // and buttons keep their present state.
    if (!probe)
        return;
    struct Layout {
        bool text1, text2, button1, button2, write;
        const char* caption1;
        const char* caption2;
    };
    // The row number is the probe's caltype: 0 allows no points, 1 the first, 2 both and 3 the
    // second. For caltype 3, the second box and button are enabled and that button reads "Point".
    static const Layout layouts[]{{false, false, false, false, false, "First Point", "Second Point"},
                                  {true, false, true, false, true, "Point", ""},
                                  {true, true, true, true, true, "First Point", "Second Point"},
                                  {false, true, false, true, true, "", "Point"}};
    // A type outside the table takes the nearest row, so 7 is treated as 3 and -1 as 0.
    const Layout& layout = layouts[std::clamp(probe->caltype, 0, 3)];
    first_->setEnabled(layout.text1);
    second_->setEnabled(layout.text2);
    point1_->setEnabled(layout.button1);
    point2_->setEnabled(layout.button2);
    write_calibration_->setEnabled(layout.write);
    point1_->set_caption(layout.caption1);
    point2_->set_caption(layout.caption2);
}

void CalibrateGeneral::send_point(int point) {
    // The user types the value in scaled units, and dividing by the scale gain undoes that: 50
    // typed with a gain of 2 is sent as 25. A gain of 0 has to be refused first, as the division
    // would give no finite number.
    const double scale_gain = entry_[3]->value();
    if (scale_gain == 0) {
        host_.prompter.tell({.text = "The scale gain is 0: no calibration point can be sent",
                             .title = "General Calibration",
                             .icon = Icon::warning});
        return;
    }
    host_.commands.Cal_point(point, chnum_, (point == 1 ? first_ : second_)->value() / scale_gain);
}

// Starting again while a sequence runs takes it back to its first step. The first run begins after
// 100 ms; step() leaves the interval at 500 ms, so later runs begin after that time.
void CalibrateGeneral::start(int sequence) {
    Sequence& run = steps_[sequence];
    run.tag = 1;
    run.timer->start_repeating(run.interval);
}

// One tick does one step: 1 sends the write, 2 asks for the channel set-up, 3 and 4 show the
// record. The second showing catches a reply that came too late for the first.
void CalibrateGeneral::step(int sequence) {
    Sequence& run = steps_[sequence];
    const int tag = run.tag;
    switch (tag) {
    case 1:
        if (sequence == 0)
            host_.commands.Cal_write(chnum_);
        else {
            // The typed values go into the record before the command, which is given just the
            // channel number and not the values.
            const double values[4]{entry_[0]->value(), entry_[1]->value(), entry_[2]->value(), entry_[3]->value()};
            host_.logger.update([&](RecordSet& set) {
                Channel& channel = set.channel(chnum_);
                channel.offset = values[0];
                channel.gain = values[1];
                channel.soffset = values[2];
                channel.sgain = values[3];
            });
            host_.commands.Put_ch_setup(chnum_);
        }
        break;
    case 2:
        host_.commands.Get_Ch_setup(chnum_);
        break;
    case 3:
    case 4:
        fill_from_channel();
        break;
    default:
        break;
    }
    // After the first step the ticks come 500 ms apart, which leaves the link time between the
    // write, the fetch and the showing.
    if (tag == 1) {
        run.interval = 500ms;
        run.timer->start_repeating(run.interval);
    }
    // `tag` still holds the step just done, so 4 ends the run and anything lower moves on by one.
    run.tag = tag >= 4 ? 0 : tag + 1;
    if (run.tag == 0)
        run.timer->stop();
}

CalibrateGeneral* calibration(GeneralCalibrationHost& host, int channel, QWidget* owner) {
    // Clamped in the same way as in the constructor, so that the probe tested belongs to the
    // channel that the window would show.
    if (host.logger.record().channel(std::clamp(channel, 1, max_channels)).probe == 12)
        return nullptr;
    return open_window<CalibrateGeneral>(owner, host, channel);
}

} // namespace varo::older
