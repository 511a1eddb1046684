/*
 * Edits one of six alarms of a logger record, held as four bytes, data1 to data4, and one bit in
 * the record's alarmdir. display() decodes the bytes from the record into the controls, and
 * process() does the reverse, from the controls into the four members. User actions lead to
 * process(), directly or through chosen(), which handles a newly picked channel first. process()
 * leaves the record's alarms field alone, while the alarmdir bit is written to the record at once.
 * The bit layouts in display() and process() mirror each other and have to be changed together.
 */
#include "older/setup/alarm_select.h"

#include "codec/number_text.h"
#include "platform/prompter.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/option_group.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QStyle>
#include <QStyleOptionButton>

namespace varo::older {

namespace {

/// The six chain boxes under the one label of their numbers, each box centred under its digit, wherever the font
/// puts the digits of that text.
class ChainBoxes : public QWidget {
public:
    // At least one box is needed, because sizeHint() reads the last one. Giving the label and the
    // boxes this parent ties their lifetime to the widget.
    explicit ChainBoxes(std::vector<QCheckBox*> boxes)
        : numbers_(plain_label(numbers, "Label3")), boxes_(std::move(boxes)) {
        numbers_->setParent(this);
        for (QCheckBox* box : boxes_)
            box->setParent(this);
        place();
    }

