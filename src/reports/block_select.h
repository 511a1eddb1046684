// The window that limits the dataset in view to a run of the data blocks of a location dataset.
#pragma once

#include "records/datasets/dataset_view.h"

#include <QWidget>

class QPlainTextEdit;
class QSpinBox;

namespace varo {

class Prompter;

/// The rows that the filter lets through, in their order, as a dataset of their own.
Dataset rows_in_view(const DatasetSnapshot& dataset);

/// One more than the "End of Block" rows.
int count_blocks(const Dataset& rows);

/// From the first row of block `first` to the last row of block `last`, both counted from 1. An end whose marker row
/// is not found keeps its end of `before`.
TimeRange block_range_of(const Dataset& rows, int first, int last, TimeRange before);

class BlockSelect : public QWidget {
    Q_OBJECT

public:
    BlockSelect(DatasetView& view, DateStyle dates, Prompter& prompter);

private:
    /// Lists the blocks of the dataset in view, through its filter, and numbers them from 1.
    void follow_view();
    void select_data();

    DatasetView& view_;
    DateStyle dates_;
    Prompter& prompter_;
    Dataset rows_;
    QPlainTextEdit* list_;
    QSpinBox* first_;
    QSpinBox* last_;
};

} // namespace varo
