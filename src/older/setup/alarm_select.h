// The older alarm selector: the editor of one of the six alarms of the older record. It keeps the alarm's four bytes
// in data1 to data4 for its host to store, and writes the alarm-reset byte `alarmdir` of the record itself.
#pragma once

#include "older/setup/condition_host.h"

#include <QCheckBox>

namespace varo {
class NumberBox;
class OptionGroup;
} // namespace varo

namespace varo::older {

/// The channels 1 to 15 with a probe, for the alarm lists (`aChannels`), after a first row "No Alarm".
std::vector<ChannelChoice> alarm_channel_choices(const OlderRecord& record);

class AlarmSelect : public QWidget {
    Q_OBJECT

public:
    /// The host's `aChannels` must be filled first: they are the rows of the list.
    AlarmSelect(ConditionHost& host, int alarmnumber, QWidget* parent = nullptr);
    ~AlarmSelect() override;

    void Init();
    void display();
    void Refresh();
    void process();

    int alarmnumber() const { return alarmnumber_; }
    int data1 = 0;
    int data2 = 0;
    int data3 = 0;
    int data4 = 0;

private:
    const ChannelChoice& shown_row() const;
    QCheckBox* check(int number) const { return checks_.at(number - 1); }
    QCheckBox* own_chain_box() const { return check(alarmnumber_ + 2); }
    void tick_own_chain_box();
    void show_reset_choice();
    void set_alarmdir_bit(bool set);
    void show_bytes();
    void chosen(int row);

    ConditionHost& host_;
    int alarmnumber_;
    QLabel* name_;
    PausingCombo* channels_;
    OptionGroup* comparison_;
    NumberBox* value_;
    QLabel* units_;
    std::vector<QCheckBox*> checks_;
    std::array<QLabel*, 4> byte_labels_{};
};

} // namespace varo::older
