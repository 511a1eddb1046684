/*
 * Shows the host's data table in two grids, one with statistics for each channel and one with the
 * readings by sample. For the first, channel_statistics() scans the table once per channel,
 * statistics_rows() turns the numbers into text, and StatsGrid::update() stores that text as a
 * table before it shows it. ValueGrid::update() installs a model that reads its cells from the
 * host's table on demand. Both updates do nothing without data, and firstupdate marks the set-up
 * that must run once. Channels are numbered from 1, while model rows and lists count from 0, so
 * many index shifts below bridge the two.
 */
#include "older/views/data_grids.h"

#include "codec/number_text.h"
#include "older/views/help_key.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/table_names.h"
#include "widgets/no_data_cells.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <cmath>

namespace varo::older {
namespace {

const QColor teal(0, 128, 128);
// Limits how many rows are measured when a column is fitted to its contents, so that a long table
// need not be read in full. A wider cell beyond the measured rows does not widen its column.
constexpr int rows_that_set_the_widths = 200;

/// The cell control of the grids' channel columns: read-only, and its right click does nothing. It shows the number
/// of a cell without the blanks that fill its field, so that number and units stand together on one line, and a cell
/// without a reading as an empty silver cell in the current row as in every other.
class GridCell : public NoDataCells {
public:
    GridCell(const QString& name, QObject* parent) : NoDataCells(parent) { setObjectName(name); }
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
    QString displayText(const QVariant& value, const QLocale&) const override { return value.toString().trimmed(); }
};

/// Widens a channel column where its widest cell would not fit the width it is given.
void fit_column(QTableView& grid, int column, int width) {
    // The measured width has to be set first, as it is then read back for the comparison. With a
    // given width of 120, contents of 80 leave 120 and contents of 150 give 150.
    grid.resizeColumnToContents(column);
    grid.setColumnWidth(column, std::max(width, grid.columnWidth(column)));
}

QString number_cell(double value, int width, int decimals) {
    return field_text(value, width, decimals).trimmed();
}

/// The result table in the grid: `Type` first, then the channels.
class StatisticsModel : public QAbstractTableModel {
public:
    StatisticsModel(const DataViewHost& host, QObject* parent) : QAbstractTableModel(parent), host_(host) {}

