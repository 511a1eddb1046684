// The older logging mode selector: one row per channel, for which readings the logger keeps and at what resolution.
// It reads and writes the channel's mode byte in the older record, adding the bits that follow from its probe type.
#pragma once

#include "older/tables/older_tables.h"

#include <QCheckBox>
#include <QLineEdit>

#include <functional>

namespace varo::older {

/// The bits of the older mode byte.
namespace older_mode {
constexpr int point = 0x01;
constexpr int average = 0x02;
constexpr int maximum = 0x04;
constexpr int minimum = 0x08;
constexpr int readings = 0x0F;
constexpr int internal_reference = 0x10;
constexpr int negative_coefficient = 0x20;
constexpr int high_resolution = 0x80;
} // namespace older_mode

struct ModeSelectHost {
    OlderRecord& record;
    const OlderLookups& lookups;
    /// True when the reading just ticked must be refused. Empty: nothing is refused.
    std::function<bool()> recalculate;
    /// Works out again the stop date that the host shows.
    std::function<void()> calculatestopdate;
};

class ModeSelect : public QWidget {
    Q_OBJECT

public:
    ModeSelect(ModeSelectHost& host, int channelnumber, QWidget* parent = nullptr);

    void Init();
    /// Writes the row's choices into the channel's mode byte.
    void updatemode();

    int channelnumber() const { return channel_; }
    bool is_row_shown() const { return row_shown_; }

private:
    void ticked(QCheckBox* box, std::initializer_list<QCheckBox*> type10_clears, bool asks);

    ModeSelectHost& host_;
    int channel_;
    bool row_shown_ = true;
    QLineEdit* label1_;
    QLineEdit* name_;
    QCheckBox* point_;
    QCheckBox* average_;
    QCheckBox* max_;
    QCheckBox* min_;
    QCheckBox* bit12_;
};

} // namespace varo::older
