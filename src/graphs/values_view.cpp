/*
 * Shows a dataset as a table of samples under a header that describes where the data came from.
 * The model holds its own snapshot and a list of row numbers in time order; a table row is a place
 * in that list, which leads to the stored row. Columns are three fixed ones followed by one for
 * each output, and cells are made as the table asks for them. The view builds the model first,
 * takes the time range for the header from the ends of its order, then sizes the columns from
 * sample texts instead of reading the data.
 */
#include "graphs/values_view.h"

#include "codec/number_text.h"
#include "records/texts.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/no_data_cells.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>

namespace varo {
namespace {

constexpr int fixed_columns = 3;
constexpr int value_field = 20;

// Pads the number to 20 characters before the units: a text of "12.5" gets 16 spaces in front. A
// longer number is kept whole, not cut. The constructor measures column widths with this same
// function, so a change here carries over to them.
QString output_cell_text(double value, const Output& output) {
    return fixed_text(value, output.decimals).rightJustified(value_field) + " " + output.units;
}

} // namespace

// Lines end in a carriage return, which the view turns into line feeds. Without a time range the
// "Data From" line stays, with both times blank.
QString values_header(const RecordSet& set, const Lookups& lookups, std::optional<TimeRange> first_and_last,
                      DateStyle dates) {
    const QString data_from = "Data From: " + (first_and_last ? dates.date_time_text(first_and_last->from) : "") +
                              " to " + (first_and_last ? dates.date_time_text(first_and_last->to) : "");
    const auto as_stored = [](QByteArrayView bytes) { return from_logger_bytes(bytes); };
    // An archived set has no header at all, so callers must cope with an empty text.
    if (set.logtype == archived_logtype)
        return {};
    // The pattern takes off trailing blanks only; leading ones in the description stay.
    if (set.logtype == location_logtype)
        return "Location Dataset for " + QString(set.descript).remove(QRegularExpression("\\s+$")) + "\r" + data_from +
               "\r";
    return logtype_to_longwords(set, lookups) + "   Serial Num " + as_stored(set.serialnum.bytes()) + "\r" + "Trip " +
           trips_to_text(set) + "            Logging Period " + period_to_text(set) + "\r" + data_from + "\r" +
           "Logger ID: " + as_stored(set.user.bytes()) + "\r" + "Location: " + as_stored(set.location.bytes()) + "\r" +
           "Project: " + as_stored(set.project.bytes()) + "\r";
}

// The match is exact, capitals included; any other type gets white.
QColor reading_colour(const QString& reading_type) {
    if (reading_type == "PNT")
        return {255, 255, 200};
    if (reading_type == "AVG")
        return {200, 255, 200};
    if (reading_type == "MAX")
        return {255, 200, 200};
    if (reading_type == "MIN")
        return {200, 200, 255};
    return Qt::white;
}

// The order is taken from the member, since the parameter has been moved from by then. That needs
// snapshot_ to be declared before order_ in the class.
ValuesModel::ValuesModel(DatasetSnapshot snapshot, DateStyle dates)
    : snapshot_(std::move(snapshot)), dates_(dates), order_(snapshot_.in_time_order(Rows::all)) {}

// A valid parent is a cell, and cells of a flat table have no children, so the answer there is 0.
int ValuesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int ValuesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fixed_columns + static_cast<int>(snapshot_.outputs.size());
}

QVariant ValuesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    // The table's row is a position in time order; order_ gives the row where that sample is
    // stored.
    const std::uint32_t row = order_[index.row()];
    const Dataset& rows = *snapshot_.rows;
    // Outputs count from 1 in ch() but from 0 in the outputs list: column 3 is output 1, ch(1) and
    // outputs[0]. The fixed columns come out below 1 (column 0 gives -2), which the tests for
    // output >= 1 rely on.
    const int output = index.column() - fixed_columns + 1;
    const double value = output >= 1 ? rows.ch(output)[row] : 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (index.column()) {
        case 0:
            return QString::number(rows.sam_num()[row]);
        case 1:
            return dates_.date_time_text(rows.sam_dt()[row]);
        case 2:
            return rows.type_name()[row];
        default: {
            // Right-aligned in a field of its own width, so that a column's values line up however the cell is
            // centred.
            const QString text = output_cell_text(value, snapshot_.outputs[output - 1]);
            // The padding serves the eye only, so accessible text goes without it.
            return role == Qt::DisplayRole ? text : text.trimmed();
        }
        }
    case Qt::TextAlignmentRole:
        return index.column() < fixed_columns ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    case Qt::BackgroundRole:
        // A cell without data has the same grey for text and background, which hides the
        // placeholder number. The fixed columns return nothing and keep the table's default
        // colours.
        if (output >= 1)
            return value == no_value ? no_data_grey : QColor(Qt::white);
        return {};
    case Qt::ForegroundRole:
        if (output >= 1)
            return value == no_value ? no_data_grey : QColor(Qt::black);
        return {};
    case no_data_role:
        // Lets the cell delegate recognise an empty reading without knowing the placeholder value.
        return output >= 1 && value == no_value;
    default:
        return {};
    }
}

