// "Calibration": calibrating one channel against known values, or typing its calibration and scale.
#pragma once

#include "link/link.h"

#include <QWidget>

#include <functional>

class QLabel;
class QSpinBox;

namespace varo {

class Lbutt;
class NumberBox;

class CalibrationTab : public QWidget {
    Q_OBJECT

public:
    CalibrationTab(Link& link, const Lookups& lookups, Clock& clock, StatusLine& status, Prompter& prompter);

    void activate();
    void show_channel(int number);
    void send_point(int point);
    /// "Write Calibration to Logger".
    void write_calibration();
    /// "Write to Logger" of the direct entry.
    void write_direct();

private:
    /// A step of one of the two writes, each of which runs on a timer of its own.
    struct Steps {
        Timer timer;
        int step = 0;
        bool started_before = false;
    };

    void start(Steps& steps);
    /// Takes the next step of a write: `write` sends it to the logger (false stops there), then the channel's set-up is
    /// read back and shown twice over. True once the last step is done.
    bool next_step(Steps& steps, const std::function<bool(int channel)>& write);
    void calibration_step();
    void direct_step();
    void show_values();
    bool has_scale_gain();

    Link& link_;
    const Lookups& lookups_;
    StatusLine& status_;
    Prompter& prompter_;
    QSpinBox* channel_;
    QLabel* title_;
    std::array<NumberBox*, 2> points_{};
    std::array<QLabel*, 2> unit_names_{};
    std::array<Lbutt*, 2> point_buttons_{};
    Lbutt* write_calibration_;
    /// Offset, gain, scale offset, scale gain.
    std::array<NumberBox*, 4> direct_{};
    Steps calibration_;
    Steps direct_steps_;
};

} // namespace varo