    // The rows must be swapped between the begin and end calls, which tell the view to drop what
    // it knows of the old ones.
    void set_rows(std::vector<std::pair<QString, QStringList>> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
    // Column 0 is the type, so channel k stands in column k and its text at index k - 1 of the
    // row's cells. The count is read from the host each time, not from the rows.
    int columnCount(const QModelIndex& = {}) const override { return host_.numberofchannels + 1; }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto& [type, cells] = rows_.at(index.row());
        switch (role) {
        case Qt::DisplayRole:
            // value() gives an empty string where a row has fewer cells than there are channels.
            return index.column() == 0 ? type : cells.value(index.column() - 1);
        case Qt::TextAlignmentRole:
            return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
        case Qt::FontRole:
            if (index.column() == 0) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ForegroundRole:
            // The block is asked for at paint time, and the whole grid turns teal with white text
            // while there is one, in contrast to the values grid, which colours single rows.
            return host_.has_block() ? QColor(Qt::white) : QColor(Qt::black);
        case Qt::BackgroundRole:
            return host_.has_block() ? teal : QColor(Qt::white);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return section == 0 ? QString("Statistics") : channel_heading(host_, section);
        if (role == Qt::BackgroundRole && section > 0)
            if (const auto colour = reading_colour(DataViewHost::at(host_.readingtype, section)))
                return *colour;
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        if (role == Qt::FontRole && section == 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }

private:
    const DataViewHost& host_;
    std::vector<std::pair<QString, QStringList>> rows_;
};

/// The host's data table in the values grid, with its columns fixed at the first update.
class ValuesModel : public QAbstractTableModel {
public:
    // Copies the channel set-up, so the columns keep their meaning if the host's lists change
    // later. The data, the block limits and the date style are still read through host_, so a
    // moved block shows at the next repaint.
    ValuesModel(const DataViewHost& host, QObject* parent)
        : QAbstractTableModel(parent), host_(host), channels_(host.numberofchannels), positions_(host.fieldnumber),
          decimals_(host.decimalplace), units_(host.units), types_(host.readingtype) {
        for (int n = 1; n <= channels_; ++n)
            headings_ << channel_heading(host, n);
    }

    int rowCount(const QModelIndex& = {}) const override {
        return host_.data ? static_cast<int>(host_.data->record_count()) : 0;
    }
    int columnCount(const QModelIndex& = {}) const override { return channels_ + 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Records count from 1 and rows from 0. Columns 0 and 1 are the sample and its time, so
        // column 2 is channel 1, which makes n the column less 1.
        const qint64 record = index.row() + 1;
        const int n = index.column() - 1;
        const bool channel = index.column() >= 2;
        // Serves the test for a missing reading. The displayed number is fetched separately below,
        // because in the DDS layout the two can come from different fields.
        const double reading = channel ? host_.data->value(record, value_position(n)) : 0;
        const double sample = host_.data->sample(record);
        // Both ends belong to the block: with limits 5 and 8 the samples 5, 6, 7 and 8 are
        // coloured.
        const bool in_block = sample >= host_.viewblockstartnum && sample <= host_.viewblockendnum;
        switch (role) {
        case Qt::DisplayRole:
            if (index.column() == 0)
                return QString::number(static_cast<qint64>(sample));
            if (index.column() == 1)
                return host_.dates.date_time_text(host_.data->datetime(record));
            return field_text(host_.data->value(record, DataViewHost::at(positions_, n)), 20,
                              DataViewHost::at(decimals_, n)) +
                   " " + DataViewHost::at(units_, n);
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        case Qt::ForegroundRole:
            // Text and background get the same grey, so the stored mark for a missing reading
            // cannot be read as a number.
            if (channel && reading == no_reading)
                return no_data_grey;
            return in_block ? QColor(Qt::white) : QColor(Qt::black);
        case Qt::BackgroundRole:
            if (channel && reading == no_reading)
                return no_data_grey;
            return in_block ? teal : QColor(Qt::white);
        case no_data_role:
            return channel && reading == no_reading;
        default:
            return {};
        }
    }
    // Two ways of counting meet here. For section 2, the first channel, headings_ is a list from 0
    // and is asked for item 0, while types_ is read by channel number and is asked for 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return section == 0   ? QString("Sample")
                   : section == 1 ? QString("Date and Time")
                                  : headings_.value(section - 2);
        if (role == Qt::BackgroundRole && section >= 2)
            if (const auto colour = reading_colour(DataViewHost::at(types_, section - 1)))
                return *colour;
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignCenter);
        return {};
    }

private:
    /// The field whose missing reading greys a cell: D + n in the DDS layout, else the channel's own.
    int value_position(int n) const { return host_.is_dds ? n + 2 : DataViewHost::at(positions_, n); }

    const DataViewHost& host_;
    int channels_;
    std::vector<int> positions_;
    std::vector<int> decimals_;
    std::vector<QString> units_;
    QStringList headings_;
    std::vector<QString> types_;
};

// Makes the bare grid that both views share and puts it into a layout on the owner, which thereby
// becomes its parent and deletes it. The owner must not have a layout already. The caller adds the
// model, since column widths can be fitted only after that.
QTableView* make_grid(QWidget* owner, int help_topic) {
    auto* grid = new QTableView;
    grid->setObjectName("Grid1");
    new HelpKey(*grid, help_topic);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setFixedHeight(19 + 6);
    // A chosen row would set every heading in bold, wider than the column that was made to fit it.
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Takes effect when a column is measured, so it must be set before fit_column() is called.
    grid->horizontalHeader()->setResizeContentsPrecision(rows_that_set_the_widths);
    grid->setContextMenuPolicy(Qt::NoContextMenu);
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grid);
    return grid;
}

} // namespace

// A long name "Temp" with the reading type "AVE" gives "Temp:AVE", and just "Temp" in the DDS
// layout.
QString channel_heading(const DataViewHost& host, int k) {
    const QString name = DataViewHost::at(host.long_names, k).trimmed();
    return host.is_dds ? name : name + ":" + DataViewHost::at(host.readingtype, k).trimmed();
}

