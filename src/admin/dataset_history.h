// "Dataset History": takes a dataset out of the lists. Its table file and its saved file stay on the disk.
#pragma once

#include "records/record_sets.h"

#include <QWidget>

class QComboBox;

namespace varo {

class DatasetHistory : public QWidget {
    Q_OBJECT

public:
    explicit DatasetHistory(RecordSets& record_sets);

    /// The record set whose name is exactly that one, if there is one.
    void delete_dataset(const QString& name);

private:
    void list();

    RecordSets& record_sets_;
    QComboBox* names_;
};

} // namespace varo
