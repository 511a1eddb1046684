// "Channel Setup": the probe, names, units and decimals of one channel, written into the logger.
#pragma once

#include "link/link.h"
#include "records/access.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace varo {

class NumberBox;

class ChannelSetupTab : public QWidget {
    Q_OBJECT

public:
    ChannelSetupTab(Link& link, const Lookups& lookups, const Access& access, Prompter& prompter);

    void activate();
    void show_channel(int number);
    /// "Write New Channel Information to the Logger".
    void write();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Probe* chosen_probe();
    void probe_chosen();
    void fill_units(const Probe& probe);
    void unit_chosen();

    Link& link_;
    const Lookups& lookups_;
    const Access& access_;
    Prompter& prompter_;
    QSpinBox* channel_;
    QComboBox* probe_;
    QLineEdit* long_name_;
    QLineEdit* short_name_;
    QLabel* units_label_;
    QComboBox* units_list_;
    QLineEdit* units_;
    NumberBox* decimals_;
    std::vector<int> probe_array_;
    double soffset_ = 0;
    double sgain_ = 1;
    bool unit_chosen_ = false;
    bool filling_ = false;
};

} // namespace varo
