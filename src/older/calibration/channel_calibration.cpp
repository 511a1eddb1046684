/*
 * Edits one channel of an older logger at a time in numbered boxes and copies the result into the
 * host's record. build() makes the widgets once, reload() fills them for a channel, and the
 * buttons change the boxes until write() stores them. The signal handlers raise `changed` and
 * `probemodified`, which decide what write() does and when the user is asked to save. Filling a
 * box from code fires many of the same handlers, so the order of the assignments matters. For a
 * probe with intcal, point() just notes the points taken and write() takes offset and gain from
 * the record.
 */
#include "older/calibration/channel_calibration.h"

#include "codec/number_text.h"
#include "older/link/link_procedures.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "widgets/help_viewer.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>

#include <utility>

namespace varo::older {
namespace {

QLineEdit* line(const QString& name, const QString& accessible, int length = 16) {
    auto* edit = new LoggerTextBox(length, name);
    edit->setAccessibleName(accessible);
    return edit;
}

/// Pauses the older main window's timer while the probe list is open.
class ProbeList : public QComboBox {
public:
    // Gets true when the list opens and false when it closes; it may be left empty.
    std::function<void(bool)> pause;

    void showPopup() override {
        // Set before the list is shown, so that the hidePopup() that follows finds it and lets the
        // timer run again.
        open_ = true;
        if (pause)
            pause(true);
        QComboBox::showPopup();
    }
    /// Qt calls it whenever the box hides, also while its window is being destroyed: only a list that was open closes.
    void hidePopup() override {
        QComboBox::hidePopup();
        // std::exchange clears the flag before the callback runs, so a second hide does not report
        // another closing.
        if (std::exchange(open_, false) && pause)
            pause(false);
    }

private:
    bool open_ = false;
};

} // namespace

// Packs a remote address into one byte, with the module in the high four bits and the channel in
// the low four, both counted from 0. Module 2, channel 3 gives 16 + 2 = 18. Zero or less counts as
// 1, and the mask wraps a module above 16: 17 gives the same byte as 1.
int remote_address_byte(int module, int channel) {
    const int high = module > 0 ? (module - 1) * 16 : 0;
    const int low = channel > 0 ? channel - 1 : 0;
    return (high + low) & 0xFF;
}

ChannelCalibration::ChannelCalibration(CalibrationControlHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("calibration");
    menulib_.setObjectName("Menulib1");
    // The widgets have to exist before reload() fills them.
    build();
    const bool first_bank = host_.optiongroup1 == 1;
    // The first bank has as many pages as the logger has channels, up to one table. The second
    // bank captions a full table, whose pages stand for the channels from channels_per_table + 1
    // on.
    const int pages = first_bank ? std::min(host_.record.master.numofch, channels_per_table) : channels_per_table;
    for (int page = 1; page <= pages; ++page)
        caption_page(first_bank ? page : page + channels_per_table);
    reload(first_bank ? 1 : channels_per_table + 1);
}

void ChannelCalibration::build() {
    // Box n is kept at index n - 1. The numbers that belong to text boxes, such as 1, 2 and 5,
    // stay null here, so box() must not be used for them.
    boxes_.assign(16, nullptr);
    const auto number_box = [this](int number, NumberFormat format, const QString& accessible) {
        auto* made = new NumberBox(format, QString("Text%1").arg(number));
        made->setAccessibleName(accessible);
        made->set_value(0);
        boxes_[number - 1] = made;
        return made;
    };
    const NumberFormat wide{10, 8, true};
    number_box(3, wide, "Scale offset");
    number_box(4, wide, "Scale gain");
    number_box(6, {6, 2, true}, "First point actual value");
    number_box(7, {6, 2, true}, "Second point actual value");
    number_box(10, wide, "Calibration offset");
    number_box(11, wide, "Calibration gain");
    number_box(13, wide, "First compensation coefficient");
    number_box(14, wide, "Second compensation coefficient");
    number_box(15, {2, 0}, "Module address");
    number_box(16, {2, 0}, "Channel number within the module");
    long_name_ = line("Text1", "Long name");
    short_name_ = line("Text2", "Short name", 6);
    units_ = line("Text5", "Units", 6);
    first_units_ = line("Text8", "Units of the first point");
    second_units_ = line("Text9", "Units of the second point");
    reading_ = line("Text12", "Reading", 40);
    for (QLineEdit* read_only : {first_units_, second_units_, reading_})
        read_only->setReadOnly(true);
    auto* probe_list = new ProbeList;
    // The host's timer is told the opposite of `paused`: it stops while the list is open and runs
    // again once the list closes.
    probe_list->pause = [this](bool paused) {
        if (host_.set_timer1)
            host_.set_timer1(!paused);
    };
    probes_ = probe_list;
    probes_->setObjectName("Combo1");
    probes_->setAccessibleName("Probe");
    spinner_ = new QSpinBox;
    spinner_->setObjectName("Spinner1");
    spinner_->setAccessibleName("Decimal Places");
    spinner_->hide();
    heading_ = plain_label("Channel Name", "Label7");
    first_label_ = plain_label("First Point", "Label13");
    second_label_ = plain_label("Second Point", "Label14");
    actual_label_ = plain_label("Actual Value", "Label17");

    // Buttons are also kept by object name, because lay_out_calibration(), set_editable() and
    // reload() look them up that way. Renaming one means changing those names too.
    const auto button = [this](const QString& caption, const QString& name, std::function<void()> action) {
        Lbutt* made = make_button(caption, name, std::move(action));
        buttons_[name] = made;
        return made;
    };

    auto* names = new QGroupBox;
    auto* names_form = new QGridLayout(names);
    names_form->addWidget(heading_, 0, 0, 1, 3);
    names_form->addWidget(label_for("Long Name", long_name_), 1, 0);
    names_form->addWidget(long_name_, 1, 1);
    names_form->addWidget(label_for("Short Name", short_name_), 2, 0);
    names_form->addWidget(short_name_, 2, 1);
    names_form->addWidget(button("Reset", "Command12",
                                 [this] {
                                     // Brings back the names from the record. The host's caption
                                     // is set as well, so that it does not keep showing a name
                                     // that has been dropped.
                                     const OlderChannel& stored = host_.record.channel(channel_);
                                     if (host_.set_caption)
                                         host_.set_caption(stored.long_name);
                                     long_name_->setText(stored.long_name);
                                     short_name_->setText(stored.short_name);
                                 }),
                          1, 2);
    names_form->addWidget(button("Clear", "Command13",
                                 [this] {
                                     if (host_.set_caption)
                                         host_.set_caption({});
                                     long_name_->clear();
                                     short_name_->clear();
                                 }),
                          2, 2);

    auto* probe = new QGroupBox("Probe");
    auto* probe_form = new QGridLayout(probe);
    probe_form->addWidget(label_for("Select the required Probe Type", probes_), 0, 0, 1, 2);
    probe_form->addWidget(probes_, 1, 0, 1, 2);
    probe_form->addWidget(button("Reset", "Command10",
                                 [this] {
                                     // Selects the stored probe by code, which does not emit
                                     // activated. probe_chosen() therefore does not run, and the
                                     // scaling, calibration and names stay as they are.
                                     if (const OlderProbe* stored = stored_probe())
                                         set_probe_list(stored->name);
                                 }),
                          2, 0);
    probe_form->addWidget(button("Calibration Notes", "calnotes", [this] { open_notes(); }), 2, 1);

    auto* scaling = new QGroupBox("Units and Scaling");
    auto* scaling_form = new QGridLayout(scaling);
    scaling_form->addWidget(label_for("Offset", box(3)), 0, 0);
    scaling_form->addWidget(box(3), 0, 1);
    scaling_form->addWidget(label_for("Gain", box(4)), 1, 0);
    scaling_form->addWidget(box(4), 1, 1);
    scaling_form->addWidget(label_for("Units", units_), 2, 0);
    scaling_form->addWidget(units_, 2, 1);
    scaling_form->addWidget(button("Select", "Command1",
                                   [this] {
                                       QVariantList entries;
                                       for (const QString& name : allowedunits)
                                           entries << name;
                                       // The menu counts its entries from 1 and the list from 0,
                                       // hence the - 1. The chosen name is then looked up in the
                                       // unit table, and the first row that bears it supplies
                                       // offset, gain and unit.
                                       if (menulib_.showmenu(entries, "chosen"))
                                           for (const OlderUnit& unit : host_.lookups.units)
                                               if (unit.unitname == allowedunits.value(menulib_.chosen_entry() - 1)) {
                                                   unit_from(&unit);
                                                   break;
                                               }
                                   }),
                            0, 2);
    scaling_form->addWidget(button("Clear", "Command2",
                                   [this] {
                                       // Offset 0 and gain 1 leave a value unscaled. A gain of 0
                                       // would turn every reading into the offset.
                                       box(3)->set_value(0);
                                       box(4)->set_value(1);
                                       units_->setText("      ");
                                   }),
                            1, 2);
    scaling_form->addWidget(button("Default", "Command3",
                                   [this] {
                                       // Goes by the probe in the record, not by one that has just
                                       // been picked in the list and not yet written.
                                       if (const OlderProbe* stored = stored_probe())
                                           unit_from(host_.lookups.default_unit(stored->quantity));
                                   }),
                            2, 2);
    scaling_form->addWidget(button("Calculate", "Calculate", [this] { calculate_units(); }), 3, 2);

    auto* calibration = new QGroupBox("Calibration");
    auto* calibration_form = new QGridLayout(calibration);
    calibration_form->addWidget(label_for("Offset", box(10)), 0, 0);
    calibration_form->addWidget(box(10), 0, 1, 1, 2);
    calibration_form->addWidget(label_for("Gain", box(11)), 1, 0);
    calibration_form->addWidget(box(11), 1, 1, 1, 2);
    calibration_form->addWidget(actual_label_, 2, 1);
    calibration_form->addWidget(first_label_, 3, 0);
    calibration_form->addWidget(box(6), 3, 1);
    calibration_form->addWidget(first_units_, 3, 2);
    calibration_form->addWidget(button("First Point", "Command4", [this] { point(1); }), 3, 3);
    calibration_form->addWidget(second_label_, 4, 0);
    calibration_form->addWidget(box(7), 4, 1);
    calibration_form->addWidget(second_units_, 4, 2);
    calibration_form->addWidget(button("Second Point", "Command5", [this] { point(2); }), 4, 3);
    calibration_form->addWidget(button("Clear", "Command7", [this] { clear_calibration(false); }), 0, 3);
    calibration_form->addWidget(button("Reset", "Command8", [this] { clear_calibration(true); }), 1, 3);
    first_label_->setBuddy(box(6));
    second_label_->setBuddy(box(7));

    auto* reading = new QGroupBox;
    auto* reading_form = new QHBoxLayout(reading);
    reading_form->addWidget(label_for("Reading", reading_));
    reading_form->addWidget(reading_, 1);
    reading_form->addWidget(button("Read", "Command6", [this] { read_probe(); }));

    compensation_ = new QGroupBox("Compensation");
    auto* compensation_form = new QFormLayout(compensation_);
    add_row(compensation_form, "First", box(13));
    add_row(compensation_form, "Second", box(14));

    auto* remote = new QGroupBox("Remote Address");
    auto* remote_form = new QGridLayout(remote);
    QLabel* module = label_for("Module Address", box(15));
    QLabel* number = label_for("Channel Number", box(16));
    Lbutt* test = button("Test", "Command11", [] {});
    remote_form->addWidget(module, 0, 0);
    remote_form->addWidget(box(15), 0, 1);
    remote_form->addWidget(number, 1, 0);
    remote_form->addWidget(box(16), 1, 1);
    remote_form->addWidget(test, 2, 1);
    // reload() shows these together for channels above channels_per_table and hides them for the
    // rest.
    remote_ = {module, box(15), number, box(16), test};

    auto* decimals = plain_label("Decimal Places");
    decimals->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(names, 0, 0);
    grid->addWidget(probe, 0, 1);
    grid->addWidget(scaling, 1, 0);
    grid->addWidget(calibration, 1, 1);
    grid->addWidget(reading, 2, 0);
    auto* side = new QHBoxLayout;
    side->addWidget(compensation_);
    side->addWidget(remote);
    side->addWidget(decimals);
    side->addWidget(spinner_);
    grid->addLayout(side, 2, 1);
    grid->addWidget(
        button("Write Unit, Scaling and Calibration values to the Logger ", "Command9", [this] { write(); }), 3, 0, 1,
        2);

    // Reactions of the boxes, to the user and to the program alike unless said.
    const auto mark_changed = [this] { changed = true; };
    for (QLineEdit* edit : {long_name_, short_name_})
        connect(edit, &QLineEdit::textChanged, this, mark_changed);
    for (int number : {6, 7, 10, 11, 13, 14})
        connect(box(number), &QLineEdit::textChanged, this, mark_changed);
    connect(first_units_, &QLineEdit::textChanged, this, mark_changed);
    connect(second_units_, &QLineEdit::textChanged, this, mark_changed);
    for (int number : {3, 4}) {
        // A new scale makes the shown reading out of date, so it is cleared whether the user or
        // the code made the change.
        connect(box(number), &QLineEdit::textChanged, this, [this] {
            changed = true;
            reading_->clear();
        });
        // The point values were typed under the old scale, so they go back to 0 when the user
        // edits it.
        connect(box(number), &QLineEdit::textEdited, this, [this] {
            box(6)->set_value(0);
            box(7)->set_value(0);
        });
    }
    // The point boxes take their unit from here, and values typed in the old unit are dropped.
    // This also runs when code sets the unit, so anything that wants other point units has to set
    // them afterwards.
    connect(units_, &QLineEdit::textChanged, this, [this](const QString& unit) {
        changed = true;
        first_units_->setText(unit);
        second_units_->setText(unit);
        box(6)->set_value(0);
        box(7)->set_value(0);
        reading_->clear();
    });
    for (int number : {15, 16})
        connect(box(number), &QLineEdit::textEdited, this, [this] { probemodified = true; });
    connect(spinner_, &QSpinBox::valueChanged, this, [this] {
        // Filling the page for a channel must not count as an edit of the decimal places.
        if (!loading_)
            changed = true;
    });
    // Runs for any change of the selection, made by the user or by code: points and reading belong
    // to the former probe.
    connect(probes_, &QComboBox::currentIndexChanged, this, [this] {
        box(6)->set_value(0);
        box(7)->set_value(0);
        reading_->clear();
    });
    // activated comes from the user's choice alone, so the probe's defaults are not loaded when
    // reload() selects the stored probe.
    connect(probes_, &QComboBox::activated, this, &ChannelCalibration::probe_chosen);
}

// Follows the record, not the list: it gives the probe last stored for the current channel, or
// null when the lookup finds none.
const OlderProbe* ChannelCalibration::stored_probe() const {
    return host_.lookups.find_probe(host_.record.channel(channel_).probe);
}

void ChannelCalibration::set_box(int number, double value) {
    box(number)->set_value(value);
}

// Types 1 and 3 take a single point, type 2 takes two, and any other value hides the points
// altogether. The hidden state matters beyond the display, as write() does not ask for a point
// whose box is hidden.
void ChannelCalibration::lay_out_calibration(int type) {
    const bool first = type >= 1 && type <= 3;
    const bool second = type == 2;
    for (QWidget* widget : {static_cast<QWidget*>(first_label_), static_cast<QWidget*>(box(6)),
                            static_cast<QWidget*>(first_units_), static_cast<QWidget*>(buttons_["Command4"])})
        widget->setVisible(first);
    for (QWidget* widget : {static_cast<QWidget*>(second_label_), static_cast<QWidget*>(box(7)),
                            static_cast<QWidget*>(second_units_), static_cast<QWidget*>(buttons_["Command5"])})
        widget->setVisible(second);
    actual_label_->setVisible(first);
    // One button and label serve both cases, so the captions have to be set again each time the
    // type changes.
    if (type == 1 || type == 3) {
        first_label_->setText("Single Point");
        buttons_["Command4"]->set_caption("Single Point");
    } else if (type == 2) {
        first_label_->setText("First Point");
        buttons_["Command4"]->set_caption("First Point");
    }
}

void ChannelCalibration::show_compensation(bool shown) {
    compensation_->setVisible(shown);
}

void ChannelCalibration::set_probe_list(const QString& name) {
    // findText gives -1 for a name that is not in the list, and that leaves the list with nothing
    // selected.
    probes_->setCurrentIndex(probes_->findText(name));
}

void ChannelCalibration::caption_page(int channel) {
    if (!host_.pageframe1)
        return;
    // Both banks share the same tabs, so channel channels_per_table + 1 goes back to page 1. A
    // channel whose page the tab widget lacks is passed over.
    const int page = channel <= channels_per_table ? channel : channel - channels_per_table;
    if (page <= host_.pageframe1->count())
        host_.pageframe1->setTabText(page - 1, literal_caption(host_.record.channel(channel).long_name.trimmed() +
                                                               " (Ch" + QString::number(channel) + ")"));
}

bool ChannelCalibration::lock_battery_channel() const {
    // The channel that the record names as vrefch is locked unless the file "diagnostic.on" is in
    // the host's folder. The file is looked for at each reload, so adding or removing it takes
    // effect when a channel is next loaded.
    return !QFile::exists(host_.folder.filePath("diagnostic.on")) && channel_ == host_.record.master.vrefch;
}

void ChannelCalibration::set_editable(bool editable) {
    // The number boxes are line edits too, and the search goes down through the group boxes, so
    // this reaches them all, including the editor inside the spinner.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->setEnabled(editable);
    probes_->setEnabled(editable);
    spinner_->setEnabled(editable);
    for (auto& [name, button] : buttons_)
        button->setEnabled(editable);
}

void ChannelCalibration::reload(int nextchannel) {
    first_point = second_point = false;
    // The question has to come before channel_ changes, because write() stores the boxes into the
    // channel that channel_ names. After that the boxes are refilled and the old edits are gone.
    if (changed && host_.prompter.ask({.text = "Do you want to save the modified Cofigeration to the logger",
                                       .title = "Logger Control",
                                       .icon = Icon::question,
                                       .buttons = Buttons::ok_cancel}))
        write();
    loading_ = true;
    // Numbers outside 1..older_channels go to the nearest end, so the record lookups below stay in
    // range.
    channel_ = std::clamp(nextchannel, 1, older_channels);
    heading_->setText("Logger Channel Number " + QString::number(channel_) + " Name");
    // A reference into the record, not a copy: the "Not Available" case below writes through it.
    OlderChannel& stored = host_.record.channel(channel_);
    const OlderProbe* probe = stored_probe();
    // Without a probe row the type is 0, which hides the calibration points further down.
    caltype = probe ? probe->caltype : 0;
    help_topic_ = probe ? probe->helpidnum : 0;
    long_name_->setText(stored.long_name);
    short_name_->setText(stored.short_name);
    set_box(3, stored.scloff);
    set_box(4, stored.sclgain);
    units_->setText(stored.units);
    set_box(6, 0);
    set_box(7, 0);
    set_box(10, stored.caloff);
    set_box(11, stored.calgain);
    reading_->clear();
    set_box(13, stored.comp1);
    set_box(14, stored.comp2);
    intcal = probe && probe->intcal;
    // A probe with intcal may name its own units for the points; when that text is blank, the
    // channel's units serve instead.
    const QString point_units =
        intcal && !probe->calunits.trimmed().isEmpty() ? probe->calunits.trimmed() : stored.units;
    // These must follow units_->setText above, whose handler copies the channel's unit into both
    // boxes and would overwrite the probe's own.
    first_units_->setText(point_units);
    second_units_->setText(point_units);
    show_compensation(probe && probe->allowcomp);
    // A probe without compensation shows 0 for both coefficients whatever the record holds, and a
    // later write() stores those zeros.
    if (!(probe && probe->allowcomp)) {
        set_box(13, 0);
        set_box(14, 0);
    }
    const bool remote = channel_ > channels_per_table;
    for (QWidget* widget : remote_)
        widget->setVisible(remote);
    if (remote) {
        set_box(15, stored.addr1);
        set_box(16, stored.addr2);
    }
    spinner_->hide();
    lay_out_calibration(caltype);
    // Kept for the Select button, whose menu offers exactly these names.
    allowedunits = host_.lookups.unit_names(probe ? probe->quantity : QString());

    const OlderLogType* type = host_.lookups.find_logtype(host_.record.master.logtype);
    // The logger type gives each channel a type name, and the rows of channeltypes that bear this
    // name each allow one probe number. An unknown logger type gives an empty name, which matches
    // no row.
    const QString type_name = type ? type->channel_types[channel_ - 1].trimmed() : QString();
    std::vector<int> allowed;
    for (const OlderChannelType& row : host_.lookups.channeltypes)
        if (!type_name.isEmpty() && row.name == type_name)
            allowed.push_back(row.probes);
    if (allowed.empty()) {
        loading_ = false;
        return;
    }
    allowedprobes.clear();
    // A number without a row in the probe table is left out of the list.
    for (int number : allowed)
        if (const OlderProbe* allowed_probe = host_.lookups.find_probe(number))
            allowedprobes << allowed_probe->name;
    // This channel type also offers the custom equations. A slot holding "x" is skipped; any other
    // text in slot 3, for example, adds "Custom3".
    if (type_name == "ST GEN")
        for (int k = 1; k <= 8; ++k)
            if (host_.custeq[k - 1].trimmed() != "x")
                allowedprobes << "Custom" + QString::number(k);
    // "None" as the sole entry means that the channel cannot be used. Its long name is then
    // replaced in the record as well as on the page.
    const bool unavailable = allowedprobes == QStringList{"None"};
    if (unavailable) {
        long_name_->setText("Not Available");
        short_name_->clear();
        stored.long_name = "Not Available";
    }
    // Also turns the controls on again after a channel on which they were disabled, so it has to
    // run at each load.
    set_editable(!unavailable);
    {
        // Clearing and refilling the list would otherwise fire the selection handler for rows that
        // nobody chose. Qt selects the first row added to an empty list, so the selection is taken
        // off again.
        const QSignalBlocker quiet(probes_);
        probes_->clear();
        probes_->addItems(allowedprobes);
        probes_->setCurrentIndex(-1);
    }
    set_probe_list(probe ? probe->name : QString());
    // Filling the boxes above ran the handlers that mark changes. The flags are cleared after the
    // last of these, so that a freshly loaded channel counts as unmodified.
    changed = probemodified = false;
    // This has to come after set_editable(), which would turn the controls on again.
    if (lock_battery_channel()) {
        for (int number : {3, 4, 6, 7, 10, 11, 13, 14, 15, 16})
            box(number)->setEnabled(false);
        for (QLineEdit* edit : {long_name_, short_name_, units_, reading_})
            edit->setEnabled(false);
        probes_->setEnabled(false);
        spinner_->setEnabled(false);
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7",
                                 "Command8", "Command10", "Command12", "Command13", "Calculate", "calnotes"})
            buttons_[name]->setEnabled(false);
    }
    loading_ = false;
}

