/*
 * Edits a start condition held in three bytes: bit 7 of the first marks it as active, bit 5 is the
 * comparison and the low four bits are the channel less one; the other two hold the count, low
 * byte first. Init() must build the host's channel list before anything is shown, because the rows
 * of the drop-down list are indexes into it. Choosing a channel, a direction or a new value runs
 * start_condition_process(), which writes the record only once a count has been found.
 */
#include "older/setup/start_condition.h"

#include "codec/number_text.h"
#include "platform/prompter.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/option_group.h"

#include <QAbstractButton>
#include <QHBoxLayout>

namespace varo::older {

StartCondition::StartCondition(ConditionHost& host, QWidget* parent)
    : QWidget(parent), host_(host), channels_(new PausingCombo),
      direction_(new OptionGroup({}, {"Above", "Below"}, "Optiongroup1", Qt::Horizontal)),
      value_(new NumberBox({10, 2, true}, "Text1")), units_(new ClickableLabel("units")) {
    setObjectName("start_condition");
    channels_->setObjectName("Combo1");
    channels_->setAccessibleName("Start condition channel");
    value_->setAccessibleName("Start condition value");
    value_->set_value(0);
    units_->setObjectName("units");
    units_->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout(this);
    row->addWidget(channels_, 2);
    row->addWidget(direction_);
    row->addWidget(value_, 1);
    row->addWidget(units_);
    for (int number = 1; number <= 4; ++number)
        row->addWidget(plain_label({}, QString("data%1txt").arg(number)));

    // The host's timer rests while the list is open and starts again when it closes.
    connect(channels_, &PausingCombo::opened, this, [this] { host_.pause_timer(true); });
    connect(channels_, &PausingCombo::closed, this, [this] { host_.pause_timer(false); });
    // The activated signal comes only from the user's choice, so the setCurrentIndex() calls in
    // Init() and start_condition_display() do not write to the record.
    connect(channels_, &QComboBox::activated, this, &StartCondition::chosen);
    connect(direction_, &OptionGroup::chosen, this, [this] { start_condition_process(); });
    connect(value_, &QLineEdit::editingFinished, this, [this] {
        // Leaving the box finishes its editing even if nothing was typed; the modified flag
        // filters that out. It is cleared first because processing may open a message and move the
        // focus, which can finish the editing again.
        if (value_->isModified()) {
            value_->setModified(false);
            start_condition_process();
        }
    });
    connect(units_, &ClickableLabel::clicked, this, &StartCondition::show_diagnostic);
}

StartCondition::~StartCondition() {
    // The value box finishes its editing when it loses the focus as the children go, after this object has gone.
    disconnect(value_, nullptr, this, nullptr);
}

// The fallback covers an empty list, where the current index is -1. It is static so that the
// returned reference stays valid; a reference to a real row holds only until Init() rebuilds the
// list.
const ChannelChoice& StartCondition::shown_row() const {
    static const ChannelChoice none{.long_name = "No Condition"};
    const int row = channels_->currentIndex();
    return row >= 0 && row < std::ssize(host_.startChannels) ? host_.startChannels[row] : none;
}

void StartCondition::Init() {
    host_.startChannels = probed_channel_choices(host_.record, "No Condition");
    channels_->clear();
    for (const ChannelChoice& choice : host_.startChannels)
        channels_->addItem(choice.long_name);
    channels_->setCurrentIndex(0);
    start_condition_display();
}

void StartCondition::start_condition_display() {
    const QByteArrayView bytes = host_.record.master.startcond.bytes();
    // The casts matter where char is signed: a stored 0xA2 would otherwise become a negative
    // number.
    data1 = static_cast<std::uint8_t>(bytes[0]);
    data2 = static_cast<std::uint8_t>(bytes[1]);
    data3 = static_cast<std::uint8_t>(bytes[2]);
    if (data1 & 0x80) {
        channels_->setEnabled(true);
        // Example: 0xA2 has bits 7 and 5 set and 2 in the low bits, which is channel 3. A channel
        // that is no longer in the list falls back to row 0.
        channels_->setCurrentIndex(row_of_channel(host_.startChannels, (data1 & 0x0F) + 1));
        direction_->setEnabled(true);
        direction_->option(1)->setEnabled(true);
        direction_->option(2)->setEnabled(true);
        value_->setEnabled(true);
        const ChannelChoice& row = shown_row();
        const OlderProbe* probe = host_.lookups.find_probe(row.probe);
        // The bytes 0x34 and 0x12 give 52 + 256 × 18 = 4660.
        const double value = probe ? shown_value(*probe, data2 + 256 * data3, inputs_of(row, host_.record, false)) : 0;
        host_.install_varo_error();
        value_->set_value(value);
        const bool negative = probe && probe->negco;
        direction_->set_value(reads_above(data1 & 0x20, negative) ? 1 : 2);
    }
    units_->setText(shown_row().units);
}

bool StartCondition::start_condition_process() {
    const ChannelChoice& row = shown_row();
    // Channel 3 gives 2, then 0x82 with the active bit, and 0xA2 if the comparison bit is added
    // below.
    data1 = (row.channel - 1) & 0xFF;
    if (row.channel == 0)
        return false;
    data1 |= 0x80;
    const OlderProbe* probe = host_.lookups.find_probe(row.probe);
    const double typed = value_->value();
    // One result serves both the rounding of the count and bit 5. If the two differed, the stored
    // count could be off by one for its comparison.
    const bool count_greater = comparison_bit(direction_->value() == 1, probe && probe->negco);
    const CountSearch search =
        probe ? threshold_count(*probe, typed, inputs_of(row, host_.record, false), 100, count_greater) : CountSearch{};
    // A probe type that is not found comes this way too, since a default CountSearch has found as
    // false. The record keeps its earlier condition.
    if (!search.found) {
        host_.prompter.tell(
            {.text = fixed_text(typed, 2) + " is outside the range of the " + row.long_name.trimmed() + " sensor",
             .title = "Out of range",
             .icon = Icon::warning});
        value_->setFocus();
        return false;
    }
    // The count is at most 65535, so each half fits its byte.
    data2 = search.count % 256;
    data3 = search.count / 256;
    if (count_greater)
        data1 |= 0x20;
    const char bytes[3]{static_cast<char>(data1), static_cast<char>(data2), static_cast<char>(data3)};
    host_.record.master.startcond = Text<3>::of_bytes({bytes, 3});
    return true;
}

void StartCondition::chosen(int row) {
    if (row < 0 || row >= std::ssize(host_.startChannels))
        return;
    units_->setText(host_.startChannels[row].units);
    // The first row has no channel and so nothing to convert; only the shown value and the data
    // fields are reset.
    if (host_.startChannels[row].channel != 0)
        start_condition_process();
    else {
        value_->set_value(0);
        data1 = data2 = data3 = 0;
    }
}

// Reads the record and not data1 to data3, so it shows what is really stored even after a value
// was refused.
void StartCondition::show_diagnostic() {
    const QByteArrayView stored = host_.record.master.startcond.bytes();
    QStringList hex, decimal, characters;
    for (int index = 0; index < 3; ++index) {
        const auto byte = static_cast<std::uint8_t>(stored[index]);
        hex << hex_byte(byte);
        decimal << QString::number(byte).rightJustified(3);
        characters << QString(QChar(byte));
    }
    host_.prompter.tell({.text = hex.join("   ") + "\n" + decimal.join(' ') + "\n" + characters.join("      "),
                         .title = "Start Condition Window",
                         .icon = Icon::warning});
}

} // namespace varo::older
