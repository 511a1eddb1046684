// Opens any bytes as a saved dataset file. One that does not open is told of and changes no table; one that opens must
// save again and open once more with the same record set and rows. The working folder is put back after each input.
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/table_names.h"
#include "records/texts.h"
#include "support/fuzz_input.h"
#include "support/workbench.h"

using namespace varo;

namespace {

// Reads the rows back from the active record set's file. There must be an active set, since
// value() throws without one.
std::vector<SampleRow> active_rows(Tables& tables) {
    return rows_of(read_dataset(tables.datasets.path_of(tables.record_sets.active().value())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_qt();
    // The order matters: the constructor of Surroundings points TMPDIR at its folder, so the bench
    // made next puts its working folder inside. Both live on through all inputs, and settle then
    // records that state.
    static fuzz::Surroundings surroundings;
    static Workbench bench;
    surroundings.settle();
    Tables& tables = *bench.tables;
    const QString path = bench.folder.filePath("fuzz.Varo2DS");
    replace_file(path, QByteArrayView(data, static_cast<qsizetype>(size)));

    // Listed after the input file is written, so that file is in both lists when they are
    // compared.
    const QStringList files = bench.folder.entryList(QDir::Files);
    const std::size_t record_sets = tables.record_sets.all().size();
    if (!tables.saved_datasets.open_dataset(path)) {
        fuzz::require(!bench.prompter.shown.empty(), "a file that does not open is told of");
        fuzz::require(bench.folder.entryList(QDir::Files) == files && tables.record_sets.all().size() == record_sets,
                      "a file that does not open changes no table");
    } else {
        const RecordSet opened = tables.record_sets.active().value();
        const std::vector<SampleRow> rows = active_rows(tables);
        // A save that is refused ends the round trip here without a failure.
        if (tables.saved_datasets.save_dataset(opened, read_dataset(tables.datasets.path_of(opened)))) {
            const QString saved = tables.options.data_folder().filePath(
                safe_file_name(make_datafile_name(opened, tables.lookups)) + '.' + SavedDatasets::extension);
            fuzz::require(tables.saved_datasets.open_dataset(saved), "a file saved from one opened opens again");
            const RecordSet again = tables.record_sets.active().value();
            fuzz::require(again.channels == opened.channels, "the channels come back");
            fuzz::require(active_rows(tables) == rows, "the rows come back");
            QFile::remove(saved);
        }
    }

    fuzz::require(surroundings.are_untouched(), "nothing is written outside the working folder");

    // The bench serves the next input too, so the files of its record sets are deleted here,
    // before the purge is called.
    for (const RecordSet& set : tables.record_sets.all())
        QFile::remove(tables.datasets.path_of(set));
    tables.datasets.purge_masters_of_nonexistant_files();
    // A message left here would let the next input that fails to open pass the check that it was
    // told of.
    bench.prompter.shown.clear();
    bench.status_history.clear();
    return 0;
}
