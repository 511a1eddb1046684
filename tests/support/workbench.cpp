/*
 * Builds a folder with real tables in a settled state, and supplies predictable records and
 * samples to fill it. The constructor runs start, close and start again, so tests begin after the
 * first-run steps. restart() replaces the tables on the same folder, while close() only makes the
 * closing backup and leaves the tables open. The free functions convert between plain rows and a
 * Dataset, so that tests can write and compare rows directly.
 */
#include "support/workbench.h"

#include "records/texts.h"

namespace varo {

Workbench::Workbench() {
    // Connected before the first start, so the history also holds the texts shown during
    // construction.
    QObject::connect(&status, &StatusLine::changed, &status, [this] { status_history << status_text(); });
    // A fresh install keeps its first-run flag until the start after its first orderly close restores the backups.
    restart();
    close();
    restart();
    prompter.shown.clear();
}

bool Workbench::restart() {
    // The old tables are released before new ones are opened on the same folder.
    tables.reset();
    prompter.answers = {false};
    tables = varomod_init(folder, settings, clock, status, prompter);
    // An answer that the start did not use must not reach a question asked later in the test.
    prompter.answers.clear();
    return tables != nullptr;
}

void Workbench::close() {
    backup_on_close(*tables, settings, prompter);
}

RecordSet Workbench::add_dataset(RecordSet set, Dataset rows) {
    if (set.descript.isEmpty())
        set.descript = make_datafile_name(set, tables->lookups);
    const SyncKey key = tables->datasets.add(set, std::make_shared<Dataset>(std::move(rows))).value();
    // Reads the set back by its new key, so the caller gets the record as stored, not the
    // argument.
    return tables->record_sets.find(key).value();
}

RecordSet logger_trip(int trip, const QString& location, const QString& serialnum) {
    RecordSet set{.logtype = 1, .serialnum = serialnum, .firmmajor = 2, .firmminor = 5, .period = 60};
    set.trips = trip;
    set.start = LoggerTime::of(2026, 3, 1);
    set.user = "Pump 2";
    set.location = location;
    set.numofch = set.vrefch = 6;
    const auto channel = [](int probe, int mode, const char* name, const char* tag, const char* units, int decimals) {
        return Channel{.probe = static_cast<std::uint8_t>(probe),
                       .mode = static_cast<std::uint8_t>(mode),
                       .long_name = name,
                       .short_name = tag,
                       .gain = 1,
                       .sgain = 1,
                       .units = units,
                       .dec = static_cast<std::uint8_t>(decimals)};
    };
    set.channel(1) = channel(15, mode_bit::point | mode_bit::average, "Pressure", "Press", "bar", 2);
    set.channel(2) = channel(26, mode_bit::point, "Volume", "Vol", "m³", 3);
    set.channel(5) = channel(2, mode_bit::point, "Temperature", "Temp", "°C", 1);
    // Mode 0 asks for neither point nor average values, so the battery adds no column. Channel 1
    // gives two and channels 2 and 5 one each, which makes the four columns that sample_rows() has
    // by default.
    set.channel(6) = channel(1, 0, "Battery", "Batt", "V", 2);
    return set;
}

Dataset sample_rows(int count, int columns, LoggerTime first, int period,
                    const std::function<double(int row, int column)>& value) {
    Dataset rows;
    for (int index = 0; index < count; ++index) {
        // Numbers start at 1 but times at `first`: with a period of 60, index 2 is row 3, 120 s
        // after the first.
        SampleRow row{index + 1U, SampleType::periodic, first + std::int64_t{index} * period};
        // Columns count from 1 and the array from 0. Without a `value` function, index 2 and
        // column 3 store 2.3 in ch[2].
        for (int column = 1; column <= columns; ++column)
            row.ch[column - 1] = value ? value(index, column) : index + column / 10.0;
        rows.append(row);
    }
    return rows;
}

Dataset dataset_of(const std::vector<SampleRow>& rows) {
    Dataset dataset;
    for (const SampleRow& row : rows)
        dataset.append(row);
    return dataset;
}

std::vector<SampleRow> rows_of(const Dataset& dataset) {
    std::vector<SampleRow> rows;
    for (std::size_t index = 0; index < dataset.size(); ++index)
        rows.push_back(dataset.row(index));
    return rows;
}

} // namespace varo
