/*
 * Builds three windows that work directly on the location, template and record set tables they are
 * given by reference; changes go straight to those tables, with no separate save step. The status
 * window and the editor remember sync keys instead of records, and look the record up again
 * whenever they show it, so one that has gone in the meantime gives an empty display. The editor's
 * keys run parallel to the rows of its combo box, and the two are always rebuilt together.
 */
#include "admin/locations/location_windows.h"

#include "platform/prompter.h"
#include "records/options.h"
#include "records/status_line.h"
#include "widgets/application.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace varo {

LocationPicker::LocationPicker(Locations& locations) {
    setObjectName("location");
    setWindowTitle("Location");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    names_ = new QComboBox;
    names_->setObjectName("location_names");
    names_->setMinimumContentsLength(20);
    // The names are read once, here; a location added while the window is open does not appear in
    // it.
    for (const Location& location : locations.make_location_file())
        names_->addItem(location.lname);
    auto* form = new QFormLayout(this);
    add_row(form, "Select Location", names_);
    // The button keeps a reference to `locations`, which must therefore outlive the window. The
    // window closes before the join starts, and a blank name only closes it.
    form->addRow(make_button("Create / Update Location Dataset", "join_location", [this, &locations] {
        const QString name = names_->currentText().trimmed();
        close();
        if (!name.isEmpty())
            locations.varo2_loc_join(name);
    }));
}

namespace {

bool is_location_template(const Template& set) {
    return set.is_loc;
}

} // namespace

std::optional<SyncKey> first_location_template(const Templates& templates) {
    const auto found = templates.find_first(is_location_template);
    return found ? std::optional(found->sync) : std::nullopt;
}

std::optional<SyncKey> last_location_template(const Templates& templates) {
    const auto& all = templates.all();
    // Searching from the back finds the last match in table order without passing over the whole
    // table first.
    const auto found = std::find_if(all.rbegin(), all.rend(), is_location_template);
    return found == all.rend() ? std::nullopt : std::optional(found->sync);
}

// Walks the table from the place of `from`, one row at a time, until it meets a location template.
// There is no wrap at either end. With locations at rows 0 and 3, a step of 1 from row 0 passes
// rows 1 and 2 and gives row 3; another step gives nothing. `direction` must be 1 or -1, since 0
// would test the same row again and again.
std::optional<SyncKey> next_location_template(const Templates& templates, const SyncKey& from, int direction) {
    const auto& all = templates.all();
    const auto at = std::ranges::find(all, from, &Template::sync);
    // A key that is no longer in the table has no place to step from.
    if (at == all.end())
        return std::nullopt;
    // The index is signed, so that stepping back from row 0 gives -1 and ends the loop.
    for (auto index = at - all.begin() + direction; index >= 0 && index < std::ssize(all); index += direction)
        if (all[index].is_loc)
            return all[index].sync;
    return std::nullopt;
}

LocationStatus::LocationStatus(Templates& templates) : templates_(templates) {
    setObjectName("loc_status");
    setWindowTitle("Location Status");
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setMinimumWidth(fontMetrics().averageCharWidth() * 40);
    name_ = new QLineEdit;
    name_->setObjectName("location_name");
    name_->setAccessibleName("Location");
    status_ = new OptionGroup("Location Status", {"Current", "Frozen", "Archived"}, "location_status");
    // The choice goes into the template on show at that moment; with none on show it is dropped.
    connect(status_, &OptionGroup::chosen, this, [this](int status) {
        if (current_)
            templates_.update(*current_, [&](Template& set) { set.logstatus = static_cast<std::uint8_t>(status); });
    });
    auto* steps = new QHBoxLayout;
    // Makes one arrow button. The inner lambda copies `target`, because the parameter is gone by
    // the time the button is clicked; the target is then worked out afresh at each click, from the
    // template shown at that time.
    const auto step = [&](const QString& name, const QString& picture, const QString& accessible,
                          const std::function<std::optional<SyncKey>()>& target) {
        Lbutt* button = make_button(
            {}, name, [this, target] { go(target()); }, picture);
        button->setAccessibleName(accessible);
        button->setToolTip(accessible);
        steps->addWidget(button);
    };
    step("first_template", "first", "First location", [this] { return first_location_template(templates_); });
    step("previous_template", "left", "Previous location",
         [this] { return current_ ? next_location_template(templates_, *current_, -1) : std::nullopt; });
    step("next_template", "right", "Next location",
         [this] { return current_ ? next_location_template(templates_, *current_, 1) : std::nullopt; });
    step("last_template", "last", "Last location", [this] { return last_location_template(templates_); });
    auto* column = new QVBoxLayout(this);
    column->addWidget(name_);
    column->addWidget(status_);
    column->addLayout(steps);
    column->addWidget(make_button("Close", "close", [this] { close(); }), 0, Qt::AlignRight);
    // This comes last because it fills the name field and the option group, which must exist by
    // then.
    go(first_location_template(templates_));
}

void LocationStatus::go(std::optional<SyncKey> key) {
    // With no template that way, the one shown stays.
    if (key)
        current_ = key;
    // Runs even when the key is empty, so a press at the end of the table still reads the current
    // template again.
    show_current();
}