// A null unit leaves the scaling as it is, so callers can pass on a lookup that found nothing. The
// point values and the reading are reset by the handlers of the boxes set here.
void ChannelCalibration::unit_from(const OlderUnit* unit) {
    if (!unit)
        return;
    set_box(3, unit->offset);
    set_box(4, unit->gain);
    units_->setText(unit->unit);
}

// Runs when the user picks a probe, and loads its defaults into the boxes. The record keeps the
// old probe until write(), so Reset can still bring that one back.
void ChannelCalibration::probe_chosen(int row) {
    probemodified = changed = true;
    set_box(6, 0);
    set_box(7, 0);
    reading_->clear();
    const OlderProbe* probe = host_.lookups.find_probe_named(probes_->itemText(row));
    // A custom equation has no probe row: it calibrates nowhere and brings no defaults.
    caltype = probe ? probe->caltype : 0;
    intcal = probe && probe->intcal;
    help_topic_ = probe ? probe->helpidnum : 0;
    // The one marker in the offset speaks for the gain too. Without a default, both keep what the
    // boxes show now.
    const bool has_default = probe && probe->offset != OlderProbe::no_default;
    const double offset = has_default ? probe->offset : box(10)->value();
    const double gain = has_default ? probe->gain : box(11)->value();
    lay_out_calibration(caltype);
    const bool compensates = probe && probe->allowcomp;
    show_compensation(compensates);
    // Compensation starts from 1 and 0 for a probe that allows it, and from 0 and 0 otherwise.
    set_box(13, compensates ? 1 : 0);
    set_box(14, 0);
    allowedunits = host_.lookups.unit_names(probe ? probe->quantity : QString());
    if (probe)
        unit_from(host_.lookups.default_unit(probe->quantity));
    set_box(10, offset);
    set_box(11, gain);
    if (probe) {
        // Picking a probe replaces names that the user has typed; a custom equation leaves them
        // alone.
        long_name_->setText(probe->longdname.trimmed());
        short_name_->setText(probe->shortdname.trimmed());
    }
}

