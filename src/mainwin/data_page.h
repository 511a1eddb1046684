// The Data page: the datasets on the computer while no logger is connected, the logger's status and its download
// while one is.
#pragma once

#include "link/link.h"
#include "records/access.h"
#include "startup/tables.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;

namespace varo {

class Lbutt;
class StatusPanel;

/// `dataset_mode`: which datasets the list shows.
enum class DatasetMode { logger_datasets = 1, location_datasets = 2 };

class DataPage : public QWidget {
    Q_OBJECT

public:
    DataPage(Tables& tables, Link& link, const Access& access, Prompter& prompter, StatusLine& status);

    DatasetMode dataset_mode() const { return mode_; }
    /// Sets the list filter for the mode, and lists its datasets. `to_last` chooses none but shows the last.
    void set_dataset_mode(DatasetMode mode, bool to_last = false);
    /// Lists the datasets again while no logger is connected; does nothing otherwise.
    void refresh_grid();
    /// Lists the kind of dataset that is in view, with its row chosen and its details shown: after a connection.
    void show_dataset_in_view();

    /// The not-connected layout, or the connected one.
    void show_connected(bool connected);
    StatusPanel& status_panel() { return *panel_; }

    /// Left button: what is new since the last download. Right button: the whole memory.
    void download(bool everything);

signals:
    /// The windows of the dataset in view. Each has passed the checks that the page makes itself.
    void graph_requested();
    void values_requested();
    void reports_requested();
    void export_requested();
    /// The modal real-time window; when it has closed, the page's caller shows the Data page again.
    void realtime_requested();
    /// A double-click on the data block list of a location dataset.
    void block_select_requested();
    /// "Location Editor", with the chosen location dataset active.
    void location_editor_requested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* make_list();
    QWidget* make_bar(bool connected);
    void choose_row();
    /// Chooses the row of the dataset in view, and shows its details; no row and no details when it is not listed.
    void follow_view();
    void show_dataset(const RecordSet& set);
    /// The captions of the mode, in place of a dataset's details.
    void show_captions();
    void remove_dataset();
    void open_file();
    void history();
    int sample_rows() const;
    void graph();
    void reports();
    void values(bool only_when_rows);

    Tables& tables_;
    Link& link_;
    Prompter& prompter_;
    StatusLine& status_;
    DatasetMode mode_ = DatasetMode::logger_datasets;
    QStackedWidget* content_;
    QStackedWidget* bars_;
    StatusPanel* panel_;
    QLabel* list_heading_;
    QListWidget* grid_;
    std::array<QLabel*, 9> labels_{};
    QPlainTextEdit* channels_;
    QLabel* blocks_label_;
    QPlainTextEdit* blocks_;
    std::array<Lbutt*, 3> list_buttons_{};
    bool listing_ = false;
    /// The record set and the rows of the view when the page last followed it.
    std::pair<SyncKey, const Dataset*> followed_{};
    /// The row that the mouse press under way has chosen, and so loaded.
    const QListWidgetItem* loaded_by_press_ = nullptr;
};

} // namespace varo