void LocationStatus::show_current() {
    // When the template has gone, the key is forgotten too. Previous and Next then find nothing
    // and a chosen status is not stored, until First or Last finds a location.
    const std::optional<Template> shown = current_ ? templates_.find(*current_) : std::nullopt;
    if (!shown) {
        current_.reset();
        name_->clear();
        return;
    }
    name_->setText(shown->location.text());
    if (shown->logstatus >= 1 && shown->logstatus <= 3)
        status_->set_value(shown->logstatus);
}

LocationEditor::LocationEditor(RecordSets& record_sets, const OptionsTable& options, StatusLine& status,
                               Prompter& prompter)
    : record_sets_(record_sets), options_(options), status_(status), prompter_(prompter) {
    setObjectName("location_edit");
    setWindowTitle("Location Editor");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    locations_ = new QComboBox;
    locations_->setObjectName("location_datasets");
    locations_->setMinimumContentsLength(24);
    state_ = plain_label({}, "location_state");
    archive_ = make_button("Mark as Archive", "mark_archive", [this] { mark(archived_logtype); });
    activate_ = make_button("Mark as Active", "mark_active", [this] { mark(location_logtype); });
    delete_ = make_button("Delete", "delete_location", [this] { remove(); });
    // The two marks take turns in one place, so each is as wide as the wider.
    const int mark_width = std::max(archive_->sizeHint().width(), activate_->sizeHint().width());
    archive_->setMinimumWidth(mark_width);
    activate_->setMinimumWidth(mark_width);
    auto* form = new QFormLayout;
    add_row(form, "Location", locations_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(archive_);
    buttons->addWidget(activate_);
    buttons->addWidget(delete_);
    buttons->addStretch();
    buttons->addWidget(make_button("Exit", "exit", [this] {
        // The location list is what the Data page shows when this closes.
        record_sets_.set_list_filter(ListFilter::location_datasets);
        close();
    }));
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(state_);
    column->addLayout(buttons);
    connect(locations_, &QComboBox::currentIndexChanged, this, &LocationEditor::show_state);
    // Opens on the active record set if it is a location dataset, and otherwise on the first row
    // of the list.
    const std::optional<RecordSet> active = record_sets_.active();
    list(active ? std::optional(active->sync) : std::nullopt);
}

// Fills the combo box and `keys_` together, so that row n of the box belongs to `keys_[n]`.
// Archived datasets are listed beside active ones, since either can be marked as the other.
void LocationEditor::list(const std::optional<SyncKey>& chosen) {
    // The box selects its first item as soon as that is added, before its key is in `keys_`.
    // Unblocked, the signal would run show_state(), and `keys_.at(0)` would throw on the empty
    // vector.
    const QSignalBlocker quiet(locations_);
    locations_->clear();
    keys_.clear();
    int index = 0;
    for (const RecordSet& set : record_sets_.all())
        if (set.logtype == location_logtype || set.logtype == archived_logtype) {
            // The count before the item is added is the row it will get: the third dataset listed
            // finds a count of 2.
            if (chosen && set.sync == *chosen)
                index = locations_->count();
            locations_->addItem(set.location.text());
            keys_.push_back(set.sync);
        }
    locations_->setCurrentIndex(keys_.empty() ? -1 : index);
    // Called directly, because the blocked signal does not reach it.
    show_state();
}

// Looks the record up at each call, so the result holds its present type. It is empty when no row
// is selected or the record has gone.
std::optional<RecordSet> LocationEditor::current() const {
    const int index = locations_->currentIndex();
    return index >= 0 ? record_sets_.find(keys_.at(index)) : std::nullopt;
}

// With no dataset the text is empty, both marks are hidden and Delete is off. Otherwise just one
// mark shows, the one that would change the type.
void LocationEditor::show_state() {
    const std::optional<RecordSet> set = current();
    const bool active = set && set->logtype == location_logtype;
    state_->setText(!set ? QString() : active ? "This Location is Active" : "This Location is Arcived");
    archive_->setVisible(set && active);
    activate_->setVisible(set && !active);
    delete_->setEnabled(set.has_value());
}

void LocationEditor::mark(std::uint8_t logtype) {
    // Only the type changes. The dataset stays in the list under either type, so the rows and keys
    // need no rebuilding.
    if (const std::optional<RecordSet> set = current())
        record_sets_.update(set->sync, [&](RecordSet& changed) { changed.logtype = logtype; });
    show_state();
}

void LocationEditor::remove() {
    // This is a copy, so its key and description can still be used once the record is off the
    // table.
    const std::optional<RecordSet> set = current();
    if (!set)
        return;
    const QString descript = set->descript.trimmed();
    const QString folder = QDir::toNativeSeparators(options_.data_folder().absolutePath());
    if (!prompter_.ask({.text = "Do you want to remove the dataset " + descript +
                                " from the Dataset Selector ?\n\n"
                                "This will NOT delete the dataset.\nThe dataset can be reloaded from " +
                                folder + " if required again.\n\nYes to remove         No to retain",
                        .title = "Dataset Selector",
                        .icon = Icon::question,
                        .buttons = Buttons::yes_no}))
        return;
    // The table file and the saved dataset file stay on disk; so do the channel records, until they are tidied.
    if (record_sets_.remove(set->sync))
        status_.disp_line(descript + " removed from the Location Dataset History");
    // The list is rebuilt whether or not the removal succeeded, and its first remaining row is
    // selected.
    list(std::nullopt);
}

} // namespace varo