    // There is no layout inside, so the size comes from the position that place() gave the last
    // box. The width is the larger of the label's and the right edge of that box.
    QSize sizeHint() const override {
        const QCheckBox* last = boxes_.back();
        return {std::max(numbers_->sizeHint().width(), last->x() + last->sizeHint().width()),
                numbers_->sizeHint().height() + last->sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // A new font moves the digits and a new style can change the indicator, so the boxes are
    // placed again for either.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            place();
    }

private:
    // The spaces are part of the arrangement: the boxes stand where the digits of this text fall,
    // so changing the spacing moves them.
    static constexpr const char* numbers = "   1    2   3    4    5    6 ";

    /// Where the middle of the n-th digit of the label's text stands.
    double digit_centre(int n) const {
        // Adds the width of the text before the digit and half the width of the digit. For n = 2
        // that is the width of the first eight characters plus half a "2". A digit that is not in
        // the text gives 0.
        const QString text = numbers_->text();
        const QFontMetricsF metrics(numbers_->font());
        int digits = 0;
        for (int index = 0; index < text.size(); ++index)
            if (text[index].isDigit() && ++digits == n)
                return numbers_->contentsRect().left() + metrics.horizontalAdvance(text.left(index)) +
                       metrics.horizontalAdvance(text[index]) / 2;
        return 0;
    }

    // The label is sized first, since its height is the top edge of the boxes and its contents
    // rectangle enters the digit positions.
    void place() {
        numbers_->adjustSize();
        numbers_->move(0, 0);
        for (int n = 1; n <= std::ssize(boxes_); ++n) {
            QCheckBox* box = boxes_[n - 1];
            box->resize(box->sizeHint());
            QStyleOptionButton option;
            option.initFrom(box);
            // The square of a check box is not in the middle of its widget, so the position is
            // worked out from the indicator's own rectangle.
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
            // QRect::center() works in whole pixels: an indicator 13 wide at x = 0 has its centre
            // at 6, while its true middle is 6.5. The 0.5 makes up for that, so a digit centred at
            // 40 puts the box at 34.
            box->move(qRound(digit_centre(n) - indicator.center().x() - 0.5), numbers_->height());
        }
        updateGeometry();
    }

    QLabel* numbers_;
    std::vector<QCheckBox*> boxes_;
};

} // namespace

std::vector<ChannelChoice> alarm_channel_choices(const OlderRecord& record) {
    return probed_channel_choices(record, "No Alarm");
}

// The alarm number is held within 1 to 6 because it selects both a group of four bytes and a bit.
// The host is kept by reference and has to outlive this widget.
AlarmSelect::AlarmSelect(ConditionHost& host, int alarmnumber, QWidget* parent)
    : QWidget(parent), host_(host), alarmnumber_(std::clamp(alarmnumber, 1, 6)),
      name_(plain_label("Alarm 1", "Label1")), channels_(new PausingCombo),
      comparison_(new OptionGroup({}, {"Greater Than", "Less Than"}, "Optiongroup1", Qt::Horizontal)),
      value_(new NumberBox({10, 2, true}, "Text1")), units_(plain_label({}, "units")) {
    setObjectName("alarmselect");
    channels_->setObjectName("Combo1");
    channels_->setAccessibleName("Alarm channel");
    value_->setAccessibleName("Alarm value");
    value_->set_value(0);
    const QStringList captions{"Pager Alarm",    "External Alarm", "", "", "", "", "", "",
                               "Computer Alarm", "Clear  Alarm"};
    // Box numbers count from 1. Boxes 1 and 2 are the outputs, 3 to 8 chain the alarm to alarms 1
    // to 6, which is why 2 is subtracted or added elsewhere, 9 is the computer alarm and 10 the
    // clear choice.
    for (int number = 1; number <= 10; ++number) {
        auto* box = new QCheckBox(literal_caption(captions[number - 1]));
        box->setObjectName(QString("Check%1").arg(number));
        if (number >= 3 && number <= 8)
            box->setAccessibleName(QString("Enable with alarm %1").arg(number - 2));
        checks_.push_back(box);
    }
    // Although it is hidden, this box still carries bit 0x40 of data1 from display() to process().
    check(9)->hide();
    // "Clear  Alarm" comes and goes with the outputs; its place is kept, so that the controls beside it and below
    // stay where they are, and stacked selectors stay lined up.
    QSizePolicy keeps_its_place = check(10)->sizePolicy();
    keeps_its_place.setRetainSizeWhenHidden(true);
    check(10)->setSizePolicy(keeps_its_place);
    check(10)->hide();

    auto* frame = new QFrame;
    frame->setObjectName("Shape1");
    frame->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(name_, 0, 0);
    grid->addWidget(channels_, 0, 1);
    grid->addWidget(comparison_, 0, 2);
    grid->addWidget(value_, 0, 3);
    grid->addWidget(units_, 0, 4);
    auto* outputs = new QHBoxLayout;
    for (int number : {1, 2, 9, 10})
        outputs->addWidget(check(number));
    outputs->addStretch();
    grid->addLayout(outputs, 1, 0, 1, 2);
    auto* chain = new QHBoxLayout;
    chain->addWidget(plain_label("Enable with Alarm ", "Label2"), 0, Qt::AlignBottom);
    // The range takes the entries 2 to 7 of checks_, which are the boxes 3 to 8.
    chain->addWidget(new ChainBoxes({checks_.begin() + 2, checks_.begin() + 8}));
    chain->addStretch();
    grid->addLayout(chain, 1, 2, 1, 2);
    auto* bytes = new QHBoxLayout;
    for (int index = 0; index < 4; ++index) {
        byte_labels_[index] = plain_label({}, QString("data%1txt").arg(index + 1));
        bytes->addWidget(byte_labels_[index]);
    }
    grid->addLayout(bytes, 1, 4);

    // The rows of the list match aChannels by position, and shown_row() and chosen() index by it.
    // Sorting the list or adding a row of its own would pair names with the wrong channels.
    for (const ChannelChoice& choice : host_.aChannels)
        channels_->addItem(choice.long_name);
    channels_->setCurrentIndex(0);

    connect(channels_, &PausingCombo::opened, this, [this] { host_.pause_timer(true); });
    connect(channels_, &PausingCombo::closed, this, [this] { host_.pause_timer(false); });
    // activated comes only from a choice by the user, so the setCurrentIndex() in display() does
    // not start chosen() and overwrite the bytes just read.
    connect(channels_, &QComboBox::activated, this, &AlarmSelect::chosen);
    connect(comparison_, &OptionGroup::chosen, this, [this] { process(); });
    // editingFinished also comes when the focus leaves an untouched box, so the modified flag
    // decides whether there is anything to do. It is cleared before process(), which may show a
    // message and move the focus and so bring the signal again.
    connect(value_, &QLineEdit::editingFinished, this, [this] {
        if (value_->isModified()) {
            value_->setModified(false);
            process();
        }
    });
    for (int number = 1; number <= 9; ++number)
        connect(check(number), &QCheckBox::clicked, this, [this, number] {
            if (check(number) == own_chain_box())
                tick_own_chain_box();
            process();
        });
    // The bit is the opposite of the tick: a ticked box clears the alarm's bit and an unticked one
    // sets it.
    connect(check(10), &QCheckBox::clicked, this, [this](bool ticked) {
        set_alarmdir_bit(!ticked);
        process();
    });
}

AlarmSelect::~AlarmSelect() {
    // The value box finishes its editing when it loses the focus as the children go, after this object has gone.
    disconnect(value_, nullptr, this, nullptr);
}

// Gives a fixed "No Alarm" entry when the list has no valid row, so callers get a usable reference
// in that case too. The entry is static because a reference to it is returned.
const ChannelChoice& AlarmSelect::shown_row() const {
    static const ChannelChoice none{.long_name = "No Alarm"};
    const int row = channels_->currentIndex();
    return row >= 0 && row < std::ssize(host_.aChannels) ? host_.aChannels[row] : none;
}

void AlarmSelect::tick_own_chain_box() {
    // Read-only: the alarm is always enabled with itself.
    own_chain_box()->setChecked(true);
    // Ignoring the mouse and the focus keeps the tick from being changed by hand without greying
    // the box.
    own_chain_box()->setAttribute(Qt::WA_TransparentForMouseEvents);
    own_chain_box()->setFocusPolicy(Qt::NoFocus);
}

// Changes this alarm's bit and leaves the bits of the other five. Alarm 3 uses 1 << 2, which is 4.
void AlarmSelect::set_alarmdir_bit(bool set) {
    const int bit = 1 << (alarmnumber_ - 1);
    host_.record.master.alarmdir = set ? host_.record.master.alarmdir | bit : host_.record.master.alarmdir & ~bit;
}

void AlarmSelect::show_bytes() {
    if (!host_.debugmode)
        return;
    const int bytes[4]{data1, data2, data3, data4};
    for (int index = 0; index < 4; ++index)
        byte_labels_[index]->setText(hex_byte(bytes[index]));
}

// The clear choice makes sense only with an output, so it shows once box 1 or 2 is ticked. Its
// tick is read back from the alarmdir bit, with the opposite sense.
void AlarmSelect::show_reset_choice() {
    if (!host_.record.master.has_areset)
        return;
    const bool output = check(1)->isChecked() || check(2)->isChecked();
    check(10)->setVisible(output);
    check(10)->setEnabled(output);
    if (output)
        check(10)->setChecked((host_.record.master.alarmdir & (1 << (alarmnumber_ - 1))) == 0);
}

void AlarmSelect::Init() {
    name_->setText("Alarm " + QString::number(alarmnumber_));
    tick_own_chain_box();
    check(1)->setText(literal_caption(host_.record.master.alarm1name.trimmed()));
    check(2)->setText(literal_caption(host_.record.master.alarm2name.trimmed()));
    show_bytes();
}

void AlarmSelect::display() {
    const QByteArrayView alarms = host_.record.master.alarms.bytes();
    // An alarm takes four bytes in a row, so alarm 3 starts at byte 8.
    const int first = 4 * (alarmnumber_ - 1);
    // The cast to an unsigned byte matters where char is signed: 0x85 would otherwise become a
    // negative number and spoil the arithmetic on the count below.
    data1 = static_cast<std::uint8_t>(alarms[first]);
    data2 = static_cast<std::uint8_t>(alarms[first + 1]);
    data3 = static_cast<std::uint8_t>(alarms[first + 2]);
    data4 = static_cast<std::uint8_t>(alarms[first + 3]);
    show_bytes();
    // Bit 0x80 marks an alarm that has a channel, and the low five bits hold the channel number
    // less 1. A value of 0x85 therefore means channel 6.
    if (data1 & 0x80) {
        channels_->setEnabled(true);
        channels_->setCurrentIndex(row_of_channel(host_.aChannels, (data1 & 0x1F) + 1));
        comparison_->setEnabled(true);
        comparison_->option(1)->setEnabled(true);
        comparison_->option(2)->setEnabled(true);
        value_->setEnabled(true);
        for (int number = 1; number <= 9; ++number)
            check(number)->setEnabled(true);
        // The two top bits of data4 are the outputs and the low six are the chained alarms. 0x85
        // ticks output 1 and the chain boxes of alarms 1 and 3.
        check(1)->setChecked(data4 & 0x80);
        check(2)->setChecked(data4 & 0x40);
        for (int alarm = 1; alarm <= 6; ++alarm)
            check(alarm + 2)->setChecked(data4 & (1 << (alarm - 1)));
        check(9)->setChecked(data1 & 0x40);
        // The loop above has just set this alarm's own box from the stored byte, which may lack
        // the bit, so the tick is put back.
        tick_own_chain_box();
        const ChannelChoice& row = shown_row();
        // The channel has lost its probe since the alarm was set: nothing more can be shown of it.
        if (row.probe == 0)
            return;
        const OlderProbe* probe = host_.lookups.find_probe(row.probe);
        // The threshold is stored as a count with its low byte first: data2 = 16 and data3 = 2
        // give 16 + 512 = 528, which is then turned into a reading of the probe. Without a probe
        // the box shows 0.
        value_->set_value(probe ? shown_value(*probe, data2 + 256 * data3, inputs_of(row, host_.record, true)) : 0);
        // Bit 0x20 compares counts, while the option compares readings. reads_above() translates
        // between them with the probe's negco, and comparison_bit() in process() goes the other
        // way.
        comparison_->set_value(reads_above(data1 & 0x20, probe && probe->negco) ? 1 : 2);
        // This has to follow the ticking of boxes 1 and 2, which it reads.
        show_reset_choice();
    }
    units_->setText(shown_row().units);
}

// Box 10 is left out because show_reset_choice() looks after it.
void AlarmSelect::Refresh() {
    const bool channel = shown_row().channel != 0;
    comparison_->option(1)->setEnabled(channel);
    comparison_->option(2)->setEnabled(channel);
    value_->setEnabled(channel);
    for (int number = 1; number <= 9; ++number)
        check(number)->setEnabled(channel);
}

void AlarmSelect::process() {
    const ChannelChoice& row = shown_row();
    if (row.channel == 0) {
        data1 = data2 = data3 = 0;
    } else {
        // Channel 6 gives 5 with 0x80 added, 0x85, the form that display() reads. The assignment
        // also drops old flags, so 0x20 and 0x40 are set anew below.
        data1 = ((row.channel - 1) & 0x1F) | 0x80;
        const OlderProbe* probe = host_.lookups.find_probe(row.probe);
        const double typed = value_->value();
        // The same direction goes into the search for the count and into bit 0x20, so that the
        // stored count and the stored comparison belong together.
        const bool count_greater = comparison_bit(comparison_->value() == 1, probe && probe->negco);
        const CountSearch search =
            probe ? threshold_count(*probe, typed, inputs_of(row, host_.record, true), 1000, count_greater)
                  : CountSearch{};
        // The message does not end the method: the bytes below are filled from search.count in
        // this case too.
        if (!search.found) {
            host_.prompter.tell(
                {.text = fixed_text(typed, 2) + " is outside the range of the " + row.long_name.trimmed() + " sensor"});
            value_->setFocus();
        }
        // A count of 528 is split into 16 and 2. Anything above 16 bits is cut off.
        data2 = search.count % 256;
        data3 = search.count / 256 % 256;
        if (count_greater)
            data1 |= 0x20;
    }
    data4 = 0;
    if (check(1)->isChecked())
        data4 |= 0x80;
    if (check(2)->isChecked())
        data4 |= 0x40;
    // The alarm's own bit is set whatever its box says, in line with the rule that an alarm is
    // enabled with itself.
    for (int alarm = 1; alarm <= 6; ++alarm)
        if (check(alarm + 2)->isChecked() || alarm == alarmnumber_)
            data4 |= 1 << (alarm - 1);
    if (check(9)->isChecked())
        data1 |= 0x40;
    // Boxes 1 and 2 may just have changed, so the clear choice is brought up to date with them.
    show_reset_choice();
    show_bytes();
}

// The controls are enabled first, then the bytes are worked out, and only then may a message
// appear, so the alarm is complete by the time the user reads it.
void AlarmSelect::chosen(int row) {
    if (row < 0 || row >= std::ssize(host_.aChannels))
        return;
    Refresh();
    const ChannelChoice& choice = host_.aChannels[row];
    units_->setText(choice.units);
    if (choice.channel != 0) {
        process();
        // None of the low four bits of modes is set, so the channel is not being logged. The alarm
        // stays set all the same.
        if ((choice.modes & 0x0F) == 0)
            host_.prompter.tell({.text = "This channel is not presently selected for logging\n\n"
                                         "If you require an Alarm condition on this channel\n"
                                         "it must be selected for logging\n\n"
                                         "To do this - select the 'Start Logger' tab and set \n" +
                                         choice.long_name.trimmed() + " to log Point, Average, Maximum\n" +
                                         "or Minimum\n\n"
                                         "You will then need to start the logger for the Alarm\n"
                                         "Conditions to take effect",
                                 .title = "Alarm Conditions Information",
                                 .icon = Icon::information});
        // A newly picked channel starts with the box unticked and the bit set. This comes after
        // process(), whose show_reset_choice() ticks the box from the old bit. setChecked() does
        // not emit clicked, so the bit has to be written separately.
        check(10)->setChecked(false);
        set_alarmdir_bit(true);
    } else {
        // Unticking from code does not start process(), so the bytes are cleared by hand below.
        // data4 becomes 0 here, without the alarm's own chain bit that process() would set.
        check(1)->setChecked(false);
        check(2)->setChecked(false);
        value_->set_value(0);
        data1 = data2 = data3 = data4 = 0;
        // The bit is cleared along with the alarm, and the box is hidden because there is no
        // output left to clear.
        if (host_.record.master.has_areset) {
            check(10)->hide();
            check(10)->setEnabled(false);
            check(10)->setChecked(false);
            set_alarmdir_bit(false);
        }
        show_bytes();
    }
}

} // namespace varo::older
