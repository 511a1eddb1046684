// The samples in view as the CSV file `dax.csv`.
#pragma once

#include "records/datasets/dataset_view.h"

namespace varo {

class Prompter;

/// A text from a logger or a user as one field: quoted where it must be, and never a formula to a spreadsheet.
QString csv_text_field(const QString& text);

/// Writes the sample rows that pass the filter into the working folder. False after a message.
bool makecsv(const QDir& folder, const DatasetSnapshot& dataset, DateStyle dates, Prompter& prompter);

} // namespace varo
