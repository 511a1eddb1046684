// The window "Export Data", which writes the dataset in view, or a range of it, into a new workbook in the export
// folder or into the CSV file dax.csv in the working folder.
#pragma once

#include "records/datasets/dataset_view.h"

#include <QDir>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace varo {

class Clock;
class DateTimeBox;
class Desktop;
class OptionsTable;
class Prompter;

class ExportWindow : public QWidget {
    Q_OBJECT

public:
    ExportWindow(DatasetView& view, const Lookups& lookups, const OptionsTable& options, const QDir& working_folder,
                 Desktop& desktop, Clock& clock, Prompter& prompter);

    bool is_exporting() const { return exporting_; }
    /// `export_bailout`: a running export stops at its next check.
    bool stop_requested() const { return bailout_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void activated();
    /// Sets the range and its filter; nothing after a message.
    std::optional<TimeRange> take_range();
    void export_to_excel();
    void export_to_csv();

    DatasetView& view_;
    const Lookups& lookups_;
    const OptionsTable& options_;
    QDir working_folder_;
    Desktop& desktop_;
    Clock& clock_;
    Prompter& prompter_;
    bool bailout_ = false;
    bool exporting_ = false;
    /// The window lost the focus to a message box or another modal dialog.
    bool lent_to_modal_ = false;

    DateTimeBox* from_;
    DateTimeBox* to_;
    QPushButton* to_workbook_;
    QPushButton* to_csv_;
    QPushButton* stop_;
    QLabel* progress_;
    QLabel* range_;
    QProgressBar* bar_;
};

} // namespace varo