// The match is on capital letters after trimming. With no match the models return an empty value
// and the heading keeps its usual colour.
std::optional<QColor> reading_colour(const QString& readingtype) {
    const QString type = readingtype.trimmed();
    if (type == "PNT")
        return QColor(230, 230, 230);
    if (type == "AVE")
        return QColor(200, 255, 200);
    if (type == "MAX")
        return QColor(255, 200, 200);
    if (type == "MIN")
        return QColor(200, 200, 255);
    return std::nullopt;
}

// Works in two passes: the first picks the samples, counts them and compares them with the limits,
// the second works on the collected readings. The limits are reached from the channel's probe to
// its quantity; if either is missing they stay empty and nothing is counted above or below.
// Optional results stay empty where they cannot be worked out.
ChannelStatistics channel_statistics(const DataViewHost& host, const OlderLookups& lookups, int k, bool first_call) {
    ChannelStatistics result;
    if (!host.data)
        return result;
    const int position = DataViewHost::at(host.fieldnumber, k);
    const OlderProbe* probe = lookups.find_probe(DataViewHost::at(host.probes, k));
    const Quantity* quantity = probe ? lookups.find_quantity(probe->quantity) : nullptr;
    if (quantity) {
        result.upper = quantity->Ulimit;
        result.lower = quantity->Llimit;
    }
    std::vector<double> values;
    for (qint64 record = 1; record <= host.data->record_count(); ++record) {
        const double sample = host.data->sample(record);
        if (host.has_block() && (sample < host.viewblockstartnum || sample > host.viewblockendnum))
            continue;
        // Counted before the test for a missing reading, so N is the number of samples in range
        // and with_data the number that have a value. The percentages in statistics_rows() are
        // shares of N.
        ++result.N;
        const double value = host.data->value(record, position);
        if (value == no_reading)
            continue;
        values.push_back(value);
        // A value equal to a limit is not outside it, here and in the lower test.
        if (result.upper && value > *result.upper)
            ++result.above;
        if (result.lower && value < *result.lower)
            ++result.below;
    }
    result.with_data = std::ssize(values);
    // Guards the call of front() and the division by the count below.
    if (values.empty())
        return result;
    double sum = 0;
    // Starting from the first reading instead of 0 keeps the extremes right when all readings are
    // negative or all are positive.
    result.maximum = result.minimum = values.front();
    for (double value : values) {
        sum += value;
        result.maximum = std::max(result.maximum, value);
        result.minimum = std::min(result.minimum, value);
    }
    result.mean = sum / std::ssize(values);
    // The divisor in spread is the count less 1, which would be zero for a single reading.
    if (values.size() >= 2) {
        // Gives the sample variance, either of the readings or of the readings rounded to one
        // decimal. The standard deviation uses the rounded ones, so it is not the root of the
        // variance shown. Readings of 1.04 and 1.06 round to 1.0 and 1.1, which gives a deviation
        // of about 0.071, while the variance from the unrounded pair is 0.0002.
        const auto spread = [&](bool rounded) {
            double mean = 0;
            for (double value : values)
                mean += rounded ? std::round(value * 10) / 10 : value;
            mean /= std::ssize(values);
            double squares = 0;
            for (double value : values) {
                const double deviation = (rounded ? std::round(value * 10) / 10 : value) - mean;
                squares += deviation * deviation;
            }
            return squares / (std::ssize(values) - 1);
        };
        result.standard_deviation = std::sqrt(spread(true));
        result.variance = spread(false);
    }
    // A total needs a probe that allows sums. Probe 50 gets none on the first call and has one
    // from the second on, so the same data can give different rows.
    if (probe && probe->allowsum && !(first_call && probe->idnumber == 50))
        result.total = sum;
    return result;
}

