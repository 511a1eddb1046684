/*
 * Reads cells of a dbf table by record and field, both counted from 1, and builds such a table
 * from rows of numbers. The readers check record and field before touching the table, so a bad one
 * gives no_reading, an empty name or a default time. The searches scan up from record 1 through
 * these readers, and none of this moves the current record.
 */
#include "older/views/data_host.h"

namespace varo::older {

const dbf::Field* DataTable::field(int position) const {
    const auto& fields = table_.structure().fields();
    return position >= 1 && position <= std::ssize(fields) ? &fields[position - 1] : nullptr;
}

QByteArray DataTable::field_name(int position) const {
    const dbf::Field* found = field(position);
    return found ? found->name : QByteArray();
}

double DataTable::sample(qint64 record) const {
    return value(record, "sample");
}

LoggerTime DataTable::datetime(qint64 record) const {
    const dbf::Field* found = table_.structure().find("datetime");
    if (!found || record < 1 || record > record_count())
        return {};
    // A time that cannot be read comes back as the same default value as a missing record, so
    // callers cannot tell them apart.
    return found->time(table_.row(record - 1)).value_or(LoggerTime{});
}

double DataTable::value(qint64 record, int position) const {
    const dbf::Field* found = field(position);
    return found && record >= 1 && record <= record_count() ? found->number(table_.row(record - 1)) : no_reading;
}

double DataTable::value(qint64 record, QByteArrayView name) const {
    const dbf::Field* found = table_.structure().find(name);
    return found && record >= 1 && record <= record_count() ? found->number(table_.row(record - 1)) : no_reading;
}

std::optional<qint64> DataTable::find_sample(double wanted) const {
    for (qint64 record = 1; record <= record_count(); ++record)
        if (sample(record) == wanted)
            return record;
    return std::nullopt;
}

std::optional<qint64> DataTable::find_time(LoggerTime time) const {
    for (qint64 record = 1; record <= record_count(); ++record)
        if (datetime(record) == time)
            return record;
    return std::nullopt;
}

DataTable make_data_table(const QList<QByteArray>& value_fields, const std::vector<std::vector<double>>& rows,
                          LoggerTime first, int period) {
    dbf::Structure structure;
    structure.add("sample", dbf::Type::number, 10);
    structure.add("datetime", dbf::Type::date_time);
    for (const QByteArray& name : value_fields)
        structure.add(name, dbf::Type::number, 20, 6);
    dbf::Table table(structure);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const dbf::Row row = table.append_row();
        const auto& fields = table.structure().fields();
        fields[0].set_number(row, static_cast<double>(index + 1));
        // The index is widened to 64 bits before multiplying. With a period of 60 the third row
        // gets first + 120.
        fields[1].set_time(row, first + static_cast<std::int64_t>(index) * period);
        // Values beyond the named fields are dropped, and a short row leaves its last fields as
        // append_row made them.
        for (std::size_t column = 0; column < rows[index].size() && column + 2 < fields.size(); ++column)
            fields[column + 2].set_number(row, rows[index][column]);
    }
    return DataTable(std::move(table));
}

} // namespace varo::older
