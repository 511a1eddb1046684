/*
 * Shows what a location dataset offers for export and writes the dataset in view to a workbook.
 * Whenever the window becomes active it refills the time range, the two choosers and the block
 * details from a fresh snapshot of the view. make_xls() works apart from those controls: it takes
 * its own snapshot, builds the sheet in memory and saves it only at the end. While it loops it
 * lets events run now and then, and that is when a stop request, shared through the host's
 * export_bailout flag, can arrive and be seen.
 */
#include "older/maintenance/location_export.h"

#include "older/maintenance/export_sheet.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/datasets/dataset_view.h"
#include "records/locations/data_blocks.h"
#include "records/options.h"
#include "records/texts.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

namespace varo::older {

TwoListChooser::TwoListChooser(const QString& object_name, QWidget* parent)
    : QWidget(parent), available_(new QListWidget), chosen_(new QListWidget) {
    setObjectName(object_name);
    available_->setObjectName("available");
    available_->setAccessibleName("Available");
    available_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    chosen_->setObjectName("chosen");
    chosen_->setAccessibleName("Chosen");
    chosen_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // selectedItems() returns a list of its own, so taking items out during the loop does not
    // disturb it. takeItem() gives up the ownership of the item and addItem() passes it to the
    // other list, so an entry is in one list at a time. Moved entries land at the end of the
    // target.
    const auto move = [](QListWidget* from, QListWidget* to) {
        for (QListWidgetItem* item : from->selectedItems())
            to->addItem(from->takeItem(from->row(item)));
    };
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_button(">", "add", [this, move] { move(available_, chosen_); }));
    buttons->addWidget(make_button("<", "remove", [this, move] { move(chosen_, available_); }));
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(available_);
    row->addLayout(buttons);
    row->addWidget(chosen_);
}

// Empties both lists, so a new set of entries also drops what had been chosen from the old one.
void TwoListChooser::set_entries(const QStringList& entries) {
    available_->clear();
    chosen_->clear();
    available_->addItems(entries);
}

QStringList TwoListChooser::chosen() const {
    QStringList entries;
    for (int row = 0; row < chosen_->count(); ++row)
        entries << chosen_->item(row)->text();
    return entries;
}

// The host is kept by reference and has to outlive the window. The controls are made without a
// parent here and get one when the layouts take them in.
ExportLocation::ExportLocation(LocationExportHost& host, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), host_(host),
      from_(new DateTimeBox(host.options.dates(), "from")), to_(new DateTimeBox(host.options.dates(), "to")),
      channels_(new TwoListChooser("channel_mover")), blocks_(new TwoListChooser("block_mover")),
      block_info_(new QPlainTextEdit), progress_(plain_label({}, "progress")) {
    setObjectName("export_location");
    setWindowTitle("Export Data ");
    block_info_->setReadOnly(true);
    block_info_->setAccessibleName("Detail Info on Data Blocks");
    auto* grid = new QGridLayout(this);
    QLabel* title = plain_label("Export Data ");
    QFont large = title->font();
    large.setPointSize(large.pointSize() + 4);
    large.setBold(true);
    title->setFont(large);
    grid->addWidget(title, 0, 0, 1, 4);
    grid->addWidget(label_for("From", from_), 1, 0);
    grid->addWidget(from_, 1, 1);
    grid->addWidget(label_for("To", to_), 1, 2);
    grid->addWidget(to_, 1, 3);
    const auto group = [](const QString& caption, QWidget* inside) {
        auto* box = new QGroupBox(caption);
        (new QVBoxLayout(box))->addWidget(inside);
        return box;
    };
    grid->addWidget(group("Select Channels to Export", channels_), 2, 0, 1, 4);
    auto* lower = new QHBoxLayout;
    lower->addWidget(group("Select Data Blocks to Export", blocks_), 3);
    lower->addWidget(group("Detail Info on Data Blocks", block_info_), 2);
    grid->addLayout(lower, 3, 0, 1, 4);
    grid->addWidget(progress_, 4, 0, 1, 2);
    // The button only raises the flag. The export ends when make_xls() next looks at it.
    stop_ = make_button("Stop Export to Excel", "stop", [this] { host_.export_bailout = true; });
    stop_->hide();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(stop_);
    buttons->addWidget(make_button("Export", "export", [this] { list_choices(); }));
    buttons->addWidget(make_button("Cancel", "cancel", [this] { close(); }));
    grid->addLayout(buttons, 4, 2, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    block_info_->setLineWrapMode(QPlainTextEdit::NoWrap);
    resize(720, 560);
}

// Coming back from another window counts as an activation too, so the contents are refilled then
// as well. The event still goes on to QWidget, which needs it for its own handling.
bool ExportLocation::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        activated();
    return QWidget::event(event);
}

