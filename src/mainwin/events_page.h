// The Events page: the logger's 16 trigger conditions, 16 events and the event profiles of channels 1 to 6.
#pragma once

#include "link/link.h"
#include "records/events.h"
#include "startup/tables.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QTabWidget;

namespace varo {

class NumberBox;

/// `conditions`: one trigger condition.
class ConditionRow : public QWidget {
    Q_OBJECT

public:
    ConditionRow(int number, const Lookups& lookups);

    void set_condition(const Condition& condition);
    /// A comparison code of 0 is taken as "is Greater Than".
    Condition condition();

private:
    const Lookups& lookups_;
    QComboBox* trigger_;
    QComboBox* comparison_;
    NumberBox* threshold_;
    Condition condition_;
};

/// `event`: one event and the conditions that fire it.
class EventRow : public QWidget {
    Q_OBJECT

public:
    EventRow(int number, const Lookups& lookups, Prompter& prompter);

    void set_event(const LoggerEvent& event);
    LoggerEvent logger_event() const { return event_; }
    /// Redraws from the values, and tells of a type that has no row.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Lookups& lookups_;
    Prompter& prompter_;
    QLineEdit* number_;
    QComboBox* type_;
    std::array<QCheckBox*, 16> conditions_{};
    LoggerEvent event_;
};

/// `tickmap8bit`: the eight event profiles A to H of one channel. Its boxes take one row of the tab's grid, each under
/// the letter of its profile.
class TickMap : public QObject {
    Q_OBJECT

public:
    TickMap(int channel, QGridLayout* grid, int row);

    std::uint8_t value() const;
    void set_value(std::uint8_t value);

private:
    std::array<QCheckBox*, 8> boxes_{};
};

class EventsPage : public QWidget {
    Q_OBJECT

public:
    EventsPage(Link& link, Tables& tables, Clock& clock, Prompter& prompter);

    /// Reads page 3 from the logger, waits half a second for it, and shows what the record set then holds.
    void activate();
    /// "Write to Logger".
    void write();
    /// "Clear all Events / Alarms and Write to Logger".
    void clear_and_write();

    /// 1 shows conditions 1 to 13, 2 shows 14 to 16.
    void page_conditions(int step);
    /// Parts 1 to 4 of the events: five at a time, and then event 16 alone.
    void page_events(int step);

    static constexpr int profile_channels = 6;

signals:
    void sms_alarms_requested();

private:
    QWidget* make_conditions();
    QWidget* make_events();
    QWidget* make_profiles();

    Link& link_;
    Tables& tables_;
    Clock& clock_;
    QTabWidget* tabs_;
    std::array<ConditionRow*, 16> conditions_{};
    std::array<EventRow*, 16> events_{};
    std::array<TickMap*, profile_channels> profiles_{};
    int conditions_page_number_ = 1;
    int events_page_number_ = 1;
};

} // namespace varo
