// How long the main program takes to bring in a backlog of samples that the tray program has left: rows for twenty
// datasets of 50,000 samples each, with the unattended export of each changed dataset.
#include "admin/import/jex_import.h"
#include "handover/sample_table.h"
#include "measure.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "reports/exports.h"
#include "sim/modem.h"
#include "support/workbench.h"

#include <QCoreApplication>

using namespace varo;
using namespace varo::bench;

namespace {

// Times the import at three sizes of backlog: 20000 rows, half of that and none. Backlog builds
// the datasets once and keeps the bytes of their files. Before each timed run prepare() writes
// those bytes back and fills a fresh handover table, so that no run finds the rows of an earlier
// one already imported.
constexpr int datasets = 20;
constexpr int samples_per_dataset = 50000;

struct Backlog {
    Backlog() {
        const Dataset rows = sample_rows(samples_per_dataset);
        // The sets differ in serial number, 2000000 to 2000019, and prepare() addresses each row
        // by it.
        for (int index = 0; index < datasets; ++index)
            sets.push_back(bench.add_dataset(logger_trip(1, "North", QString::number(2000000 + index)), rows));
        // Kept in the order of `sets`, because prepare() pairs the two by index.
        for (const RecordSet& set : sets)
            originals.push_back(read_file(bench.tables->datasets.path_of(set)));
    }

    /// Puts the datasets back as they were and leaves `count` new rows, spread evenly over them.
    void prepare(int count) {
        for (std::size_t index = 0; index < sets.size(); ++index)
            replace_file(bench.tables->datasets.path_of(sets[index]), originals[index]);
        // Removed first, so that the table starts without the rows of the last run.
        QFile::remove(SampleTable::path(bench.folder));
        SampleTable::create_if_missing(bench.folder);
        std::vector<UpdateRow> rows;
        for (int row = 0; row < count; ++row) {
            // Numbers go on from the samples already there: rows 0 to 19 give each dataset its
            // 50001, rows 20 to 39 its 50002, and row 19999 is number 51000.
            const std::uint32_t number = samples_per_dataset + 1 + row / datasets;
            const QByteArray record = sim::sample_record(number, 1, 827000000 + number * 60, {1.5, 2.5, 3.5, 4.5});
            rows.push_back(
                handover_row(record, sets[row % datasets].serialnum.text().toLatin1(), 1, SampleSource::ftp, record));
        }
        SampleTable(bench.folder).append(rows);
    }

    double import_ms(int count) {
        JexImport import({bench.folder,
                          bench.tables->record_sets,
                          bench.tables->datasets,
                          bench.tables->view,
                          bench.status,
                          bench.clock,
                          {},
                          {},
                          {}});
        // Without a context object the slot runs directly inside the emit, so an export asked for
        // during the import counts in its time.
        QObject::connect(&import, &JexImport::auto_export,
                         [&] { auto_export(*bench.tables, bench.status, bench.clock); });
        return median_of(3, [&] {
            // Outside time_ms(), so that restoring the files is not measured.
            prepare(count);
            return time_ms([&] { import.varo2_update_from_jex(); });
        });
    }

    Workbench bench;
    std::vector<RecordSet> sets;
    std::vector<QByteArray> originals;
};

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Backlog backlog;
    const double full = backlog.import_ms(20000);
    const double half = backlog.import_ms(10000);
    const double none = backlog.import_ms(0);
    report("import_backlog", full, "ms");
    report("import_backlog_half", half, "ms");
    // About 2 means that the cost follows the number of rows; nearer 1, that a fixed cost
    // outweighs them.
    report("import_backlog_per_half", full / half, "x");
    report("import_backlog_nothing_new", none, "ms");
}