// Here the output is indexed from 0 directly: section 3 is outputs[0]. The background tells the
// reading type of the column.
QVariant ValuesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    const bool is_output = section >= fixed_columns;
    switch (role) {
    case Qt::DisplayRole:
        if (!is_output)
            return QStringList{"Sample", "Date and Time", "Event Type"}.value(section);
        return snapshot_.outputs[section - fixed_columns].name;
    case Qt::BackgroundRole:
        if (is_output)
            return reading_colour(snapshot_.outputs[section - fixed_columns].reading_type);
        return {};
    case Qt::TextAlignmentRole:
        return is_output ? QVariant(Qt::AlignCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

ValuesView::ValuesView(const DatasetSnapshot& snapshot, const Lookups& lookups, DateStyle dates)
    : model_(new ValuesModel(snapshot, dates)), header_(plain_label({}, "header")), table_(new QTableView) {
    setObjectName("valuesview");
    setWindowTitle("Values View");
    // setModel does not take ownership, so the view is made the parent that deletes the model.
    model_->setParent(this);
    const RowOrder& order = model_->order();
    std::optional<TimeRange> first_and_last;
    // The order runs by time, so its ends are the earliest and latest samples. An empty dataset
    // has no ends to read, and the header then gets no range.
    if (!order.empty())
        first_and_last = TimeRange{snapshot.rows->sam_dt()[order.front()], snapshot.rows->sam_dt()[order.back()]};
    header_->setText(values_header(snapshot.set, lookups, first_and_last, dates).replace('\r', '\n').trimmed());
    header_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    table_->setObjectName("values");
    table_->setAccessibleName("Values");
    // Every size is set before the rows come, so that no row or column is measured over all the rows.
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    rows->hide();
    // The columns exist only once the model is set, so the resizeSection calls below must come
    // after this.
    table_->setModel(model_);
    table_->setItemDelegate(new NoDataCells(table_));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setWordWrap(false);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    const QFontMetrics metrics = table_->fontMetrics();
    const auto width_of = [&](const QString& text) { return metrics.horizontalAdvance(text) + 16; };
    columns->resizeSection(0, width_of("Sample 0000000"));
    // A date with two digits in month, day, hour, minute and second stands in for the longest
    // text.
    columns->resizeSection(1, width_of(dates.date_time_text(LoggerTime::of(2028, 12, 28, 22, 58, 58)) + " "));
    columns->resizeSection(2, width_of("End of Block Event"));
    for (int output = 1; output <= std::ssize(snapshot.outputs); ++output) {
        const Output& described = snapshot.outputs[output - 1];
        // Output 1 goes to section 3. The width fits the longer of the name and a long negative
        // number with this output's decimals and units.
        columns->resizeSection(fixed_columns + output - 1,
                               std::max(width_of(described.name), width_of(output_cell_text(-9999999.999, described))));
    }
    // Set after the widths, which would otherwise be taken as the last column's own.
    columns->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(make_button(
        "PreView Print", "preview_print", [this] { emit values_report_requested(); }, "print"));
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(header_);
    whole->addWidget(table_, 1);
    whole->addLayout(buttons);
    // Wide enough for every column where the screen allows, so that a few outputs need no scrolling across.
    const int margins = whole->contentsMargins().left() + whole->contentsMargins().right();
    // Adds up what surrounds the columns as well: both frame edges, a vertical scroll bar, the
    // layout's margins and 4 spare pixels.
    const int wanted = columns->length() + 2 * table_->frameWidth() +
                       table_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margins + 4;
    // A wanted width of 650 becomes 800 and one of 1500 becomes 1340; beyond that the table
    // scrolls across.
    resize(std::clamp(wanted, 800, 1340), 600);
}

QString ValuesView::header_text() const {
    return header_->text();
}

} // namespace varo