std::vector<std::pair<QString, QStringList>> statistics_rows(const DataViewHost& host, const OlderLookups& lookups,
                                                             bool first_call) {
    // The names and the cells built below are matched by position, 23 of each. A new row must go
    // into both lists at the same place.
    static const QStringList types{"Mean",
                                   "Maximum",
                                   "Minimum",
                                   "Range",
                                   "Std Dev",
                                   "Variance",
                                   "Total",
                                   "Upper Limit",
                                   "    Samples Above",
                                   "    Percent Above",
                                   "    Time Above",
                                   "Lower Limit",
                                   "    Samples Below",
                                   "    Percent Below",
                                   "    Time Below",
                                   "Outside Limits",
                                   "    Samples Outside",
                                   "    Percent Outside",
                                   "    Time Outside",
                                   "Inside Limits",
                                   "    Samples Inside",
                                   "    Percent Inside",
                                   "    Time Inside"};
    std::vector<std::pair<QString, QStringList>> rows;
    for (const QString& type : types)
        rows.push_back({type, {}});
    const int narrow = first_call ? 10 : 20;
    // Each pass appends one cell to every row, so the cells of a row end up in channel order.
    for (int k = 1; k <= host.numberofchannels; ++k) {
        const ChannelStatistics stats = channel_statistics(host, lookups, k, first_call);
        const int d = DataViewHost::at(host.decimalplace, k);
        const QString u = DataViewHost::at(host.units, k).trimmed();
        const bool has_data = stats.with_data > 0;
        const auto with_unit = [&](double value, int decimals) { return number_cell(value, 20, decimals) + " " + u; };
        const auto samples = [](qint64 count, int width) { return number_cell(count, width, 0) + " Samples"; };
        // Counts and percentages are shown only when both limits are known and there is at least
        // one sample, even for the rows that concern a single limit.
        const bool limits = stats.upper && stats.lower && stats.N > 0;
        const double pct_above = stats.N > 0 ? double(stats.above) / stats.N * 100 : 0;
        const double pct_below = stats.N > 0 ? double(stats.below) / stats.N * 100 : 0;
        // With the lower limit not above the upper one, no reading can be counted twice, so the
        // sum is the number outside. For 2 above and none below among 8 samples, 25% are outside
        // and 75% inside.
        const qint64 outside = stats.above + stats.below;
        const auto percent = [](double value) { return number_cell(value, 3, 0) + "%"; };
        // The mean is given one decimal more than the channel's readings. The empty entries hold
        // the places of headings and time rows, which have no value. With fewer than two readings
        // the deviation shows as 0 and the variance stays blank.
        QStringList cells{has_data ? with_unit(stats.mean, d + 1) : QString(),
                          has_data ? with_unit(stats.maximum, d) : QString(),
                          has_data ? with_unit(stats.minimum, d) : QString(),
                          has_data ? with_unit(stats.maximum - stats.minimum, d) : QString(),
                          stats.standard_deviation ? number_cell(*stats.standard_deviation, narrow, 3)
                                                   : QString("0").rightJustified(10),
                          stats.variance ? number_cell(*stats.variance, narrow, 3) : QString(),
                          stats.total ? with_unit(*stats.total, d) : QString(),
                          stats.upper ? with_unit(*stats.upper, d) : QString(),
                          limits ? samples(stats.above, 20) : QString(),
                          limits ? percent(pct_above) : QString(),
                          {},
                          stats.lower ? with_unit(*stats.lower, d) : QString(),
                          limits ? samples(stats.below, 20) : QString(),
                          limits ? percent(pct_below) : QString(),
                          {},
                          {},
                          limits ? samples(outside, narrow) : QString(),
                          limits ? percent(pct_above + pct_below) : QString(),
                          {},
                          {},
                          limits ? samples(stats.N - outside, 20) : QString(),
                          limits ? percent(100 - (pct_above + pct_below)) : QString(),
                          {}};
        for (int row = 0; row < std::ssize(rows); ++row)
            rows[row].second << cells[row];
    }
    return rows;
}

StatsGrid::StatsGrid(DataViewHost& host, const OlderLookups& lookups, Prompter& prompter, QWidget* parent)
    : QWidget(parent), host_(host), lookups_(lookups), prompter_(prompter), grid_(make_grid(this, 200)) {
    setObjectName("stats_grid");
}

QString StatsGrid::result_path() const {
    return table_path(host_.folder, host_.filename.trimmed() + "stat");
}

