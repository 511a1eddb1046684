/*
 * Holds the steps that the report windows share, from filling the output lists to reading the
 * range and the headings. A window compares ShownDataset values to see what has changed, then
 * refills its lists with fill_output_lists and its boxes with sample_span and show_span. When a
 * report is wanted, read_report_range turns the boxes back into a range. The heading lines live in
 * the options table, where heading_box stores them and report_headings picks them up.
 */
#include "reports/window_parts.h"

#include "platform/prompter.h"
#include "records/options.h"
#include "records/texts.h"
#include "reports/report_table.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"

#include <QFormLayout>

namespace varo {

// The rows are kept as a bare address, used only to compare. Another Dataset object therefore
// counts as a change even if its values are equal.
ShownDataset ShownDataset::of(const DatasetSnapshot& dataset) {
    QStringList outputs;
    for (const Output& output : dataset.outputs)
        outputs << output.label;
    return {dataset.set.sync, outputs, dataset.rows.get(), dataset.filter};
}

// "None" takes position 0, which makes position and output number agree: the first output is at 1.
// Callers use the position directly as the number.
QStringList output_choices(const OutChMap& outputs) {
    QStringList choices{"None"};
    for (const Output& output : outputs)
        choices << output.label;
    return choices;
}

void preselect_outputs(const std::vector<QComboBox*>& lists, const OutChMap& outputs) {
    // With two outputs and four lists, the lists show 1, 2, "None" and "None".
    for (int index = 0; index < std::ssize(lists); ++index)
        lists[index]->setCurrentIndex(index < std::ssize(outputs) ? index + 1 : 0);
}

void fill_output_lists(const std::vector<QComboBox*>& lists, const OutChMap& outputs) {
    const QStringList choices = output_choices(outputs);
    for (QComboBox* list : lists) {
        // Clearing drops the selection too, so the lists have to be preselected again afterwards.
        list->clear();
        list->addItems(choices);
    }
    preselect_outputs(lists, outputs);
}

std::optional<TimeRange> sample_span(const DatasetSnapshot& dataset, Rows which) {
    // The first and the last in time, which are those of a table in time order.
    const auto times = dataset.rows->sam_dt();
    std::optional<TimeRange> span;
    // The first row sets both ends and each later one can only widen them. Times of 10:00, 09:00
    // and 11:00 in table order give 09:00 to 11:00.
    for (const std::uint32_t index : dataset.in_table_order(which))
        span = span ? TimeRange{std::min(span->from, times[index]), std::max(span->to, times[index])}
                    : TimeRange{times[index], times[index]};
    // A dataset that holds only events still gets a range. The second call asks for all rows, so
    // it can't come back here again.
    if (!span && which == Rows::samples_only)
        return sample_span(dataset, Rows::all);
    return span;
}

void show_span(DateTimeBox& from, DateTimeBox& to, const std::optional<TimeRange>& span) {
    if (!span) {
        from.clear();
        to.clear();
        return;
    }
    from.set_value(span->from);
    to.set_value(span->to);
}

QGroupBox* range_group(const QString& title, DateTimeBox* from, DateTimeBox* to) {
    auto* range = new QGroupBox(title);
    auto* form = new QFormLayout(range);
    add_row(form, "from", from);
    add_row(form, "to", to);
    return range;
}

std::optional<TimeRange> read_range(const DateTimeBox& from, const DateTimeBox& to, Prompter& prompter,
                                    const QString& title) {
    const std::optional<LoggerTime> start = from.value();
    const std::optional<LoggerTime> end = to.value();
    // FROM is checked before TO and the first bad box ends the reading, so the user gets one
    // message even when both are wrong.
    for (const auto& [value, box, name] : {std::tuple(start, &from, "FROM"), std::tuple(end, &to, "TO")})
        if (!value) {
            prompter.tell({QString("The %1 Date-Time \"%2\" is not a date and time.\nPlease enter it as %3")
                               .arg(name, box->text().trimmed(), box->placeholderText()),
                           title, Icon::stop});
            return {};
        }
    return TimeRange{*start, *end};
}

std::optional<TimeRange> read_report_range(const DateTimeBox& from, const DateTimeBox& to, Prompter& prompter) {
    const std::optional<TimeRange> range = read_range(from, to, prompter, "Can't Report");
    // Equal ends pass and give a range of a single moment.
    if (range && range->to < range->from) {
        prompter.tell({"FROM Date-Time Must be less that TO Date-Time", "Can't Report", Icon::stop});
        return {};
    }
    return range;
}

QLineEdit* heading_box(OptionsTable& options, int line, const QString& object_name) {
    auto* box = new LoggerTextBox(Options::heading_width, object_name);
    box->setText(line == 1 ? options.get().rpthead1 : options.get().rpthead2);
    box->setAccessibleName(QString("Report heading line %1").arg(line));
    // The box is the context of the connection, which ends with it. The options are held by
    // reference and must outlive the box.
    QObject::connect(box, &QLineEdit::editingFinished, box, [&options, box, line] {
        const QString text = box->text();
        // editingFinished also comes when Return is pressed on an unchanged text. The comparison
        // keeps that from storing the options again.
        if (text != (line == 1 ? options.get().rpthead1 : options.get().rpthead2))
            options.update([&](Options& stored) { (line == 1 ? stored.rpthead1 : stored.rpthead2) = text; });
    });
    return box;
}

ReportHeadings report_headings(const OptionsTable& options, const RecordSet& set) {
    return {options.get().rpthead1, options.get().rpthead2, set.descript, trips_to_text(set)};
}

} // namespace varo
