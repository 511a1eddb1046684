/*
 * Lists the location templates, writes a chosen one into the connected logger, or gives the logger
 * a new location name and comment. activate() fills the list and the two text boxes, and picking a
 * row loads that template's name and comment into the boxes. Both writing paths go through
 * Trips::with_fresh_count() and ask the user before data or settings are lost. A template is found
 * again by its name, since the list rows hold text only.
 */
#include "mainwin/location_tab.h"
#include "mainwin/connected_rows.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

namespace varo {
namespace {

constexpr int location_width = 20;
constexpr int comment_width = 60;

} // namespace

// Goes through the reserved characters, not through the name, so with several in one name the
// earliest in the list is returned: "a.b/c" gives "/". An empty name gives nothing and has to be
// refused by the caller.
std::optional<QChar> reserved_character(const QString& name) {
    for (const QChar reserved : QString("/\\?%*:;|\"'<>."))
        if (name.contains(reserved))
            return reserved;
    return {};
}

LocationTab::LocationTab(Link& link, Tables& tables, Prompter& prompter)
    : link_(link), tables_(tables), prompter_(prompter), list_(new QTreeWidget),
      name_(new LoggerTextBox(location_width, "Text2")), comment_(new LoggerTextBox(comment_width, "Text1")) {
    setObjectName("Page1");
    // Room for the 20 characters at the width of an "M", plus four more as a margin.
    name_->setMaximumWidth(name_->fontMetrics().horizontalAdvance(QString(location_width + 4, 'M')));

    auto* wizard = new QGroupBox("Channel Setup Wizard");
    auto* wizard_row = new QHBoxLayout(wizard);
    wizard_row->addWidget(make_button(
        "Press this button for \"Channel Setup Wizard\"", "Lbutt3", [this] { emit channel_wizard_requested(); },
        "wizard"));
    wizard_row->addStretch();

    list_->setObjectName("Combo1");
    list_->setColumnCount(2);
    list_->setHeaderHidden(true);
    list_->setRootIsDecorated(false);
    list_->setAccessibleName("Location Setups");
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
        // The new current item can be null when no row is current; the boxes then keep their text.
        if (item)
            choose(item->text(0));
    });
    auto* existing = new QGroupBox("Setup the Connected Logger to be used at an existing Location");
    auto* existing_column = new QVBoxLayout(existing);
    existing_column->addWidget(list_);
    auto* existing_row = new QHBoxLayout;
    existing_row->addWidget(make_button(
        "Setup Connected Logger for an existing Location Setup", "Command1", [this] { write_template(); }, "download"));
    existing_row->addWidget(
        make_button("Set Location Status", "Command5", [this] { emit location_status_requested(); }));
    existing_row->addStretch();
    existing_column->addLayout(existing_row);

    auto* rename = new QGroupBox(
        "Change the Location Name of the currently connected Logger and Save the Location Setup for future use");
    auto* rename_column = new QVBoxLayout(rename);
    rename_column->addWidget(label_for("Location Name (20 Characters)", name_));
    rename_column->addWidget(name_);
    rename_column->addWidget(label_for("Add a Comment to be saved with the Location Setup", comment_));
    rename_column->addWidget(
        plain_label("This Comment will become the Log/Loc Comment for Loggers setup for this Location"));
    rename_column->addWidget(comment_);
    auto* rename_row = new QHBoxLayout;
    rename_row->addWidget(make_button(
        "Write New Location name to Logger and save Logger Setup for the Location", "Command3",
        [this] { rename_location(); }, "download"));
    rename_row->addStretch();
    rename_column->addLayout(rename_row);

    auto* column = new QVBoxLayout(this);
    column->addWidget(wizard);
    column->addWidget(existing, 1);
    column->addWidget(rename);
}

// Rebuilds the list each time, so templates added or changed since the last visit appear. The text
// boxes are filled last, from the logger's own record, so they start with its present location
// whatever a change of row put there before.
void LocationTab::activate() {
    std::vector<std::pair<QString, QString>> rows;
    for (const Template& location : tables_.templates.all())
        if (location.is_loc)
            rows.emplace_back(location.location.text(), "  " + location.user.text());
    // Sorted by name only; rows with equal names stay in the order of the table, because the sort
    // is stable.
    std::ranges::stable_sort(rows, [](const auto& one, const auto& other) { return one.first < other.first; });
    // The placeholder is an ordinary row that can be selected. It normally matches no template, so
    // choose() empties the boxes and write_template() asks for a selection.
    if (rows.empty())
        rows.emplace_back(no_templates, " ");
    list_->clear();
    for (const auto& [name, comment] : rows)
        new QTreeWidgetItem(list_, {name, comment});
    const RecordSet set = link_.logger.record();
    name_->setText(set.location.text());
    comment_->setText(set.user.text());
}