void ChannelCalibration::point(int which) {
    // For a probe with intcal a press sets no box. It just notes that the point was taken, and
    // write() looks at these flags.
    if (intcal) {
        if (which == 1) {
            first_point = true;
            // Types with a single point have no second button to press, so the first press settles
            // both flags.
            if (caltype == 1 || caltype == 3)
                second_point = true;
        } else
            second_point = true;
        return;
    }
    if (which == 1) {
        if (caltype == 1)
            set_box(10, newcaloffset);
        else if (caltype == 3)
            set_box(11, newcalgain);
        return;
    }
    // Without a calibration object there are no two-point results, and the boxes keep their
    // values.
    if (!host_.calibration)
        return;
    newcaloffset = host_.calibration->cal_2point_offset;
    newcalgain = host_.calibration->cal_2point_gain;
    set_box(10, newcaloffset);
    set_box(11, newcalgain);
}

// Serves both Clear (false) and Reset (true). For a probe with intcal the two act alike and bring
// back the stored offset and gain.
void ChannelCalibration::clear_calibration(bool reset) {
    const OlderChannel& stored = host_.record.channel(channel_);
    if (intcal || reset) {
        set_box(10, stored.caloff);
        set_box(11, stored.calgain);
    } else {
        // Offset 0 and gain 1 stand for no calibration at all.
        set_box(10, 0);
        set_box(11, 1);
    }
    if (intcal) {
        update();
        first_point = second_point = false;
        changed = false;
    }
}

