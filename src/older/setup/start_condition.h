// The older start condition editor: on which channel, above or below which value, a logger starts logging. It shows
// the three bytes of `startcond` in the older record and writes them back.
#pragma once

#include "older/setup/condition_host.h"

namespace varo {
class NumberBox;
class OptionGroup;
} // namespace varo

namespace varo::older {

class StartCondition : public QWidget {
    Q_OBJECT

public:
    /// Init() fills it; the host keeps the list in its `startChannels`.
    explicit StartCondition(ConditionHost& host, QWidget* parent = nullptr);
    ~StartCondition() override;

    void Init();
    void start_condition_display();
    /// True when the bytes were written; false for "No Condition" and for a value out of range.
    bool start_condition_process();

    int data1 = 0;
    int data2 = 0;
    int data3 = 0;

private:
    const ChannelChoice& shown_row() const;
    void chosen(int row);
    void show_diagnostic();

    ConditionHost& host_;
    PausingCombo* channels_;
    OptionGroup* direction_;
    NumberBox* value_;
    ClickableLabel* units_;
};

} // namespace varo::older
