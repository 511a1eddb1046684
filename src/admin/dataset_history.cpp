/*
 * Fills an editable box with the names of the listed record sets and removes the one whose name is
 * in it. Each change of the record sets refills the box through list(), which puts the typed text
 * back, so a half-typed name survives the refill.
 */
#include "admin/dataset_history.h"

#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace varo {

DatasetHistory::DatasetHistory(RecordSets& record_sets) : record_sets_(record_sets), names_(new QComboBox) {
    setObjectName("delete_from_master");
    setWindowTitle("Dataset History");
    names_->setEditable(true);
    names_->setInsertPolicy(QComboBox::NoInsert);
    // A box that completes what is typed would delete a longer name that begins with it.
    names_->setCompleter(nullptr);
    names_->setMinimumContentsLength(40);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(make_button(
        "Delete Dataset from History", "Command1", [this] { delete_dataset(names_->currentText()); }, "stop"));
    buttons->addStretch();
    buttons->addWidget(make_button(
        "Close", "Command2", [this] { close(); }, "exit"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(label_for("Select Dataset", names_));
    column->addWidget(names_);
    column->addSpacing(8);
    column->addLayout(buttons);
    connect(&record_sets, &RecordSets::list_changed, this, &DatasetHistory::list);
    list();
}

void DatasetHistory::list() {
    const QString typed = names_->currentText();
    names_->clear();
    for (const RecordSet& set : record_sets_.listed())
        names_->addItem(set.descript);
    names_->setCurrentText(typed);
}

void DatasetHistory::delete_dataset(const QString& name) {
    // Spaces at the ends are dropped on both sides, while upper and lower case must agree. An
    // empty name matches nothing, so a record set without a name cannot go by accident.
    const QString wanted = name.trimmed();
    if (const std::optional<RecordSet> set = record_sets_.find_first(
            [&](const RecordSet& other) { return !wanted.isEmpty() && other.descript.trimmed() == wanted; }))
        record_sets_.remove(set->sync);
    // This tidying also runs when no name matched.
    record_sets_.remove_unused_channel_records();
    names_->setCurrentText({});
}

} // namespace varo
