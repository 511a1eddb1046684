// The older unattended export: each dataset listed in `files_to_export` to a workbook of its own in the export
// folder, without any window or question.
#pragma once

#include <QDir>

namespace varo {
class Datasets;
class OptionsTable;
class Prompter;
class RecordSets;
struct Lookups;
} // namespace varo

namespace varo::older {

struct JexExportHost {
    QDir folder;
    const RecordSets& record_sets;
    const Datasets& datasets;
    const Lookups& lookups;
    const OptionsTable& options;
    /// Told only when a workbook cannot be written.
    Prompter& prompter;
};

/// The workbooks written, in order.
QStringList export_jex_files(JexExportHost& host);

} // namespace varo::older
