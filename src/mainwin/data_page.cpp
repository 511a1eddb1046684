/*
 * Lists the datasets, shows the details of the one in view and offers the buttons for working with
 * it; with a logger connected, a status panel and another row of buttons take their place.
 * Choosing a row loads the dataset into tables_.view, and it is the view's changed signal, not the
 * click, that leads through follow_view() to show_dataset(). Changes to the record sets arrive
 * through refresh_grid(). listing_ mutes the row-change handler while code rebuilds the list or
 * moves its selection, since that handler loads a dataset. Graphs, reports, values and exports are
 * requested by signals.
 */
#include "mainwin/data_page.h"
#include "records/status_line.h"

#include "admin/dataset_history.h"
#include "mainwin/status_panel.h"
#include "records/locations/data_blocks.h"
#include "records/texts.h"
#include "widgets/file_dialog.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>

namespace varo {
namespace {

// Both minimums count samples, as sample_rows() does: graph() turns down 5 and lets 6 through,
// while reports() is content with 2.
constexpr int graph_minimum = 6;
constexpr int report_minimum = 2;

// Index n is the caption of labels_[n] in both arrays, and an empty caption hides its label. Index
// 6 heads the box of logged channels.
const std::array<QString, 9> logger_captions{"Logger Type",   "Samples",           "From:", "To:",     "Logging Period",
                                             "Serial Number", "Channels Logged :", "Trip",  "Location"};
const std::array<QString, 9> location_captions{"Location", "Samples",           "From:", "To:", "Comment",
                                               "",         "Channels Logged :", "",      ""};

// Used on both sides of a comparison, so that names match whatever their case or outer blanks.
QString upper_trimmed(const QString& text) {
    return text.trimmed().toUpper();
}

} // namespace

// Both stacks get their pages in the same order, 0 for the datasets and 1 for a connected logger,
// which show_connected() relies on. The mode is set last because that fills the widgets which
// make_list() creates.
DataPage::DataPage(Tables& tables, Link& link, const Access& access, Prompter& prompter, StatusLine& status)
    : tables_(tables), link_(link), prompter_(prompter), status_(status), content_(new QStackedWidget),
      bars_(new QStackedWidget),
      panel_(new StatusPanel(link.logger, link.process, tables.lookups, tables.options, access)) {
    setObjectName("Data");
    content_->addWidget(make_list());
    content_->addWidget(panel_);
    bars_->addWidget(make_bar(false));
    bars_->addWidget(make_bar(true));
    auto* column = new QVBoxLayout(this);
    column->addWidget(content_, 1);
    column->addWidget(bars_);
    connect(&tables.record_sets, &RecordSets::list_changed, this, &DataPage::refresh_grid);
    // A zoom or a range of blocks changes nothing that the page shows.
    connect(&tables.view, &DatasetView::changed, this, [this] {
        // Key and table address together tell whether another dataset, or another table for the
        // same one, has come into view. The address kept in followed_ is compared and not
        // dereferenced, so it may outlive its table.
        const std::pair<SyncKey, const Dataset*> in_view{tables_.view.key(), tables_.view.rows().get()};
        if (std::exchange(followed_, in_view) != in_view)
            follow_view();
    });
    connect(&link.logger, &ConnectedLogger::record_changed, this, [this] {
        if (content_->currentWidget() == panel_)
            panel_->refresh();
    });
    set_dataset_mode(DatasetMode::logger_datasets);
}

// Builds the list with its mode buttons on the left and the details on the right. Texts and
// visibility that depend on the mode are left to show_captions().
QWidget* DataPage::make_list() {
    auto* page = new QWidget;
    page->setObjectName("log_loc_proj_grid");
    list_heading_ = new QLabel;
    grid_ = new QListWidget;
    grid_->setObjectName("Grid1");
    grid_->setAccessibleName("Datasets");
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->setAlternatingRowColors(true);
    grid_->setStyleSheet("QListWidget::item { padding: 3px 4px; }");
    // The mouse events of a list go to its viewport and not to the list itself, so the filter has
    // to sit there.
    grid_->viewport()->installEventFilter(this);
    list_heading_->setBuddy(grid_);
    connect(grid_, &QListWidget::currentRowChanged, this, [this] {
        if (listing_)
            return;
        // Remembers the row that this change loads, for the click that may follow. It is set
        // before loading, because a rebuild of the list during the load must be able to clear it.
        loaded_by_press_ = grid_->currentItem();
        choose_row();
    });
    // A click on the chosen row loads it again, as it stands on the disk now; a click that chose it has loaded it.
    connect(grid_, &QListWidget::itemClicked, this, [this](const QListWidgetItem* item) {
        // A press on a new row clears loaded_by_press_, then the row change sets it to that item,
        // so the click finds its own item and does nothing. A press on the current row clears it
        // without a row change after it, so the click finds null and loads again.
        if (item == grid_->currentItem() && std::exchange(loaded_by_press_, nullptr) != item)
            choose_row();
    });

    // Other methods reach these buttons by index. The third acts differently in the two modes, so
    // its handler looks at mode_ when it is clicked.
    list_buttons_ = {
        make_button("Logger Datasets", "Command1", [this] { set_dataset_mode(DatasetMode::logger_datasets, true); }),
        make_button("Location Datasets", "Command2",
                    [this] { set_dataset_mode(DatasetMode::location_datasets, true); }),
        new Lbutt("Remove from Dataset Selector", "Command3")};
    connect(list_buttons_[2], &Lbutt::clicked, this, [this] {
        if (mode_ == DatasetMode::logger_datasets)
            remove_dataset();
        else if (tables_.record_sets.active())
            emit location_editor_requested();
    });
    auto* modes = new QHBoxLayout;
    modes->addWidget(list_buttons_[0]);
    modes->addWidget(list_buttons_[1]);
    auto* left = new QVBoxLayout;
    left->addWidget(list_heading_);
    left->addWidget(grid_, 1);
    left->addLayout(modes);

    auto* details = new QGroupBox("Dataset");
    auto* grid = new QGridLayout(details);
    grid->setVerticalSpacing(8);
    for (int index = 0; index < 9; ++index) {
        labels_[index] = plain_label({}, QString("Label%1").arg(index + 1));
        labels_[index]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    // Type, serial number, trip and location, then the period and the samples with their time span.
    for (const int index : {0, 5, 7, 8, 4, 1, 2, 3})
        grid->addWidget(labels_[index], grid->rowCount(), 0, 1, 2);
    channels_ = new QPlainTextEdit;
    channels_->setObjectName("Edit1");
    channels_->setReadOnly(true);
    channels_->setAccessibleName("Channels Logged");
    // The box is created inside the call and fetched back as the label's buddy, which is why the
    // cast to its type holds.
    blocks_label_ = label_for("Data Blocks (double-click to choose)", new QPlainTextEdit);
    blocks_ = static_cast<QPlainTextEdit*>(blocks_label_->buddy());
    blocks_->setObjectName("Edit2");
    blocks_->setReadOnly(true);
    blocks_->viewport()->installEventFilter(this);
    labels_[6]->setBuddy(channels_);
    grid->addWidget(labels_[6], grid->rowCount(), 0, 1, 2);
    grid->addWidget(channels_, grid->rowCount(), 0, 1, 2);
    grid->addWidget(blocks_label_, grid->rowCount(), 0, 1, 2);
    grid->addWidget(blocks_, grid->rowCount(), 0, 1, 2);
    grid->addWidget(list_buttons_[2], grid->rowCount(), 0, 1, 1, Qt::AlignLeft);
    // An empty grid counts one row, so the first label went into row 1 and the button into row 13.
    // Of the 14 rows, 14 - 4 = 10 is the box of logged channels, which takes the spare height.
    // Adding a row below that box means changing the 4.
    grid->setRowStretch(grid->rowCount() - 4, 1);

    auto* row = new QHBoxLayout(page);
    row->setContentsMargins({});
    row->addLayout(left, 3);
    row->addWidget(details, 2);
    return page;
}

QWidget* DataPage::make_bar(bool connected) {
    auto* bar = new QWidget;
    bar->setObjectName(connected ? "Loggerbuttons1" : "Databuttons1");
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins({});
    // The object name follows the position in the bar, Lbutt1 for the first, so a button inserted
    // in between renames those after it.
    const auto add = [&](const QString& caption, const QString& icon, std::function<void()> action) {
        Lbutt* button = make_button(caption, QString("Lbutt%1").arg(row->count() + 1), std::move(action), icon);
        row->addWidget(button);
        return button;
    };
    if (connected) {
        Lbutt* download = add("New / Update Data", "download", [this] { this->download(false); });
        download->setToolTip("Fetches what the logger has logged since the last download (Ctrl+D).\n"
                             "The right mouse button fetches the whole memory again.");
        connect(download, &Lbutt::right_clicked, this, [this] { this->download(true); });
        add("Realtime", "realtime", [this] { emit realtime_requested(); });
        Lbutt* values = add("Values", "values", [this] { this->values(false); });
        connect(values, &Lbutt::right_clicked, this, [this] { this->values(false); });
    } else {
        add("Open", "open", [this] { open_file(); });
        add("Import", "import", [this] { still_under_development(prompter_); });
        add("Values", "values", [this] { values(true); });
    }
    add("Statistics", "statistics", [this] { still_under_development(prompter_); });
    add("Graph", "graph", [this] { graph(); });
    add("Reports", "reports", [this] { reports(); });
    add("Export", "export", [this] { emit export_requested(); });
    return bar;
}

// The panel ignores record changes while it is not the current page, so it is refreshed before it
// comes up.
void DataPage::show_connected(bool connected) {
    if (connected)
        panel_->refresh();
    content_->setCurrentIndex(connected ? 1 : 0);
    bars_->setCurrentIndex(connected ? 1 : 0);
}

// Makes the filter, the captions and the list agree on one mode. While a logger is connected,
// refresh_grid() returns at once and the list keeps its old rows.
void DataPage::set_dataset_mode(DatasetMode mode, bool to_last) {
    mode_ = mode;
    const bool locations = mode == DatasetMode::location_datasets;
    tables_.record_sets.set_list_filter(locations ? ListFilter::location_datasets : ListFilter::logger_datasets);
    show_captions();
    refresh_grid();
    if (to_last && grid_->count() > 0) {
        // A selected row is brought into sight; without one, the end of the list is shown.
        if (grid_->currentItem())
            grid_->scrollToItem(grid_->currentItem());
        else
            grid_->scrollToBottom();
    }
}

// Takes the mode from the kind of dataset in view. An empty key means that there is none, and then
// the mode stays as it is.
void DataPage::show_dataset_in_view() {
    DatasetMode mode = mode_;
    if (!tables_.view.key().text().isEmpty())
        mode =
            tables_.view.snapshot().set.is_location() ? DatasetMode::location_datasets : DatasetMode::logger_datasets;
    set_dataset_mode(mode, true);
}

// Puts the details back to bare captions, with both text boxes empty and the third button hidden.
// show_dataset() brings the button back, so it cannot be pressed while no dataset is shown.
void DataPage::show_captions() {
    const bool locations = mode_ == DatasetMode::location_datasets;
    list_heading_->setText(locations ? "Descript" : "   Logger Dataset Selector");
    const auto& captions = locations ? location_captions : logger_captions;
    for (int index = 0; index < 9; ++index) {
        labels_[index]->setText(captions[index]);
        labels_[index]->setVisible(!captions[index].isEmpty());
    }
    list_buttons_[2]->set_caption(locations ? "Location Editor" : "Remove from Dataset Selector");
    list_buttons_[2]->hide();
    blocks_label_->setVisible(locations);
    blocks_->setVisible(locations);
    channels_->clear();
    blocks_->clear();
}

void DataPage::refresh_grid() {
    if (link_.logger.connection_status() != ConnectionStatus::not_connected)
        return;
    // The record sets may have been filtered to the other kind meanwhile, as the import of the tray program's data
    // does: the page lists what the filter gives, and takes the mode that goes with it.
    const DatasetMode filtered = tables_.record_sets.list_filter() == ListFilter::location_datasets
                                     ? DatasetMode::location_datasets
                                     : DatasetMode::logger_datasets;
    // Without a filter, filtered comes out as logger_datasets merely by default, and that must not
    // override the mode.
    if (tables_.record_sets.list_filter() != ListFilter::none && filtered != mode_) {
        mode_ = filtered;
        show_captions();
    }
    // Clearing and filling the list can change the current row, which would load a dataset in the
    // middle of the rebuild.
    listing_ = true;
    // clear() deletes the items, so the pointer to one of them is dropped first.
    loaded_by_press_ = nullptr;
    grid_->clear();
    for (const RecordSet& set : tables_.record_sets.listed()) {
        // Giving the grid as parent adds the item and makes the grid its owner. The key goes along
        // as item data, by which follow_view() and choose_row() find the record set again.
        auto* item = new QListWidgetItem(set.descript, grid_);
        item->setData(Qt::UserRole, set.sync.text());
    }
    listing_ = false;
    follow_view();
}

// Selects the row whose key is the view's and shows its details; this is where the path that
// choose_row() starts comes to an end. A key that is not listed gives row -1, which clears the
// selection and leaves bare captions.
void DataPage::follow_view() {
    if (link_.logger.connection_status() != ConnectionStatus::not_connected)
        return;
    const QString key = tables_.view.key().text();
    int row = -1;
    for (int index = 0; index < grid_->count() && row < 0; ++index)
        if (grid_->item(index)->data(Qt::UserRole).toString() == key)
            row = index;
    // Without the guard, moving the selection would load the dataset, and the change of the view
    // would lead back here.
    listing_ = true;
    grid_->setCurrentRow(row);
    listing_ = false;
    const std::optional<RecordSet> set = row < 0 ? std::nullopt : tables_.record_sets.find(SyncKey(key));
    if (set && tables_.datasets.has_table(*set))
        show_dataset(*set);
    else
        show_captions();
}

// Loads the selected dataset into the view and leaves the details to the view's signal. item is
// not used once choose() has been called, because a change to the record sets during the load
// would rebuild the list and delete it.
void DataPage::choose_row() {
    const QListWidgetItem* item = grid_->currentItem();
    if (!item)
        return;
    const bool locations = mode_ == DatasetMode::location_datasets;
    std::optional<RecordSet> set = tables_.record_sets.find(SyncKey(item->data(Qt::UserRole).toString()));
    if (locations) {
        // The name of a location dataset is what finds it, whole, whatever its key.
        const QString name = upper_trimmed(item->text());
        // Replaces the set found by key, which therefore counts for logger datasets alone. The
        // first location dataset with the name is taken.
        set = tables_.record_sets.find_first(
            [&](const RecordSet& other) { return other.is_location() && upper_trimmed(other.descript) == name; });
        if (!set)
            return prompter_.tell({name + " Not found "});
    }
    if (!set)
        return;
    tables_.view.clear_dataset_filter();
    // The view tells the page what it holds now, and the page shows it.
    const Datasets::Loaded loaded = tables_.datasets.choose(set->sync);
    if (loaded == Datasets::Loaded::missing)
        prompter_.tell({"Dataset File for " + set->descript + " NOT Found", "Could not find Dataset", Icon::warning});
}

// Combines the set with the rows in view, so the two must belong together; follow_view() sees to
// that by looking the set up under the view's key. An empty table is allowed and gives blank times
// and 0 samples.
void DataPage::show_dataset(const RecordSet& set) {
    const DateStyle dates = tables_.options.dates();
    const Dataset& rows = *tables_.view.rows();
    const auto time_of = [&](bool last) {
        return rows.empty() ? QString() : dates.date_time_text(last ? rows.sam_dt().back() : rows.sam_dt().front());
    };
    labels_[2]->setText("From: " + time_of(false));
    // The count is the number of the last sample, not the number of rows: a table that ends with
    // sample 40 reads "40 Samples" however many rows it has. back() needs the test for an empty
    // table.
    labels_[1]->setText(QString::number(rows.empty() ? 0 : rows.sam_num().back()) + " Samples");
    labels_[3]->setText("To:      " + time_of(true));
    const OutChMap outputs = make_out_ch_map(set, tables_.lookups);
    channels_->setPlainText(make_list_of_logged_channels(outputs));
    if (mode_ == DatasetMode::logger_datasets) {
        labels_[0]->setText(logtype_to_shortname(set, tables_.lookups));
        labels_[4]->setText("Period: " + period_to_text(set));
        labels_[5]->setText("Sn" + set.serialnum.text());
        labels_[7]->setText("Trip " + QString::number(set.trips));
        labels_[8]->setText("Location: " + set.location.text());
    } else {
        const QString location = upper_trimmed(set.location.text());
        labels_[0]->setText("Location: " + set.location.text());
        // The comment comes from the first template with this location; three dots take its place
        // when there is none.
        const std::optional<Template> comment = tables_.templates.find_first(
            [&](const Template& other) { return upper_trimmed(other.location.text()) == location; });
        labels_[4]->setText(comment ? comment->user.text() : "...");
        const DataBlocks blocks = make_list_of_data_blocks(rows, dates);
        // The view gets the number of blocks from here, so it is updated when a location dataset
        // is shown, not when it is loaded.
        tables_.view.blocks_in_loc_file = static_cast<int>(blocks.blocks.size());
        blocks_->setPlainText(blocks.text);
    }
    list_buttons_[2]->show();
}

// Asks first, then removes the record set, clears the view and lists anew. The set is held by
// value, so its key and name can still be used after the removal. A "no" or a failed removal
// leaves the view and the list alone.
void DataPage::remove_dataset() {
    const std::optional<RecordSet> set = tables_.record_sets.active();
    if (!set)
        return;
    const QString name = set->descript;
    const QString text = "Do you want to remove the dataset " + name + " from the Dataset Selector ?\n\n" +
                         "This will NOT delete the dataset.\nThe dataset can be reloaded from " +
                         tables_.options.get().datapath.trimmed() + " if required again.\n\n" +
                         "Yes to remove         No to retain";
    if (!prompter_.ask({.text = text, .title = "Dataset Selector", .icon = Icon::question, .buttons = Buttons::yes_no}))
        return;
    if (!tables_.record_sets.remove(set->sync))
        return;
    tables_.view.clear();
    // The mode stays the same; the call is made for the bare captions and the new list.
    set_dataset_mode(mode_);
    status_.disp_line(name + " removed from the Dataset History");
}

void DataPage::open_file() {
    OpenFileDialog dialog(this, "Select Varo2 Dataset File to Open", tables_.options.data_folder().absolutePath(),
                          QString("Varo2 Dataset (*.%1)").arg(SavedDatasets::extension));
    const QString path = dialog.choose();
    if (path.isEmpty())
        return;
    if (tables_.saved_datasets.open_dataset(path))
        refresh_grid();
}

// Counts the samples in view and leaves out other kinds of row, so these do not help to reach the
// minimums of graph() and reports().
int DataPage::sample_rows() const {
    return static_cast<int>(tables_.view.snapshot().in_table_order(Rows::samples_only).size());
}

void DataPage::graph() {
    if (sample_rows() < graph_minimum)
        return prompter_.tell({"Insufficient Data to Graph", "Can't Graph", Icon::stop});
    emit graph_requested();
}

void DataPage::reports() {
    if (sample_rows() < report_minimum)
        return prompter_.tell({"Insufficient Data to Report", "Can't Report", Icon::stop});
    emit reports_requested();
}

// The bar for stored datasets passes true and refuses an empty one. The bar for a connected logger
// passes false, so the values open even before there are rows.
void DataPage::values(bool only_when_rows) {
    if (only_when_rows && tables_.view.rows()->empty())
        return prompter_.tell(
            {"This dataset is Empty\nThere is no data to view", "No Data to View", Icon::information});
    emit values_requested();
}

void DataPage::download(bool everything) {
    if (everything)
        link_.download.all_data();
    else
        link_.download.update();
}

void DataPage::history() {
    open_window<DatasetHistory>(window(), tables_.record_sets);
}

// Sees the mouse events of both viewports before the widgets do. A press clears loaded_by_press_
// ahead of the row change it may cause, which the click handler depends on. A double click on the
// list opens the history in logger mode and has no action of its own in location mode; one on the
// data blocks asks for the choice of blocks. The events then go on to the widgets as usual.
bool DataPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress)
        loaded_by_press_ = nullptr;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == grid_->viewport() && mode_ == DatasetMode::logger_datasets)
            history();
        else if (watched == blocks_->viewport())
            emit block_select_requested();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varo
