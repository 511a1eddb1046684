// A dataset as a DBF table. What fails throws a FileError.
#pragma once

#include "platform/dbf/table.h"
#include "records/datasets/dataset.h"

namespace varo {

dbf::Structure dataset_structure();

Dataset read_dataset(const QString& path);
/// `path` only names the device in an error.
Dataset read_dataset(QIODevice& device, const QString& path);

/// Replaces the file in one step.
void write_dataset(const QString& path, const Dataset& rows);
/// Writes the table where the file stands.
void write_dataset(QFileDevice& file, const Dataset& rows);

/// Adds rows to a table file: all of them, or none.
void append_to_dataset(const QString& path, const Dataset& rows);

dbf::Table dataset_table(const Dataset& rows);

} // namespace varo