// The filter is lifted before the snapshot is taken, so that the range, the blocks and the outputs
// describe the whole dataset. Refilling the choosers moves every entry back to the available side.
void ExportLocation::activated() {
    host_.view.set_filter(std::nullopt);
    const DatasetSnapshot snapshot = host_.view.snapshot();
    const Dataset& rows = *snapshot.rows;
    if (!rows.empty()) {
        from_->set_value(rows.sam_dt().front());
        to_->set_value(rows.sam_dt().back());
    } else {
        // An empty dataset has no range, and the boxes keep nothing of an earlier dataset's.
        from_->clear();
        to_->clear();
    }
    const DataBlocks blocks = make_list_of_data_blocks(rows, host_.options.dates());
    block_info_->setPlainText(blocks.text);
    QStringList outputs;
    for (const Output& output : snapshot.outputs)
        outputs << output.name;
    channels_->set_entries(outputs);
    QStringList names;
    for (const DataBlock& block : blocks.blocks)
        names << block.name;
    blocks_->set_entries(names);
}

void ExportLocation::list_choices() {
    QStringList lines{"You selected:", ""};
    lines << channels_->chosen() << blocks_->chosen();
    host_.prompter.tell({.text = lines.join('\n')});
}

QString ExportLocation::progress() const {
    return progress_->text();
}

// The saved path is cleared first, so that saved_path() is empty after a stopped or failed run and
// does not name an earlier workbook.
void ExportLocation::make_xls() {
    saved_.clear();
    progress_->setText("Writing Headings");
    const DatasetSnapshot snapshot = host_.view.snapshot();
    // The order holds row positions and leaves the dataset as it is, so rows have to be read
    // through order[index] and not through index itself.
    const RowOrder order = snapshot.in_time_order(Rows::all);
    const Options& options = host_.options.get();
    ExportSheet sheet;
    sheet.row_limit = export_row_limit(order.size());
    sheet.date_format = export_date_format(options.dateformat, options.timeformat);
    sheet.rows = export_headings(snapshot.set, snapshot.outputs, logtype_to_longwords(snapshot.set, host_.lookups),
                                 options.dateformat, options.timeformat);
    for (const Output& output : snapshot.outputs)
        sheet.output_formats << decimals_format(output.decimals);
    progress_->setText("Writing Data");
    for (std::size_t index = 0; index < order.size(); ++index) {
        const std::size_t record = index + 1;
        // record counts from 1, so the first check comes at index 49, when 49 rows are in the
        // sheet, and the text says 49. A dataset of fewer than 50 rows runs through without a
        // check.
        if (record % 50 == 0) {
            progress_->setText(QString("Writing %1 samples of %2").arg(index).arg(sheet.row_limit));
            // Clicks on the stop button and repaints of the progress label are handled only while
            // events run, so this has to come before the flag is read.
            host_.clock.let_events_run();
            // Nothing has been written to disk at this point, so leaving here drops the sheet and
            // saves no workbook.
            if (host_.export_bailout) {
                close();
                return;
            }
        }
        sheet.rows.push_back(export_row(snapshot.rows->row(order[index]), snapshot.outputs));
    }
    progress_->setText("Finished");
    const QString name = export_file_name(host_.folder, snapshot.set.descript, 1);
    progress_->setText(name);
    // The window closes before the workbook is written. host_ and saved_ are still used below, so
    // the object must outlive this call.
    close();
    const QString path = host_.folder.filePath(name + ".xlsx");
    if (attempt(host_.prompter, [&] { write_export_workbook(sheet, path); }))
        saved_ = path;
}

} // namespace varo::older