void ChannelCalibration::read_probe() {
    // Answering No goes on to show the reading without sending the changes.
    if (changed &&
        host_.prompter.ask({.text = "Channel Configeration or Calibration has been changed - do you want to send "
                                    "these changes to the logger before reading the probe data",
                            .title = "Reading...",
                            .icon = Icon::question,
                            .buttons = Buttons::yes_no}))
        write();
    // The unit comes from the record, not from the box, so a unit that has been edited but not
    // written does not appear here.
    reading_->setText(field_text(host_.RT_SI[channel_], 10, 2).trimmed() + " " + host_.record.channel(channel_).units);
}

void ChannelCalibration::calculate_units() {
    // The calculator leaves its results in the host's shared state, and the modal call returns
    // once it has closed, so they can be read straight after.
    CalcUnits calculator(host_.shared, host_.prompter);
    run_modal(calculator, this);
    // The calculator hands back its Cancel in either value.
    if (host_.shared.ret_offset == calc_cancelled || host_.shared.ret_gain == calc_cancelled)
        return;
    box(3)->set_value(host_.shared.ret_offset);
    box(4)->set_value(host_.shared.ret_gain);
}

void ChannelCalibration::open_notes() {
    // The topic follows the probe: reload() and probe_chosen() set it, to 0 when there is no probe
    // row.
    show_help(notes_, this, help_topic_);
}

