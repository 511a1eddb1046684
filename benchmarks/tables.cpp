// How long the tables take: a large dataset written and read, a saved dataset file, and one change to many record
// sets, each of which writes its tables whole.
#include "measure.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "support/workbench.h"

#include <QCoreApplication>

using namespace varo;
using namespace varo::bench;

namespace {

// Three independent measurements, each on a Workbench of its own. The first writes and reads a
// bare table file, with a plain write of the same bytes as the yardstick. The second saves a
// dataset to its own file and opens it again, and the third changes one record set among many.
constexpr int dataset_rows = 100000;
/// Near the most that a saved dataset file takes.
constexpr int saved_rows = 40000;
// The figure's name spells this number out, as the names of the other figures do theirs, so they
// change together.
constexpr int record_sets = 300;

void dataset_table() {
    Workbench bench;
    const Dataset rows = sample_rows(dataset_rows, 6);
    const QString path = bench.folder.filePath("big.dbf");
    const double write_ms = median_ms(5, [&] { write_dataset(path, rows); });
    // Read only after the timed writes, which leave the finished file behind.
    const QByteArray bytes = read_file(path);
    const double plain_ms = median_ms(5, [&] { replace_file(bench.folder.filePath("plain"), bytes); });
    const double read_ms = median_ms(5, [&] { read_dataset(path); });
    report("dataset_write_100k_rows", write_ms, "ms");
    report("dataset_write_per_plain_write", write_ms / plain_ms, "x");
    report("dataset_read_100k_rows", read_ms, "ms");
}

void saved_dataset() {
    Workbench bench;
    const RecordSet set = bench.add_dataset(logger_trip(), sample_rows(saved_rows, 6));
    const double save_ms =
        median_ms(5, [&] { bench.tables->saved_datasets.save_dataset(set, *bench.tables->view.rows()); });
    // The file that the timed saves have just left, so opening has to come after saving.
    const QString path = bench.tables->options.data_folder().filePath(set.descript + ".Varo2DS");
    const double open_ms = median_ms(5, [&] { bench.tables->saved_datasets.open_dataset(path); });
    report("saved_dataset_save_40k_rows", save_ms, "ms");
    report("saved_dataset_open_40k_rows", open_ms, "ms");
}

void record_set_change() {
    Workbench bench;
    for (int trip = 1; trip <= record_sets; ++trip) {
        // Moves the clock on so that no two sets are added at the same moment.
        bench.clock.advance(1s);
        bench.tables->record_sets.add(logger_trip(trip));
    }
    // A copy of the key, used to find the same set again in every run.
    const SyncKey key = bench.tables->record_sets.all().front().sync;
    // Counts up over the runs, so that each update writes a value different from the one before
    // it.
    int trips = 0;
    const double change_ms =
        median_ms(9, [&] { bench.tables->record_sets.update(key, [&](RecordSet& set) { set.trips = ++trips; }); });
    report("record_set_change_among_300", change_ms, "ms");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    dataset_table();
    saved_dataset();
    record_set_change();
}
