// The Logger Setup page: four tabs that change the connected logger's set-up, opened by access level.
#pragma once

#include "link/link.h"
#include "records/access.h"
#include "startup/tables.h"

#include <QWidget>

#include <array>

class QTabWidget;

namespace varo {

class LocationTab;
class ChannelSetupTab;
class CalibrationTab;
class LcdSmsTab;

class LoggerSetupPage : public QWidget {
    Q_OBJECT

public:
    enum Tab { location, channel_setup, calibration, lcd_sms };

    LoggerSetupPage(Link& link, Tables& tables, const Access& access, Clock& clock, StatusLine& status,
                    Prompter& prompter);

    /// Opens the tabs that the access level allows, and shows the one in view afresh.
    void activate();
    /// Closes the tabs that the access level no longer allows; those it newly allows open at the next activation.
    void close_tabs_above_level();

    QTabWidget& tabs() { return *tabs_; }
    LocationTab& location_tab() { return *location_; }
    ChannelSetupTab& channel_setup_tab() { return *channels_; }
    CalibrationTab& calibration_tab() { return *calibration_; }
    LcdSmsTab& lcd_sms_tab() { return *lcd_sms_; }

private:
    std::array<bool, 4> allowed_tabs() const;
    void tab_shown(int index);

    const Access& access_;
    QTabWidget* tabs_;
    LocationTab* location_;
    ChannelSetupTab* channels_;
    CalibrationTab* calibration_;
    LcdSmsTab* lcd_sms_;
};

} // namespace varo
