/*
 * Shows one channel's set-up from the connected logger's record and writes the edited set-up back
 * into the logger. activate() sets the channel range and calls show_channel(), which fills the
 * boxes and builds the probe list, with probe_array_ beside it row for row. Choosing a probe
 * refills the names and the unit list; choosing a unit keeps its scale in soffset_ and sgain_
 * until write() takes it. write() copies what is on show into a closure and hands that to
 * Ready_To_Start, so later edits in the tab do not change what is stored.
 */
#include "mainwin/channel_setup_tab.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

namespace varo {
namespace {

// The channel record takes its decimals as an unsigned byte, so 255 is the highest count that
// survives the cast in write(); 256 would wrap to 0.
constexpr int largest_decimals = 255;

} // namespace

ChannelSetupTab::ChannelSetupTab(Link& link, const Lookups& lookups, const Access& access, Prompter& prompter)
    : link_(link), lookups_(lookups), access_(access), prompter_(prompter), channel_(new QSpinBox),
      probe_(new QComboBox), long_name_(new LoggerTextBox(Text<16>::width, "Text1")),
      short_name_(new LoggerTextBox(Text<6>::width, "Text2")), units_list_(new QComboBox),
      units_(new LoggerTextBox(Text<5>::width, "Text3")), decimals_(new NumberBox({3, 0}, "Text4")) {
    setObjectName("Page2");
    channel_->setObjectName("Spinner1");
    channel_->setRange(1, 1);
    probe_->setObjectName("Combo3");
    units_list_->setObjectName("Combo2");
    decimals_->set_value(0);
    connect(channel_, &QSpinBox::valueChanged, this, [this](int number) {
        if (!filling_)
            show_channel(number);
    });
    // activated reports the user's choices alone, so filling the lists and setting their index in
    // code does not run these handlers.
    connect(probe_, &QComboBox::activated, this, &ChannelSetupTab::probe_chosen);
    connect(units_list_, &QComboBox::activated, this, &ChannelSetupTab::unit_chosen);
    units_->installEventFilter(this);

    // The groups fill the tab, one above the other with their rows spread over its height, as on the Data page.
    const auto spread_group = [](const QString& title) {
        auto* group = new QGroupBox(title);
        auto* grid = new QGridLayout(group);
        grid->setHorizontalSpacing(12);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        return std::pair{group, grid};
    };
    const auto add = [](QGridLayout* grid, const QString& caption, QWidget* box) {
        // An empty grid counts one row.
        const int row = grid->count() == 0 ? 0 : grid->rowCount();
        QLabel* label = label_for(caption, box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->setRowStretch(row, 1);
        return label;
    };
    const auto [channel_group, channel_grid] = spread_group("Channel and Probe");
    QLabel* channel_label = add(channel_grid, "Channel Number", channel_);
    add(channel_grid, "Probe Type", probe_);
    add(channel_grid, "Long Name (16 Characters)", long_name_);
    add(channel_grid, "Short Name (6 Characters)", short_name_);
    const auto [units_group, units_grid] = spread_group("Units and Decimals");
    units_label_ = add(units_grid, "Select Required Units", units_list_);
    add(units_grid, "Units Name (6 Characters)", units_);
    QLabel* decimals_label = add(units_grid, "Number of Decimal Places to Display", decimals_);
    // A probe without units hides the list; its row keeps its place, so that the rows below stay where they were.
    for (QWidget* widget : std::initializer_list<QWidget*>{units_label_, units_list_}) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    // The labels of both groups line up.
    const int label_width = std::max(channel_label->sizeHint().width(), decimals_label->sizeHint().width());
    channel_grid->setColumnMinimumWidth(0, label_width);
    units_grid->setColumnMinimumWidth(0, label_width);

    auto* write_row = new QHBoxLayout;
    write_row->addWidget(make_button(
        "Write New Channel Information to the Logger", "Conect_refresh", [this] { write(); }, "download"));
    write_row->addStretch();
    auto* column = new QVBoxLayout(this);
    // The stretch factors are the row counts, 4 and 3, so that a row gets about the same height in
    // both groups.
    column->addWidget(channel_group, channel_grid->rowCount());
    column->addWidget(units_group, units_grid->rowCount());
    column->addLayout(write_row);
}

void ChannelSetupTab::activate() {
    // The range follows the connected logger, which need not be the one of the last entry.
    const int count = std::max(1, link_.logger.record().channel_count());
    // A smaller range can pull the spin box's value down and emit valueChanged: with 8 shown and a
    // logger of 4 channels, it becomes 4. filling_ mutes that signal, because the call at the end
    // shows the channel in any case.
    filling_ = true;
    channel_->setRange(1, count);
    filling_ = false;
    probe_->setEnabled(access_.level() >= AccessLevel::operator_);
    show_channel(channel_->value());
}

void ChannelSetupTab::show_channel(int number) {
    const RecordSet set = link_.logger.record();
    // A scale chosen for the channel shown before must not be written to this one.
    unit_chosen_ = false;
    if (const LogType* type = lookups_.find_logtype(set.logtype)) {
        // Channels count from 1 and channel_types from 0, so number must lie between 1 and the
        // length of that list.
        const QString channel_type = type->channel_types.at(number - 1).trimmed();
        probe_array_.clear();
        probe_->clear();
        for (const ChannelType& allowed : lookups_.channeltype)
            if (allowed.name.trimmed() == channel_type) {
                probe_array_.push_back(allowed.probe);
                const Probe* probe = lookups_.find_probe(allowed.probe);
                if (!probe)
                    prompter_.tell({"Not Found"});
                // An unknown probe still gets a row, without a name, because the row number is the
                // index into probe_array_.
                probe_->addItem(probe ? probe->pname.trimmed() : QString());
            }
    }
    const Channel& channel = set.channel(number);
    long_name_->setText(channel.long_name.text());
    short_name_->setText(channel.short_name.text());
    units_->setText(channel.units.text());
    decimals_->set_value(channel.dec);
    const auto shown = std::ranges::find(probe_array_, channel.probe);
    // With probe_array_ holding 3, 7, 9 and the channel using 7, the distance is 1, which selects
    // the second row. A probe that is not in the list gives -1, an empty selection.
    probe_->setCurrentIndex(shown == probe_array_.end() ? -1 : static_cast<int>(shown - probe_array_.begin()));
    if (!lookups_.find_probe(channel.probe))
        prompter_.tell({"Probe not found"});
    units_list_->clear();
    const Probe* probe = chosen_probe();
    units_label_->setVisible(probe && probe->pnumber != 0);
    units_list_->setVisible(probe && probe->pnumber != 0);
    if (probe && probe->pnumber != 0)
        fill_units(*probe);
}

// Turns the selected row into its lookup entry by way of probe_array_. Null means either no
// selection, which passes silently, or a number that the lookup lacks, which the user is told;
// callers must test for it.
const Probe* ChannelSetupTab::chosen_probe() {
    const int row = probe_->currentIndex();
    if (row < 0 || row >= std::ssize(probe_array_))
        return nullptr;
    const Probe* probe = lookups_.find_probe(probe_array_[row]);
    if (!probe)
        prompter_.tell({"Probe not found"});
    return probe;
}

void ChannelSetupTab::fill_units(const Probe& probe) {
    units_list_->clear();
    for (const Unit& unit : lookups_.units)
        if (unit.qname.trimmed() == probe.quantity.trimmed())
            units_list_->addItem(unit.unitname);
    // Adding to an empty combo box selects its first item; without this the tab would show a unit
    // that nobody picked.
    units_list_->setCurrentIndex(-1);
}

// Puts the probe's own names over whatever is in the name boxes and offers the units of its
// quantity. The units text and the decimals stay until a unit is chosen.
void ChannelSetupTab::probe_chosen() {
    const Probe* probe = chosen_probe();
    if (!probe)
        return;
    long_name_->setText(probe->long_name.trimmed());
    short_name_->setText(probe->short_name.trimmed());
    const bool has_units = probe->pnumber != 0;
    units_label_->setVisible(has_units);
    units_list_->setVisible(has_units);
    if (has_units)
        fill_units(*probe);
}

// Finds the unit by the probe's quantity and the listed name, which is compared untrimmed because
// fill_units() added it that way. Without a probe nothing matches, and the user is told so. The
// scale is just remembered here; write() stores it.
void ChannelSetupTab::unit_chosen() {
    const Probe* probe = chosen_probe();
    const QString name = units_list_->currentText();
    const auto unit = std::ranges::find_if(lookups_.units, [&](const Unit& other) {
        return probe && other.qname.trimmed() == probe->quantity.trimmed() && other.unitname == name;
    });
    if (unit == lookups_.units.end())
        return prompter_.tell({"Unit Not Found"});
    units_->setText(unit->unit.trimmed());
    decimals_->set_value(unit->decplace);
    soffset_ = unit->offset;
    sgain_ = unit->gain;
    unit_chosen_ = true;
}

// Entering the units box with a probe selected applies that probe again, which also replaces
// edited names and leaves the unit list without a selection. The event then goes on to the box,
// which needs it to handle the focus.
bool ChannelSetupTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == units_ && event->type() == QEvent::FocusIn && probe_->currentIndex() >= 0)
        probe_chosen();
    return QWidget::eventFilter(watched, event);
}

