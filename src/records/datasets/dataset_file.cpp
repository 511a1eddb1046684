/*
 * Moves datasets between memory and dbf tables. One field list, sample_fields, yields the
 * structure and serves both reading and writing, so the two cannot drift apart. Reading binds that
 * list to the structure found in the file and appends row by row; writing goes through encode,
 * which hands out a function that fills any row by its index.
 */
#include "records/datasets/dataset_file.h"

#include "platform/dbf/layout.h"
#include "platform/dbf/shared_table.h"
#include "platform/files.h"

namespace varo {
namespace {

// The sample is not const because the same list also fills it when a file is read. A change of
// name or width here changes the structure of the tables written.
void sample_fields(dbf::Fields& row, SampleRow& sample) {
    row.number("sam_num", sample.sam_num, 10);
    row.number("sam_type", sample.sam_type, 3);
    row.time("sam_dt", sample.sam_dt);
    row.text("typename", sample.type_name, 20);
    row.text("eventmap", sample.eventmap);
    row.real("timediff", sample.timediff);
    row.reals("ch", sample.ch);
}

dbf::Layout<SampleRow> sample_layout() {
    return dbf::Layout<SampleRow>(sample_fields);
}

/// Hands `take` the table's structure and a function that fills its rows.
void encode(const Dataset& rows, const auto& take) {
    const auto layout = sample_layout();
    const dbf::Binding binding = layout.bind(layout.structure());
    // The function refers to the layout and binding of this call, so `take` must finish with it
    // before returning, as both callers do.
    take(layout.structure(), [&](dbf::Row row, qint64 index) { layout.write(binding, row, rows.row(index)); });
}

} // namespace

dbf::Structure dataset_structure() {
    return sample_layout().structure();
}

Dataset read_dataset(const QString& path) {
    QFile file(path);
    open_file(file, QIODevice::ReadOnly);
    return read_dataset(file, path);
}

Dataset read_dataset(QIODevice& device, const QString& path) {
    const dbf::Header header = dbf::Header::read(device, path);
    // One of the two fields is enough; a table is refused only when both are absent.
    if (!header.structure.find("sam_num") && !header.structure.find("sam_dt"))
        throw FileError(FileError::Kind::damaged, path, "it is not a table of samples");
    const auto layout = sample_layout();
    const dbf::Binding binding = layout.bind(header.structure);
    Dataset rows;
    rows.reserve(header.row_count);
    // One sample serves all rows, since append copies its values into the columns.
    SampleRow sample;
    dbf::for_each_row(device, header, path, [&](dbf::ConstRow row, qint64) {
        layout.read(binding, row, sample);
        rows.append(sample);
    });
    return rows;
}

void write_dataset(const QString& path, const Dataset& rows) {
    replace_file(path, [&](QFileDevice& file) { write_dataset(file, rows); });
}

void write_dataset(QFileDevice& file, const Dataset& rows) {
    encode(rows, [&](const dbf::Structure& structure, const auto& fill) {
        dbf::write_table(file, structure, std::ssize(rows), fill);
    });
}

void append_to_dataset(const QString& path, const Dataset& rows) {
    dbf::SharedTable(path).append(dataset_table(rows));
}

// Each row is added first and then filled from the dataset row with the same index, so the order
// is kept; an empty dataset gives a table with the structure and no rows.
dbf::Table dataset_table(const Dataset& rows) {
    dbf::Table table(dataset_structure());
    encode(rows, [&](const dbf::Structure&, const auto& fill) {
        for (qint64 index = 0; index < std::ssize(rows); ++index)
            fill(table.append_row(), index);
    });
    return table;
}

} // namespace varo
