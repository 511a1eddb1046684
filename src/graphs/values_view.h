// The values view: every row of the dataset in view as a line of a table, over a snapshot taken at opening.
#pragma once

#include "records/datasets/dataset_view.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QTableView;

namespace varo {

/// Lines of the header above the table, each ending in a line break, for a logger's or a location's dataset.
QString values_header(const RecordSet& set, const Lookups& lookups, std::optional<TimeRange> first_and_last,
                      DateStyle dates);

/// The header colour of an output's column, by its reading type.
QColor reading_colour(const QString& reading_type);

/// The rows in time order; a cell's text is made only when it is asked for.
class ValuesModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ValuesModel(DatasetSnapshot snapshot, DateStyle dates);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const DatasetSnapshot& snapshot() const { return snapshot_; }
    const RowOrder& order() const { return order_; }

private:
    DatasetSnapshot snapshot_;
    DateStyle dates_;
    RowOrder order_;
};

/// `valuesview`. Later changes to the dataset do not reach it, and nothing in it can be edited.
class ValuesView : public QWidget {
    Q_OBJECT

public:
    ValuesView(const DatasetSnapshot& snapshot, const Lookups& lookups, DateStyle dates);

    const ValuesModel& model() const { return *model_; }
    QTableView& table() const { return *table_; }
    QString header_text() const;

signals:
    /// "PreView Print": the values report of the dataset in view.
    void values_report_requested();

private:
    ValuesModel* model_;
    QLabel* header_;
    QTableView* table_;
};

} // namespace varo
