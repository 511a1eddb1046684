// The values report: the rows of the dataset in view over a range, one line for each row, with the values of up to
// four outputs for a sample and the type name for any other row. Its window previews and prints it.
#pragma once

#include "records/datasets/dataset_view.h"
#include "reports/report_table.h"
#include "reports/window_parts.h"

#include <QWidget>

class QComboBox;

namespace varo {

class CurrentPrinter;
class DateTimeBox;
class OptionsTable;
class Prompter;

/// Both ends of the range are included. A missing value is written as the number that stands for it.
ReportTable values_report(const DatasetSnapshot& dataset, const std::array<int, shown_report_columns>& outputs,
                          TimeRange range, DateStyle dates);

class ValuesReport : public QWidget {
    Q_OBJECT

public:
    ValuesReport(const DatasetView& view, OptionsTable& options, CurrentPrinter& printer, Prompter& prompter);

private:
    /// Shows the lists and the range of the dataset in view when it has become another, or other rows or filter.
    void follow_view();
    /// Nothing after a message.
    std::optional<ReportTable> build();

    const DatasetView& view_;
    OptionsTable& options_;
    CurrentPrinter& printer_;
    Prompter& prompter_;
    std::vector<QComboBox*> lists_;
    DateTimeBox* from_;
    DateTimeBox* to_;
    /// Nothing until the window has shown a dataset.
    std::optional<ShownDataset> shown_;
};

} // namespace varo
