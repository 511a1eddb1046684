// What the report and export windows have in common: the list of outputs, the range boxes and the heading boxes.
#pragma once

#include "records/datasets/dataset_view.h"
#include "reports/report_table.h"
#include "widgets/input_boxes.h"

#include <QComboBox>
#include <QGroupBox>

namespace varo {

class OptionsTable;
class Prompter;

/// What a window shows of the dataset in view, so that it can tell when the view has become another.
struct ShownDataset {
    SyncKey key;
    QStringList outputs;
    const Dataset* rows = nullptr;
    std::optional<TimeRange> filter;

    static ShownDataset of(const DatasetSnapshot& dataset);
    /// Another record set, or other outputs to choose from.
    bool other_outputs(const ShownDataset& now) const { return key != now.key || outputs != now.outputs; }
    friend bool operator==(const ShownDataset&, const ShownDataset&) = default;
};

/// "None", then the name of each output: a position in the list is an output number.
QStringList output_choices(const OutChMap& outputs);

/// Outputs 1, 2, 3 and 4 in the lists, or "None" where the dataset has fewer.
void preselect_outputs(const std::vector<QComboBox*>& lists, const OutChMap& outputs);

/// Gives each list the choices of these outputs, and preselects them.
void fill_output_lists(const std::vector<QComboBox*>& lists, const OutChMap& outputs);

/// From the earliest to the latest sample row that the filter lets through, else from the earliest to the latest row of
/// any type; nothing for a dataset without rows.
std::optional<TimeRange> sample_span(const DatasetSnapshot& dataset, Rows which = Rows::samples_only);

/// Shows the span in the two boxes, or empties them for a dataset without rows, so that no earlier range is offered.
void show_span(DateTimeBox& from, DateTimeBox& to, const std::optional<TimeRange>& span);

/// A group that holds the "from" and "to" boxes, one row each.
QGroupBox* range_group(const QString& title, DateTimeBox* from, DateTimeBox* to);

/// The two boxes read as date-times, whatever their order. A text that is no date-time is refused with a message.
std::optional<TimeRange> read_range(const DateTimeBox& from, const DateTimeBox& to, Prompter& prompter,
                                    const QString& title);

/// The two boxes read as the range of a report: as read_range, and a TO before the FROM is refused with a message.
std::optional<TimeRange> read_report_range(const DateTimeBox& from, const DateTimeBox& to, Prompter& prompter);

/// A box that shows one of the two report heading lines and stores an edit when the user leaves it.
QLineEdit* heading_box(OptionsTable& options, int line, const QString& object_name);

/// The report heading lines, the dataset's name and its trip.
ReportHeadings report_headings(const OptionsTable& options, const RecordSet& set);

} // namespace varo
