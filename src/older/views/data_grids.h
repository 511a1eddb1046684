// The older values grid and statistics grid, which show the host's data table and its statistics.
#pragma once

#include "older/tables/older_tables.h"
#include "older/views/data_host.h"

#include <QTableView>

class QAbstractTableModel;

namespace varo {
class Prompter;
}

namespace varo::older {

/// The statistics of one channel over the rows in view.
struct ChannelStatistics {
    /// Rows counted, with or without data.
    qint64 N = 0;
    qint64 with_data = 0;
    double mean = 0;
    double maximum = 0;
    double minimum = 0;
    /// Of the values rounded to one decimal, dividing by the count less one.
    std::optional<double> standard_deviation;
    std::optional<double> variance;
    std::optional<double> total;
    std::optional<double> upper;
    std::optional<double> lower;
    qint64 above = 0;
    qint64 below = 0;
};

/// For channel k (from 1), over the view block when one is selected. `first_call` leaves the total of a flow channel
/// (probe type 50) out.
ChannelStatistics channel_statistics(const DataViewHost& host, const OlderLookups& lookups, int k, bool first_call);

/// The 23 rows of the result table: for each, its `Type` and the cell of each channel.
std::vector<std::pair<QString, QStringList>> statistics_rows(const DataViewHost& host, const OlderLookups& lookups,
                                                             bool first_call);

/// The heading of channel k's column: its long name, and its reading type unless the table has the DDS layout.
QString channel_heading(const DataViewHost& host, int k);
/// The heading colour of a reading type; none for any other text.
std::optional<QColor> reading_colour(const QString& readingtype);

class StatsGrid : public QWidget {
    Q_OBJECT

public:
    StatsGrid(DataViewHost& host, const OlderLookups& lookups, Prompter& prompter, QWidget* parent = nullptr);

    void update();
    bool firstupdate = true;
    QTableView& grid() const { return *grid_; }
    /// The result table, as last written.
    QString result_path() const;

private:
    DataViewHost& host_;
    const OlderLookups& lookups_;
    Prompter& prompter_;
    QTableView* grid_;
    QAbstractTableModel* model_ = nullptr;
};

class ValueGrid : public QWidget {
    Q_OBJECT

public:
    ValueGrid(DataViewHost& host, Prompter& prompter, QWidget* parent = nullptr);

    /// Sets the grid up the first time; later calls change nothing.
    void update();
    bool firstupdate = true;
    QTableView& grid() const { return *grid_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataViewHost& host_;
    Prompter& prompter_;
    QTableView* grid_;
};

} // namespace varo::older
