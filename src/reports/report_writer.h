// The window "Report Writer", in which the user sets up a period report of the dataset in view and has it previewed
// for the printer or written into a workbook.
#pragma once

#include "reports/period_report.h"
#include "reports/window_parts.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace varo {

class CurrentPrinter;
class DateTimeBox;
class Desktop;
class OptionGroup;
class OptionsTable;
class Prompter;

class ReportWriter : public QWidget {
    Q_OBJECT

public:
    ReportWriter(const DatasetView& view, OptionsTable& options, CurrentPrinter& printer, Desktop& desktop,
                 Prompter& prompter);

    /// The report that the window's choices give now, as the printer would get it; nothing after a message.
    std::optional<PeriodReportChoice> choice(ReportUse use);

private:
    /// Shows the lists and the range of the dataset in view when it has become another, or other rows or filter.
    void follow_view();
    void refresh_vol_flow_op();
    void report_to_printer();
    void report_to_excel();
    struct Built {
        ReportTable table;
        ReportHeadings headings;
    };
    /// Nothing after a message.
    std::optional<Built> build(ReportUse use);

    const DatasetView& view_;
    OptionsTable& options_;
    CurrentPrinter& printer_;
    Desktop& desktop_;
    Prompter& prompter_;
    OutChMap outputs_;
    /// Nothing until the window has shown a dataset.
    std::optional<ShownDataset> shown_;

    OptionGroup* period_;
    OptionGroup* layout_;
    std::vector<QComboBox*> lists_;
    std::vector<OptionGroup*> aggregates_;
    std::vector<OptionGroup*> presentations_;
    DateTimeBox* from_;
    DateTimeBox* to_;
};

/// Probes whose outputs are volumes, which can be shown as accumulated volume or as flow.
bool is_volume_probe(int probe);

} // namespace varo
