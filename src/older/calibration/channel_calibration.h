// The older channel calibration control: an editor of one channel of the older record, its names, probe, units and
// scale, calibration by one or two points, compensation and remote address. It exchanges nothing with the logger:
// what it writes goes to the tables only.
#pragma once

#include "older/calibration/varo_calibrate.h"
#include "older/dialogs/menulib.h"
#include "older/dialogs/older_dialogs.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace varo {
class Clock;
class HelpViewer;
class Lbutt;
class NumberBox;
} // namespace varo

namespace varo::older {

class LinkProcedures;

/// The container that holds the editor, and the shared values of the older generation that it reads.
struct CalibrationControlHost {
    OlderRecord& record;
    const OlderLookups& lookups;
    Prompter& prompter;
    Clock& clock;
    /// Where "diagnostic.on" would lie.
    QDir folder;
    /// 1: the channels 1-15; any other value: 16-30.
    int optiongroup1 = 1;
    /// One page per channel of the bank; null where the host has none.
    QTabWidget* pageframe1 = nullptr;
    /// The caption of the container; empty where it has none.
    std::function<void(const QString&)> set_caption;
    /// `timer1` of the older main window.
    std::function<void(bool)> set_timer1;
    /// The current value of each channel in SI units, by channel number.
    std::array<double, older_channels + 1> RT_SI{};
    /// The custom equations; "x" is none.
    std::array<QString, 8> custeq{"x", "x", "x", "x", "x", "x", "x", "x"};
    /// The two-point results.
    const CalibrationState* calibration = nullptr;
    /// Where the units calculator leaves its results, `ret_offset` and `ret_gain`.
    OlderShared shared;
    /// The older link, whose received bytes a channel write discards.
    LinkProcedures* link = nullptr;
    QString Errormessage;
    bool comm_port_in_use = false;
};

/// The remote address byte of a channel 16-30 from its module and its channel within the module.
int remote_address_byte(int module, int channel);

class ChannelCalibration : public QWidget {
    Q_OBJECT

public:
    /// Captions the host's pages of the bank and loads its first channel.
    explicit ChannelCalibration(CalibrationControlHost& host, QWidget* parent = nullptr);

    void reload(int nextchannel);
    /// The whole write of the channel in the editor.
    void write();

    int channel() const { return channel_; }
    bool changed = false;
    bool probemodified = false;
    bool first_point = false;
    bool second_point = false;
    int caltype = 0;
    bool intcal = false;
    double newcaloffset = 0;
    double newcalgain = 1;
    QStringList allowedunits;
    QStringList allowedprobes;

private:
    void build();
    NumberBox* box(int number) const { return boxes_.at(number - 1); }
    void set_box(int number, double value);
    void lay_out_calibration(int type);
    void show_compensation(bool shown);
    void set_probe_list(const QString& name);
    void probe_chosen(int row);
    void unit_from(const OlderUnit* unit);
    void point(int which);
    void clear_calibration(bool reset);
    void read_probe();
    void caption_page(int channel);
    bool lock_battery_channel() const;
    void set_editable(bool editable);
    const OlderProbe* stored_probe() const;
    void rebuild_summaries();
    void calculate_units();
    void open_notes();

    CalibrationControlHost& host_;
    int channel_ = 1;
    int help_topic_ = 0;
    /// While the program sets the boxes, their reactions to the user stay quiet.
    bool loading_ = false;
    MenuLib menulib_;
    QPointer<HelpViewer> notes_;
    std::vector<NumberBox*> boxes_;
    QLineEdit* long_name_;
    QLineEdit* short_name_;
    QLineEdit* units_;
    QLineEdit* first_units_;
    QLineEdit* second_units_;
    QLineEdit* reading_;
    QComboBox* probes_;
    QSpinBox* spinner_;
    QLabel* heading_;
    QLabel* first_label_;
    QLabel* second_label_;
    QLabel* actual_label_;
    QGroupBox* compensation_;
    std::vector<QWidget*> remote_;
    std::map<QString, Lbutt*> buttons_;
};

} // namespace varo::older
