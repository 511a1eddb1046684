/*
 * Saves the connected logger's setup as a template under a name, and sends a saved one to the
 * logger. The window keeps the templates on offer in `offered_`, row for row with the combo box,
 * so that `send` can find a template by its row. `offer` refills both together, when the window is
 * built and after each successful save.
 */
#include "admin/configurations/clone_logger.h"

#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace varo {

std::vector<Template> saved_configurations(const Templates& templates, std::uint8_t logtype) {
    std::vector<Template> offered;
    for (const Template& saved : templates.all())
        if (!saved.is_loc && saved.logtype == logtype)
            offered.push_back(saved);
    return offered;
}

std::optional<SyncKey> save_configuration(Templates& templates, const RecordSet& set, const QString& name) {
    Template saved{set};
    saved.active = false;
    saved.free = name.trimmed();
    // `saved_configurations` skips templates with this mark, so it is cleared for the new one to
    // be offered.
    saved.is_loc = false;
    return templates.add(saved);
}

CloneLogger::CloneLogger(ConnectedLogger& logger, Templates& templates, DlProcess& process, Trips& trips)
    : logger_(logger), templates_(templates), process_(process), trips_(trips) {
    setObjectName("clone_logger");
    setWindowTitle("Clone Logger");
    name_ = new LoggerTextBox(Text<60>::width, "configuration_name");
    saved_ = new QComboBox;
    saved_->setObjectName("saved_configurations");
    saved_->setAccessibleName("Saved Logger Configurations");
    saved_->setMinimumContentsLength(30);

    auto* save_group = new QGroupBox("Save Logger Configuration");
    auto* save_form = new QFormLayout(save_group);
    add_row(save_form, "Name", name_);
    save_form->addRow(make_button("Save Logger Configuration", "save_configuration", [this] {
        if (save_configuration(templates_, logger_.record(), name_->text()))
            offer();
    }));
    auto* use_group = new QGroupBox("Use Logger Configuration");
    auto* use_column = new QVBoxLayout(use_group);
    use_column->addWidget(saved_);
    use_column->addWidget(make_button("Send to  Logger ", "send_configuration", [this] { send(); }), 0, Qt::AlignRight);
    auto* column = new QVBoxLayout(this);
    column->addWidget(save_group);
    column->addWidget(use_group);
    offer();
}

void CloneLogger::offer() {
    const int chosen = std::max(saved_->currentIndex(), 0);
    offered_ = saved_configurations(templates_, logger_.record().logtype);
    saved_->clear();
    for (const Template& saved : offered_)
        saved_->addItem(saved.free.text());
    // If the fourth row was chosen and three templates are left, the third is chosen. An empty
    // list gives -1, which `send` takes as no choice.
    saved_->setCurrentIndex(offered_.empty() ? -1 : std::min<int>(chosen, int(offered_.size()) - 1));
}

void CloneLogger::send() {
    const int chosen = saved_->currentIndex();
    close();
    // Without a saved configuration the copy finds no template, and says so at once.
    if (chosen < 0) {
        trips_.copy_logger(Template{});
        return;
    }
    // The function holds its own copy of the template and no pointer to this window, so it depends
    // neither on the closed window nor on `offered_`, which `offer` replaces.
    trips_.with_fresh_count(Trips::Wipe::setup,
                            [&trips = trips_, source = offered_.at(chosen)] { trips.copy_logger(source); });
}

} // namespace varo
