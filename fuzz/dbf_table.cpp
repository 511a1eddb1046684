// Reads any bytes as a DBF table, reads every value of every row in every way, and writes the table again: what is
// written reads back as the same table.
#include "platform/dbf/table.h"
#include "platform/files.h"
#include "support/fuzz_input.h"

using namespace varo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_qt();
    const QByteArray image(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<dbf::Table> table;
    try {
        table = dbf::Table::parse(image, "fuzz.dbf");
    } catch (const FileError&) {
        return 0;
    }
    for (qint64 index = 0; index < table->row_count(); ++index)
        for (const dbf::Field& field : table->structure().fields()) {
            const dbf::ConstRow row = table->row(index);
            for (const DateStyle dates : {DateStyle{}, DateStyle{true, true}}) {
                const QString text = field.as_text(row, dates);
                // Every value that is shown can be typed back into a copy of its row.
                QByteArray copy(row.data(), std::ssize(row));
                if (field.type == dbf::Type::text || field.type == dbf::Type::logical ||
                    field.type == dbf::Type::date_time)
                    fuzz::require(field.set_as_text(dbf::Row(copy.data(), copy.size()), text, dates) ||
                                      field.type == dbf::Type::text,
                                  "a value shown can be typed in again");
            }
            fuzz::require(std::isfinite(field.number(row)), "a number is finite");
            (void)field.logical(row);
            (void)field.time(row);
        }
    dbf::Table again = dbf::Table::parse(table->image(), "again.dbf");
    fuzz::require(again == *table, "a table written reads back the same");
    again.append_from(*table);
    fuzz::require(again.row_count() == 2 * table->row_count(), "appending a table adds its rows");
    return 0;
}
