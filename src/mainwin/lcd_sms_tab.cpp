/*
 * Shows the display and SMS settings held in the connected logger's record set and sends edited
 * ones back through the process object. activate() fills the controls from the record, the present
 * or absent choices then show or hide the settings below them, and each write button reads the
 * controls of its own group alone. Edits live only in the controls until they are written, so
 * leaving them unwritten changes nothing in the logger.
 */
#include "mainwin/lcd_sms_tab.h"

#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace varo {
namespace {

constexpr std::uint8_t sms_present = 0x80;
constexpr std::uint8_t sms_outgoing = 0x01;
constexpr std::uint8_t sms_incoming = 0x02;
constexpr int interval_shift = 2;
// The mask is for the unshifted value: reading shifts down first and then masks, writing masks
// first and then shifts up.
constexpr std::uint8_t interval_bits = 0x07;
constexpr std::uint8_t lcd_present = 0x01;
constexpr std::uint8_t lcd_reset = 0x02;

} // namespace

// With the modem present, outgoing allowed, incoming not, and interval 3, the byte is 0x80 | 0x01
// | (3 << 2) = 0x8D. Without a modem it is 0 whatever the other arguments say, so no stale
// permission or interval is stored.
std::uint8_t sms_control_byte(bool present, bool outgoing, bool incoming, int interval) {
    if (!present)
        return 0;
    // The interval is a combo box index, which is -1 when nothing is chosen. Without the lower
    // bound, -1 & 7 would give 7 and store the last choice; with it, 0 is stored.
    return sms_present | (outgoing ? sms_outgoing : 0) | (incoming ? sms_incoming : 0) |
           ((std::max(interval, 0) & interval_bits) << interval_shift);
}

LcdSmsTab::LcdSmsTab(ConnectedLogger& logger, DlProcess& process, const Access& access)
    : logger_(logger), process_(process), access_(access),
      lcd_(new OptionGroup({}, {"LCD Present", "NO LCD"}, "Optiongroup1", Qt::Horizontal)), lcd_settings_(new QWidget),
      flow_units_(new QComboBox), volume_channel_(new QComboBox),
      reset_(new OptionGroup({}, {"Flow Total Reset OK", "NO Flow Total Reset"}, "Optiongroup2", Qt::Horizontal)),
      sms_(new OptionGroup({}, {"SMS Present", "NO SMS"}, "Optiongroup3", Qt::Horizontal)), sms_settings_(new QWidget),
      outgoing_(new QCheckBox("Allow Outgoing SMS")), incoming_(new QCheckBox("Allow Incomming SMS")),
      interval_(new QComboBox) {
    setObjectName("Page4");
    flow_units_->setObjectName("Combo4");
    // The order of the entries is the logger's coding: the stored code is the index plus 1, here
    // and in the volume channel box. Adding or moving an entry changes what is written.
    flow_units_->addItems({"Lt/Sec", "M3/Hr"});
    volume_channel_->setObjectName("Combo5");
    volume_channel_->addItems({"First Volume Channel", "Second Volume Channel", "Combined Volume Channel"});
    outgoing_->setObjectName("Check1");
    incoming_->setObjectName("Check2");
    interval_->setObjectName("Combo1");
    // Here the index itself is stored, without an offset. The eight entries use up the three bits,
    // 0 to 7, so a ninth would wrap round to 0.
    interval_->addItems({"Stay Powered Up", "10 min", "30 min", "1 hour", "3 hour", "6 hour", "12 hour", "24 hour"});
    // The option groups count their buttons from 1, so 1 is "present" and 2 is "absent" in both.
    connect(lcd_, &OptionGroup::chosen, this, [this](int value) { show_lcd(value == 1); });
    connect(sms_, &OptionGroup::chosen, this, [this](int value) { show_sms(value == 1); });

    // The groups fill the tab, one above the other with their rows spread over its height, as on the Data page. The
    // settings of a fitting that is absent keep their place, so that nothing moves when it is chosen.
    const auto settings_grid = [](QWidget* settings) {
        auto* grid = new QGridLayout(settings);
        grid->setContentsMargins({});
        grid->setHorizontalSpacing(12);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        policy.setRetainSizeWhenHidden(true);
        settings->setSizePolicy(policy);
        return grid;
    };
    /// Returns the width of the row's label.
    const auto add = [](QGridLayout* grid, QWidget* input, const QString& caption = {}) {
        // An empty grid counts one row.
        const int row = grid->count() == 0 ? 0 : grid->rowCount();
        // Equal stretch for each row spreads the rows evenly over the height of the group.
        grid->setRowStretch(row, 1);
        if (caption.isEmpty()) {
            // An input without a caption spans the label column too, and reports 0 so that it has
            // no say in the common label width.
            grid->addWidget(input, row, 0, 1, 2);
            return 0;
        }
        QLabel* label = label_for(caption, input);
        grid->addWidget(label, row, 0);
        grid->addWidget(input, row, 1);
        return label->sizeHint().width();
    };
    QGridLayout* lcd_grid = settings_grid(lcd_settings_);
    // The choice is as tall as its buttons, so that its row takes no more of the height than the others.
    reset_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    int label_width = add(lcd_grid, flow_units_, "Flow Units Displayed on LCD ");
    label_width = std::max(label_width, add(lcd_grid, volume_channel_, "Flow Display from  "));
    add(lcd_grid, reset_);
    QGridLayout* sms_grid = settings_grid(sms_settings_);
    add(sms_grid, outgoing_);
    add(sms_grid, incoming_);
    // The boxes of both groups line up.
    label_width = std::max(label_width, add(sms_grid, interval_, "Power Up Interval"));
    // Set only after the last captioned row has been added, because the widest label of either
    // group decides the width for both.
    lcd_grid->setColumnMinimumWidth(0, label_width);
    sms_grid->setColumnMinimumWidth(0, label_width);

    const auto group = [](const QString& title, QWidget* choice, QWidget* settings, QWidget* write) {
        auto* box = new QGroupBox(title);
        auto* column = new QVBoxLayout(box);
        column->setSpacing(12);
        column->addWidget(choice, 0, Qt::AlignLeft);
        // Only the settings stretch, so spare height goes to them while the choice and the write
        // button keep their own size.
        column->addWidget(settings, 1);
        column->addWidget(write, 0, Qt::AlignLeft);
        return box;
    };
    QGroupBox* lcd_group = group("LCD Setup", lcd_, lcd_settings_,
                                 make_button(
                                     "Write LCD Info to Logger", "Lbutt2", [this] { write_lcd(); }, "download"));
    QGroupBox* sms_group = group("SMS Setup", sms_, sms_settings_,
                                 make_button(
                                     "Write SMS Info to Logger", "Lbutt1", [this] { write_sms(); }, "download"));
    auto* others = new QGroupBox("Upload and Callers");
    auto* others_row = new QHBoxLayout(others);
    others_row->addWidget(make_button(
        "FTP Setup", "Command1", [this] { emit ftp_setup_requested(); }, "export"));
    others_row->addWidget(make_button("White List Setup", "Command2", [this] { emit white_list_requested(); }));
    others_row->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(lcd_group, 1);
    column->addWidget(sms_group, 1);
    column->addWidget(others);
}

