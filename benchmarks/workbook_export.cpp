// How long the export of a full logger to a workbook takes, beside bare libxlsxwriter writing the same cells in the
// same way, how long Stop can wait for an answer, and how much memory the export needs.
#include "measure.h"
#include "platform/clock.h"
#include "records/options.h"
#include "reports/exports.h"
#include "support/workbench.h"

#include <QCoreApplication>

#include <sys/resource.h>
#include <xlsxwriter.h>

using namespace varo;
using namespace varo::bench;

namespace {

// Writes one dataset to a workbook five times with the program's export and five times with bare
// library calls, and compares the middle times. The export's progress callback also measures the
// longest gap between two chances to stop. Memory growth is the rise of the process's peak from
// just before the first export to the end of all the runs.
constexpr int full_memory = 135265;

// The peak over the life of the process, not the present use: it never falls, so a difference of
// two readings shows only what went beyond the earlier peak.
double peak_megabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The same sheet straight into the library: the heading texts, then a number, a date and four values in each row,
/// each with its column's format.
void bare_libxlsxwriter(const DatasetSnapshot& dataset, const QString& path) {
    // With constant_memory the library keeps only the current row and writes it out when a later
    // one begins, so cells must be written row by row, downwards.
    lxw_workbook_options options{.constant_memory = LXW_TRUE, .tmpdir = nullptr, .use_zip64 = LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(path.toUtf8().constData(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Varo2 Export to Excel");
    std::vector<lxw_format*> formats;
    const char* number_formats[]{"General", "dd/mm/yyyy hh:mm:ss", "0.00", "0.00", "0.000", "0.0"};
    for (int column = 0; column < 6; ++column) {
        lxw_format* format = workbook_add_format(book);
        format_set_font_name(format, "Ariel");
        format_set_font_size(format, 10);
        // The first column keeps the default alignment and number format.
        if (column > 0) {
            format_set_align(format, LXW_ALIGN_RIGHT);
            format_set_num_format(format, number_formats[column]);
        }
        worksheet_set_column(sheet, column, column, column == 0 ? 8 : column == 1 ? 20 : 16, format);
        formats.push_back(format);
    }
    for (int row = 0; row < 12; ++row)
        worksheet_write_string(sheet, row, 0, "Heading   text", formats[0]);
    const Dataset& rows = *dataset.rows;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Rows 0 to 11 hold the headings, so sample 0 goes to row 12 and the last of 135265 to row
        // 135276.
        const auto row = static_cast<lxw_row_t>(12 + index);
        worksheet_write_number(sheet, row, 0, rows.sam_num()[index], formats[0]);
        worksheet_write_number(sheet, row, 1, spreadsheet_date(rows.sam_dt()[index]), formats[1]);
        // Output 1 lands in sheet column 2, after the number and the date, and output 4 in column
        // 5, each with the format of that column.
        for (int column = 1; column <= 4; ++column)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column + 1), rows.ch(column)[index],
                                   formats[column + 1]);
    }
    // Packs the file and frees the book with its sheet and formats, so none of those pointers may
    // be used afterwards.
    workbook_close(book);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    Workbench bench;
    bench.add_dataset(logger_trip(), sample_rows(full_memory));
    const DatasetSnapshot dataset = bench.tables->view.snapshot();
    const ExportHeadings headings = export_headings(dataset.set, bench.tables->lookups, bench.tables->options.get());
    const RowOrder rows = dataset.in_time_order(Rows::all);
    SystemClock clock;
    // Taken once the dataset and its row order exist, so that building them does not count as
    // growth.
    const double before_export = peak_megabytes();

    const QString ours = bench.folder.filePath("ours.xlsx");
    const QString bare = bench.folder.filePath("bare.xlsx");
    double longest_wait_ms = 0;
    std::vector<double> ours_ms;
    std::vector<double> bare_ms;
    // The two writers take turns, so that a slow spell of the machine tends to touch both.
    for (int run = 0; run < 5; ++run) {
        ours_ms.push_back(time_ms([&] {
            // Starts afresh in each run, so the wait before the first callback counts but the time
            // between runs does not.
            auto last = std::chrono::steady_clock::now();
            bool stop = false;
            export_workbook(dataset, headings, rows, ours, [&](int, int) {
                // Events run before the time is taken, so handling them is part of the wait.
                clock.let_events_run();
                const auto now = std::chrono::steady_clock::now();
                longest_wait_ms =
                    std::max(longest_wait_ms, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                // `stop` is never set here, so every call answers true.
                return !stop;
            });
        }));
        QFile::remove(ours);
        bare_ms.push_back(time_ms([&] { bare_libxlsxwriter(dataset, bare); }));
        QFile::remove(bare);
    }
    // Sorted so that index 2 is the median; that index belongs to five runs and must change with
    // their number.
    std::ranges::sort(ours_ms);
    std::ranges::sort(bare_ms);

    report("workbook_export", ours_ms[2], "ms");
    report("bare_libxlsxwriter", bare_ms[2], "ms");
    report("workbook_export_per_bare_libxlsxwriter", ours_ms[2] / bare_ms[2], "x");
    report("workbook_export_longest_wait_for_stop", longest_wait_ms, "ms");
    report("workbook_export_memory_growth", peak_megabytes() - before_export, "MB");
}