void ChannelSetupTab::write() {
    const double decimals = decimals_->value();
    if (decimals < 0 || decimals > largest_decimals)
        return prompter_.tell({"The Number of Decimal Places must be from 0 to 255\nNothing has been written",
                               "Channel NOT Written", Icon::stop});
    if (!link_.trips.ok_to_start())
        return;
    // What the tab shows when Write is pressed goes in once the logger has been prepared.
    const int number = channel_->value();
    const Probe* chosen = chosen_probe();
    // The probe is copied, so that the closure does not depend on a pointer into the lookups when
    // it runs.
    const std::optional<Probe> probe = chosen ? std::optional<Probe>(*chosen) : std::nullopt;
    // isHidden() tells whether the list itself was hidden, whereas isVisible() would also be false
    // whenever the tab is not on the screen.
    const bool scale = unit_chosen_ && !units_list_->isHidden();
    // Members would be read through this at the time the closure runs, hence the named copies of
    // the texts and the scale. The locals are copied by the = capture.
    const auto store = [=, this, long_name = long_name_->text(), short_name = short_name_->text(),
                        units = units_->text(), soffset = soffset_, sgain = sgain_] {
        link_.logger.logger_ready_to_start = true;
        if (!probe)
            prompter_.tell({"Not Found"});
        link_.logger.update([&](RecordSet& set) {
            Channel& channel = set.channel(number);
            channel.long_name = long_name;
            channel.short_name = short_name;
            channel.units = units;
            channel.dec = static_cast<std::uint8_t>(decimals);
            // Without a probe the channel keeps its probe number and equation, while the names,
            // units and decimals are still replaced.
            if (probe) {
                channel.probe = static_cast<std::uint8_t>(probe->pnumber);
                channel.eq = probe->equation;
            }
            if (scale) {
                channel.soffset = soffset;
                channel.sgain = sgain;
            }
        });
        // The command receives just the channel number, so the record has to hold the new values
        // before this call.
        link_.commands.Put_ch_setup(number);
    };
    link_.trips.Ready_To_Start(store);
}

} // namespace varo