// Works from one copy of the record set taken at the start. The settings are shown or hidden by
// direct calls, so they match the record without relying on set_value() to emit chosen().
void LcdSmsTab::activate() {
    const RecordSet set = logger_.record();
    const bool lcd = set.lcd_ctrl & lcd_present;
    lcd_->set_value(lcd ? 1 : 2);
    show_lcd(lcd);
    // The codes start at 1. A code outside the list, such as 0 or 3 for the units, leaves the box
    // without a choice instead of showing a wrong one.
    flow_units_->setCurrentIndex(set.lcd_f_u >= 1 && set.lcd_f_u <= 2 ? set.lcd_f_u - 1 : -1);
    volume_channel_->setCurrentIndex(set.lcd_v_c >= 1 && set.lcd_v_c <= 3 ? set.lcd_v_c - 1 : -1);
    reset_->set_value(set.lcd_ctrl & lcd_reset ? 1 : 2);
    // Below operator level the choice can be seen but not changed.
    lcd_->setEnabled(access_.level() >= AccessLevel::operator_);
    const bool sms = set.sms_ctrl & sms_present;
    sms_->set_value(sms ? 1 : 2);
    show_sms(sms);
}

void LcdSmsTab::show_lcd(bool present) {
    lcd_settings_->setVisible(present);
}

// Also runs when the user picks a choice. Each time the settings appear they are loaded from the
// logger's record, so switching to "NO SMS" and back drops ticks that were not written.
void LcdSmsTab::show_sms(bool present) {
    sms_settings_->setVisible(present);
    if (!present)
        return;
    const std::uint8_t stored = logger_.record().sms_ctrl;
    outgoing_->setChecked(stored & sms_outgoing);
    incoming_->setChecked(stored & sms_incoming);
    interval_->setCurrentIndex((stored >> interval_shift) & interval_bits);
}

// Box indexes become codes by adding 1, so "M3/Hr" at index 1 is sent as 2, and a box without a
// choice is sent as 0. Without a display every value goes out as false or 0, whatever the hidden
// boxes hold.
void LcdSmsTab::write_lcd() {
    if (lcd_->value() == 1)
        process_.write_new_LCD_info(true, reset_->value() == 1, 1, flow_units_->currentIndex() + 1,
                                    volume_channel_->currentIndex() + 1);
    else
        process_.write_new_LCD_info(false, false, 0, 0, 0);
}

// The hidden boxes may still hold old ticks when "NO SMS" is chosen; sms_control_byte() ignores
// them and gives 0.
void LcdSmsTab::write_sms() {
    process_.write_new_SMS_Ctrl_info(sms_control_byte(sms_->value() == 1, outgoing_->isChecked(),
                                                      incoming_->isChecked(), interval_->currentIndex()));
}

} // namespace varo
