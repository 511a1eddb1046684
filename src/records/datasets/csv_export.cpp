/*
 * Writes the samples that pass the filter as a table of text: one heading line from the output
 * names, then a line per row. Value column k is paired with output k, whose decimals shape the
 * number. The whole file goes through replace_file, inside attempt, whose result tells the caller
 * whether it worked.
 */
#include "records/datasets/csv_export.h"

#include "codec/number_text.h"
#include "platform/files.h"

namespace varo {
namespace {

constexpr int most_decimals = 8;

QString value_field(double value, int decimals) {
    return field_text(value, decimals == 0 ? 9 : 10, std::min(decimals, most_decimals));
}

} // namespace

// Trimming serves only to find the first visible character; the text itself keeps its blanks. The
// apostrophe goes in before the quoting, so it ends up inside the quotes: =A1,"x" becomes
// "'=A1,""x""".
QString csv_text_field(const QString& text) {
    const QString trimmed = text.trimmed();
    QString field = !trimmed.isEmpty() && QStringView(u"=+-@").contains(trimmed.front()) ? u'\'' + text : text;
    if (std::ranges::none_of(field, [](QChar character) { return QStringView(u",\"\r\n").contains(character); }))
        return field;
    return u'"' + field.replace(u'"', "\"\"") + u'"';
}

bool makecsv(const QDir& folder, const DatasetSnapshot& dataset, DateStyle dates, Prompter& prompter) {
    const Dataset& rows = *dataset.rows;
    const auto write = [&](QFileDevice& file) {
        const auto write_line = [&](const QString& start, const QStringList& fields) {
            write_all(file, to_logger_bytes(start + fields.join(u',') + "\r\n"));
        };
        // Holds the headings first and is then overwritten for each row, so its size stays the
        // number of outputs.
        QStringList fields;
        for (const Output& output : dataset.outputs)
            fields << csv_text_field(output.name.trimmed());
        write_line("Sample_Number,Date_Time,", fields);
        for (const std::uint32_t index : dataset.in_table_order(Rows::samples_only)) {
            for (int output = 0; output < fields.size(); ++output)
                fields[output] = value_field(rows.ch(output + 1)[index], dataset.outputs[output].decimals);
            write_line(QString::number(rows.sam_num()[index]) + u',' + dates.date_time_text(rows.sam_dt()[index]) +
                           u',',
                       fields);
        }
    };
    return attempt(prompter, [&] { replace_file(folder.filePath("dax.csv"), write); });
}

} // namespace varo
