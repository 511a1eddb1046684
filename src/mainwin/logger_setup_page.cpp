/*
 * Holds the four set-up tabs and lets the access level decide which can be used. Showing the page
 * or switching tabs ends in tab_shown(), which has the visible tab load its contents from the
 * logger's data.
 */
#include "mainwin/logger_setup_page.h"

#include "mainwin/calibration_tab.h"
#include "mainwin/channel_setup_tab.h"
#include "mainwin/lcd_sms_tab.h"
#include "mainwin/location_tab.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace varo {

LoggerSetupPage::LoggerSetupPage(Link& link, Tables& tables, const Access& access, Clock& clock, StatusLine& status,
                                 Prompter& prompter)
    : access_(access), tabs_(new QTabWidget), location_(new LocationTab(link, tables, prompter)),
      channels_(new ChannelSetupTab(link, tables.lookups, access, prompter)),
      calibration_(new CalibrationTab(link, tables.lookups, clock, status, prompter)),
      lcd_sms_(new LcdSmsTab(link.logger, link.process, access)) {
    setObjectName("Channels");
    tabs_->setObjectName("Pageframe1");
    tabs_->addTab(location_, "Location / Wizard");
    tabs_->addTab(channels_, "Channel Setup");
    tabs_->addTab(calibration_, "Calibration");
    tabs_->addTab(lcd_sms_, "LCD / SMS");
    // Connected after the tabs are added, because adding the first one already changes the current
    // tab and would load it during construction.
    connect(tabs_, &QTabWidget::currentChanged, this, &LoggerSetupPage::tab_shown);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
}

// Each entry stands at the index of its tab in the Tab enum, and the loops below rely on that
// order.
std::array<bool, 4> LoggerSetupPage::allowed_tabs() const {
    const AccessLevel level = access_.level();
    return {level >= AccessLevel::owner, level >= AccessLevel::operator_, level >= AccessLevel::technician,
            level >= AccessLevel::owner};
}

void LoggerSetupPage::activate() {
    const std::array<bool, 4> open = allowed_tabs();
    for (int tab = location; tab <= lcd_sms; ++tab)
        tabs_->setTabEnabled(tab, open[tab]);
    // Called directly, since the current tab may not have changed and then no signal comes.
    tab_shown(tabs_->currentIndex());
}

void LoggerSetupPage::close_tabs_above_level() {
    const std::array<bool, 4> open = allowed_tabs();
    for (int tab = location; tab <= lcd_sms; ++tab)
        if (!open[tab])
            tabs_->setTabEnabled(tab, false);
}

void LoggerSetupPage::tab_shown(int index) {
    // If the level allows no tab, a disabled one stays current; this keeps it from loading.
    if (!tabs_->isTabEnabled(index))
        return;
    switch (index) {
    case location:
        return location_->activate();
    case channel_setup:
        return channels_->activate();
    case calibration:
        return calibration_->activate();
    case lcd_sms:
        return lcd_sms_->activate();
    default:
        return;
    }
}

} // namespace varo
