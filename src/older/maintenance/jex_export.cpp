/*
 * Turns the entries of a list table into workbooks, one after another, with no choice left to a
 * user. An entry passes through a fixed chain: it is matched to a record set, that set's rows are
 * read, headings and rows are put into an ExportSheet, and the sheet is written to the export
 * folder. Reading and writing run inside attempt(), so a failure on one dataset is told and the
 * loop goes on with the next.
 */
#include "older/maintenance/jex_export.h"

#include "older/maintenance/export_sheet.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/datasets/datasets.h"
#include "records/files_to_export.h"
#include "records/options.h"
#include "records/record_sets.h"
#include "records/table_names.h"
#include "records/texts.h"

namespace varo::older {

QStringList export_jex_files(JexExportHost& host) {
    QStringList written;
    const QString list = table_path(host.folder, "files_to_export");
    std::vector<FileToExport> files;
    // A missing list counts as an empty one and exports nothing; a list that fails to load ends
    // the export with an empty result.
    if (!attempt(host.prompter, [&] {
            if (QFile::exists(list))
                files = dbf::load_records<FileToExport>(list);
        }))
        return written;
    const Options& options = host.options.get();
    const QDir folder = host.options.export_folder();
    for (const FileToExport& file : files) {
        // Serial number and trip count must both match, since one serial number can stand in
        // several sets. An entry without a match is skipped without a message.
        const std::optional<RecordSet> set = host.record_sets.find_first([&](const RecordSet& candidate) {
            return candidate.serialnum.text() == file.serialnum.trimmed() && candidate.trips == file.trips;
        });
        if (!set)
            continue;
        Dataset rows;
        // Without a table, or after a failed read, rows stays empty and the workbook still gets
        // its headings.
        if (host.datasets.has_table(*set))
            attempt(host.prompter, [&] { rows = read_dataset(host.datasets.path_of(*set)); });
        const OutChMap outputs = make_out_ch_map(*set, host.lookups);
        ExportSheet sheet;
        sheet.row_limit = export_row_limit(rows.size());
        sheet.date_format = export_date_format(options.dateformat, options.timeformat);
        sheet.rows = export_headings(*set, outputs, logtype_to_longwords(*set, host.lookups), options.dateformat,
                                     options.timeformat);
        for (const Output& output : outputs)
            sheet.output_formats << decimals_format(output.decimals);
        // The data rows go behind the headings that sheet.rows already holds.
        for (std::size_t index = 0; index < rows.size(); ++index)
            sheet.rows.push_back(export_row(rows.row(index), outputs));
        const QString path = folder.filePath(export_file_name(folder, set->descript, 2) + ".xlsx");
        if (attempt(host.prompter, [&] { write_export_workbook(sheet, path); }))
            written << path;
    }
    return written;
}

} // namespace varo::older
