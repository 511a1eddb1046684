// `run_calc`: how long the logger can log before its memory is full, if it were started now.
#pragma once

#include "records/lookups.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;

namespace varo {

class Clock;

class RunCalc : public QWidget {
    Q_OBJECT

public:
    /// `set` presets the two inputs only; nothing is written or sent.
    RunCalc(const RecordSet& set, const Lookups& lookups, const Clock& clock, DateStyle dates);

    /// Reads the inputs and shows the result.
    void calculate();

protected:
    bool event(QEvent* event) override;

private:
    const Clock& clock_;
    DateStyle dates_;
    /// The entries of the interval list, in seconds.
    std::vector<std::uint32_t> periods_;
    QSpinBox* values_;
    QComboBox* interval_;
    QLabel* result_;
};

} // namespace varo