// Only templates flagged as locations count, and the comparison is exact, including upper and
// lower case. Of several with the same name the first in the table wins, so a second row of that
// name leads to the same template.
std::optional<Template> LocationTab::template_named(const QString& name) const {
    const QString wanted = name.trimmed();
    return tables_.templates.find_first(
        [&](const Template& other) { return other.is_loc && other.location.text() == wanted; });
}

// A name without a template empties both boxes, so the comment of an earlier choice cannot be left
// beside it.
void LocationTab::choose(const QString& name) {
    const std::optional<Template> location = template_named(name);
    comment_->setText(location ? location->user.text() : QString());
    name_->setText(location ? location->location.text() : QString());
}

// The template comes from the row selected in the list; text typed into the name and comment boxes
// plays no part here.
void LocationTab::write_template() {
    const QString name = list_->currentItem() ? list_->currentItem()->text(0).trimmed() : QString();
    const std::optional<Template> location = name.isEmpty() ? std::nullopt : template_named(name);
    // Done before the selection is checked, so it also happens when no location is chosen or the
    // user cancels.
    tables_.record_sets.mark_active(link_.logger.key());
    if (!location)
        return prompter_.tell({"Please select a Location Setup to write to the Connected Logger",
                               "No Location Setup selected", Icon::stop});
    const QString question = "The Current Logger Setup will be Overwritten \nThe Existing Setup will be LOST \n\n"
                             "Do you want to Setup the Connected Logger for the Location " +
                             name + "\n\nClick OK to Setup the Logger     Cancel to Abort (Don't Setup)";
    if (!prompter_.ask(
            {question, "Logger Setup will be Overwritten - Warning", Icon::question, {}, Buttons::ok_cancel}))
        return;
    // The template is copied into the action, which then does not depend on the local variable
    // still being there when it runs.
    link_.trips.with_fresh_count(Trips::Wipe::setup, [this, chosen = *location] { link_.trips.clone_logger(chosen); });
}

// The sample check in rename_on_fresh_count() compares the logger's count with the rows already
// saved, so the count is brought up to date first.
void LocationTab::rename_location() {
    link_.trips.with_fresh_count(Trips::Wipe::setup, [this] { rename_on_fresh_count(); });
}

void LocationTab::rename_on_fresh_count() {
    const RecordSet set = link_.logger.record();
    // More samples in the logger than rows in the dataset means some were not downloaded: with 500
    // against 480 the user is asked, with 480 against 480 the rename goes on without a question.
    if (const std::size_t rows = rows_in_dataset(link_, tables_); set.totsamples > rows) {
        if (!prompter_.ask(samples_not_downloaded(
                set.totsamples, rows,
                "Do you want to Change the Loggers Location Name ?\n\n"
                "OK to Change the Loggers Location name\nCancel to Abort (Don't ReName Location)")))
            return;
    }
    // The checks run from the cheapest to the table search, and each one that fails ends the
    // rename before anything reaches the logger.
    const QString name = name_->text().trimmed();
    if (name.isEmpty())
        return prompter_.tell({"Please enter a Location name", "No Location Name", Icon::stop});
    if (const std::optional<QChar> reserved = reserved_character(name))
        return prompter_.tell({"The Location Name contains an reserved character\n\nThe Character " +
                                   QString(*reserved) + " cannot be used in a Location Name\n\n" +
                                   "Please enter a new Location name that does not include the " + *reserved +
                                   " character",
                               "Reserved Character in Location Name", Icon::stop});
    // Unlike template_named(), this looks at every template, not just locations, so any of them
    // blocks its name. Keeping the present name is refused as well once a template carries it.
    if (tables_.templates.find_first([&](const Template& other) { return other.location.text() == name; }))
        return prompter_.tell({"This Location already exists \n\nThis Location name CAN NOT be reused ",
                               "Warning Logger Location will NOT be Changed or Saved", Icon::warning});
    link_.trips.new_location(name, comment_->text().trimmed());
}

} // namespace varo