void StatsGrid::update() {
    if (!host_.data)
        return;
    host_.waitwindowmesg = "Calculating Statistics - Please wait";
    // Must be worked out while firstupdate still has its old value, because the first call differs
    // in a column width and in the total of one probe.
    const auto rows = statistics_rows(host_, lookups_, firstupdate);
    // The channel columns go in first and the type last. The loop below relies on this order: it
    // writes cell k to field k and the type to the last field.
    dbf::Structure structure;
    for (int k = 1; k <= host_.numberofchannels; ++k)
        structure.add(host_.is_dds ? "s" + QByteArray::number(k)
                                   : host_.data->field_name(DataViewHost::at(host_.fieldnumber, k)),
                      dbf::Type::text, 20);
    structure.add("type", dbf::Type::text, 20);
    dbf::Table result(structure);
    for (const auto& [type, cells] : rows) {
        const dbf::Row row = result.append_row();
        // This k is an index from 0, unlike the channel numbers in the loops around it.
        for (int k = 0; k < cells.size(); ++k)
            result.structure().fields()[k].set_bytes(row, cells[k].toLatin1());
        result.structure().fields().back().set_bytes(row, type.toLatin1());
    }
    attempt(prompter_, [&] { result.store(result_path()); });
    // The model and the cell delegates are made once; later updates reuse them and replace the
    // rows.
    if (firstupdate) {
        auto* model = new StatisticsModel(host_, this);
        model_ = model;
        grid_->setModel(model);
        for (int k = 1; k <= host_.numberofchannels; ++k)
            grid_->setItemDelegateForColumn(k, new GridCell("statgridtxt1", grid_));
    }
    static_cast<StatisticsModel*>(model_)->set_rows(rows);
    grid_->setColumnWidth(0, 200);
    // Comes after set_rows(), since the fit measures the cells that are now in the model. A width
    // changed by hand is set anew at each update.
    for (int k = 1; k <= host_.numberofchannels; ++k)
        fit_column(*grid_, k, 120);
    // Cleared at the end, after both the calculation and the model set-up have used it.
    firstupdate = false;
    host_.waitwindowmesg = "Clear";
}

ValueGrid::ValueGrid(DataViewHost& host, Prompter& prompter, QWidget* parent)
    : QWidget(parent), host_(host), prompter_(prompter), grid_(make_grid(this, 203)) {
    setObjectName("value_grid");
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets eventFilter() see the grid's key presses before the grid handles them.
    grid_->installEventFilter(this);
}

void ValueGrid::update() {
    // Runs to the end once. After that the model reads the table on demand, so later calls have
    // nothing to build; a call made before there is data leaves the flag set for the next one.
    if (!firstupdate || !host_.data)
        return;
    // Puts the table on its first record, which decides the row chosen further down.
    host_.data->go(1);
    grid_->setModel(new ValuesModel(host_, this));
    // No narrower than the desktop's font needs for a heading or a cell.
    fit_column(*grid_, 0, 50);
    fit_column(*grid_, 1, 150);
    for (int n = 1; n <= host_.numberofchannels; ++n) {
        // Channel n is in column n + 1, behind the sample and the time, which keep the grid's
        // default delegate.
        grid_->setItemDelegateForColumn(n + 1, new GridCell("valgridtxt", grid_));
        fit_column(*grid_, n + 1, 120);
    }
    // The grid stands on the table's row, highlighted whole.
    grid_->setCurrentIndex(grid_->model()->index(static_cast<int>(host_.data->recno()) - 1, 0));
    firstupdate = false;
}

// Acts on keys while the current cell is in the first column, then passes the event on, so the
// grid still does its own work with the same key.
bool ValueGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress && grid_->currentIndex().column() == 0 && host_.data) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A modifier alone is no key press.
        if (QList<int>{Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta}.contains(key->key()))
            return QWidget::eventFilter(watched, event);
        if (key->key() == Qt::Key_2 && key->modifiers().testFlag(Qt::ShiftModifier)) {
            prompter_.ring_bell();
            // Taken before the step to the next record below, so the block ends at the record the
            // table stood on when the key came.
            host_.ViewBlockEnd = host_.data->recno();
        }
        // Steps the table on by one record for a key that is not a modifier, and stays put at the
        // last record.
        if (host_.data->recno() < host_.data->record_count())
            host_.data->go(host_.data->recno() + 1);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace varo::older