// Copies one byte for each channel into the master's summary strings: probe and modes for both
// banks, and the packed address for the second bank alone. It reads the channel records, so it has
// to run after they have been changed.
void ChannelCalibration::rebuild_summaries() {
    OlderMaster& master = host_.record.master;
    for (int index = 0; index < channels_per_table; ++index) {
        const OlderChannel& low = master.channels[index];
        const OlderChannel& high = host_.record.submaster.channels[index];
        master.probes.raw[index] = static_cast<char>(low.probe);
        master.modes.raw[index] = static_cast<char>(low.modes);
        master.rprobes.raw[index] = static_cast<char>(high.probe);
        master.rmodes.raw[index] = static_cast<char>(high.modes);
        master.raddress.raw[index] = static_cast<char>(remote_address_byte(high.addr1, high.addr2));
    }
}

// Stores the boxes into the record for the current channel. Each question comes before the boxes
// are copied, so declining one leaves `changed` set and the edits waiting in the boxes.
void ChannelCalibration::write() {
    if (intcal) {
        // A point counts as settled when it was taken or when its box was hidden by
        // lay_out_calibration(). isHidden() looks at that explicit hiding, so it stays false for a
        // box that is merely on a page not shown.
        const bool first_ok = first_point || box(6)->isHidden();
        const bool second_ok = second_point || box(7)->isHidden();
        if (first_ok && second_ok) {
            // The record's offset and gain replace what the boxes show, so the copying below does
            // not overwrite them with older values.
            set_box(10, host_.record.channel(channel_).caloff);
            set_box(11, host_.record.channel(channel_).calgain);
            update();
            // The next write needs its points taken afresh.
            first_point = second_point = false;
        } else if (!changed) {
            // Missing points are reported just when there is nothing else to save; otherwise the
            // other edits go ahead. If both are missing, the message names the first.
            host_.prompter.tell({.text = first_ok ? "No Second Point" : "No First Point",
                                 .title = "Calibration Failed",
                                 .icon = Icon::stop});
        }
    }
    // With no edit noted there is nothing to store, and the questions below are not asked.
    if (!changed)
        return;
    OlderMaster& master = host_.record.master;
    // Asked for logger types below 50 whose status in the record is 3.
    if (master.logtype < 50 && master.logstatus == 3) {
        if (!host_.prompter.ask({.text = "This Logger must be stopped before calibration values can be written to "
                                         "it.\n\nDo you wish to STOP the logger and proceed with the calibration ?\n\n",
                                 .title = "Can not write configeration Values while this logger is running",
                                 .icon = Icon::question,
                                 .buttons = Buttons::yes_no}))
            return;
        master.logstatus = 0;
    }
    if (probemodified &&
        !host_.prompter.ask({.text = "Saving the Calibration will Reset the Logger.\n\nAll logged data will be "
                                     "lost.\n\nOK to continue Saving the calibration\nCancel to Abort Save",
                             .title = "Possible Data Loss Warning",
                             .icon = Icon::question,
                             .buttons = Buttons::ok_cancel}))
        return;
    OlderChannel& stored = host_.record.channel(channel_);
    stored.long_name = long_name_->text();
    stored.short_name = short_name_->text();
    stored.units = units_->text();
    stored.scloff = box(3)->value();
    stored.sclgain = box(4)->value();
    stored.caloff = box(10)->value();
    stored.calgain = box(11)->value();
    stored.comp1 = box(13)->value();
    stored.comp2 = box(14)->value();
    // Channels of the first bank have no remote address, and their two address boxes are hidden,
    // so those are not read.
    if (channel_ > channels_per_table) {
        stored.addr1 = static_cast<int>(box(15)->value());
        stored.addr2 = static_cast<int>(box(16)->value());
    }
    // The list holds names, so the number is looked up again. A name without a probe row, such as
    // a custom equation, leaves the stored probe number and decimal places alone.
    if (const OlderProbe* chosen = host_.lookups.find_probe_named(probes_->currentText())) {
        stored.probe = chosen->idnumber;
        stored.dp = chosen->dispdplace;
    }
    // For logger types below 50 the work ends with the record; the mode bits and summaries below
    // concern the others.
    if (master.logtype < 50) {
        changed = false;
        return;
    }
    host_.comm_port_in_use = true;
    changed = false;
    host_.comm_port_in_use = false;
    // Looked up after the new probe number is stored, so the flags come from the chosen probe.
    if (const OlderProbe* now = stored_probe()) {
        if (now->intref)
            stored.modes |= 0x10;
        if (now->negco)
            stored.modes |= 0x20;
    }
    stored.modes |= 0x80;
    master.lastprog = host_.clock.now();
    // Must come after the probe and mode bits are set, as it copies both into the summaries.
    rebuild_summaries();
    if (probemodified) {
        if (host_.link)
            host_.link->ClearSerialBuff();
        host_.clock.pause(200ms);
        host_.comm_port_in_use = true;
        for (int attempt = 0; attempt < 3; ++attempt)
            host_.clock.pause(300ms);
        host_.comm_port_in_use = false;
        host_.prompter.tell({.text = "Configeration Write Failed..." + host_.Errormessage,
                             .title = "Configeration Write Failed",
                             .icon = Icon::warning});
        return;
    }
    stored.long_name = long_name_->text();
    // The tab takes up the new name at once, without waiting for the channel to be loaded again.
    caption_page(channel_);
}

} // namespace varo::older
