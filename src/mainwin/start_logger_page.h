// The Start Logger page: the readings of each channel, the period and the start, and the single commands.
#pragma once

#include "link/link.h"
#include "mainwin/start_times.h"
#include "records/access.h"
#include "startup/tables.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;

namespace varo {

class DateTimeBox;
class Lbutt;
class OptionGroup;

/// `mode2`: which readings of one channel are logged. Its label and boxes take one row of the page's grid, so that
/// the boxes stand under their heads.
class ChannelReadings : public QObject {
    Q_OBJECT

public:
    ChannelReadings(int channel, QGridLayout* grid, int row);

    /// Reads the ticks from the record set, or hides the row of a channel that the logger lacks.
    void init(const RecordSet& set, int channel_count);
    /// The mode byte to start with: the ticks, over the other settings that the byte carries.
    std::uint8_t value() const;
    /// The ticks that count: none for a row that is hidden or has no probe.
    int ticked() const;
    bool counts() const { return counts_; }

    /// point, average, maximum, minimum.
    std::array<QCheckBox*, 4> boxes{};

signals:
    void ticked_by_user(QCheckBox* box);
    /// The channel's label was clicked.
    void label_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_row(bool shown);

    int channel_;
    QLabel* label_;
    std::uint8_t stored_ = 0;
    bool counts_ = false;
    bool shown_ = true;
};

class StartLoggerPage : public QWidget {
    Q_OBJECT

public:
    StartLoggerPage(Link& link, Tables& tables, const Access& access, Clock& clock, Prompter& prompter);

    void activate();

    /// Whether at most 30 readings are ticked; if not, says so.
    bool count_out_channels();
    void start(bool events_only);

    static constexpr int channel_rows = 15;

signals:
    void clone_requested();
    void run_calculator_requested();
    /// The operator wizard "Volume and Flow Channels Setup Wizard".
    void pulse_wizard_requested();

private:
    void show_times(StartOption option);
    void single_command(void (Commands::*command)());
    /// The record set of the new trip, or nothing after a message.
    std::optional<RecordSet> planned(StartOption option, bool events_only);
    void start_on_fresh_count(bool events_only);

    Link& link_;
    Tables& tables_;
    const Access& access_;
    Clock& clock_;
    Prompter& prompter_;
    std::array<ChannelReadings*, channel_rows> channels_{};
    QComboBox* period_;
    OptionGroup* startop_;
    QLabel* start_label_;
    DateTimeBox* start_dt_;
    QLabel* stop_label_;
    DateTimeBox* stop_dt_;
    QLabel* battery_;
    Lbutt* clone_;
};

} // namespace varo
