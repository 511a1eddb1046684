// The general calibration window: calibrates one input channel of the connected logger, by calibration points or by
// typing the calibration and the scale directly, then fetches the channel set-up back and shows it. Timers pace the
// steps; nothing waits for a reply.
#pragma once

#include "platform/clock.h"

#include <QWidget>

class QLabel;

namespace varo {
class Commands;
class ConnectedLogger;
class Lbutt;
class NumberBox;
class Prompter;
struct Lookups;
} // namespace varo

namespace varo::older {

struct GeneralCalibrationHost {
    ConnectedLogger& logger;
    Commands& commands;
    const Lookups& lookups;
    Clock& clock;
    Prompter& prompter;
};

class CalibrateGeneral : public QWidget {
    Q_OBJECT

public:
    CalibrateGeneral(GeneralCalibrationHost& host, int chnum, QWidget* parent = nullptr);

    int chnum() const { return chnum_; }
    /// The step that each timer runs next, "0" when it rests.
    QString timer1_tag() const { return QString::number(steps_[0].tag); }
    QString timer2_tag() const { return QString::number(steps_[1].tag); }

protected:
    bool event(QEvent* event) override;
    /// Only closing ends the steps still to come; minimising or hiding the window leaves them running.
    void closeEvent(QCloseEvent* event) override;

private:
    /// The calibration procedure (0) or direct entry (1), one step a tick.
    struct Sequence {
        std::unique_ptr<Timer> timer;
        int tag = 0;
        Milliseconds interval = 100ms;
    };

    void fill_from_channel();
    void lay_out_points();
    void send_point(int point);
    void start(int sequence);
    void step(int sequence);

    GeneralCalibrationHost& host_;
    int chnum_;
    NumberBox* first_;
    NumberBox* second_;
    std::array<NumberBox*, 4> entry_{};
    QLabel* title_;
    QLabel* unitname1_;
    QLabel* unitname2_;
    QLabel* not_found_;
    Lbutt* point1_;
    Lbutt* point2_;
    Lbutt* write_calibration_;
    std::array<Sequence, 2> steps_;
};

/// Opens the window for a channel, centred and not modal, and gives it; a channel with probe 12 gets none. The window
/// closes with that of `owner`, which may be null.
CalibrateGeneral* calibration(GeneralCalibrationHost& host, int channel, QWidget* owner = nullptr);

} // namespace varo::older
