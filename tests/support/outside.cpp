/*
 * Runs programs outside the test and turns what they print into Qt values. The two table readers
 * hand a short Python script and a file's path to output_of(), which runs it to its end, and they
 * parse the JSON that it prints. A run that goes wrong marks the test as failed but still returns,
 * and output that is no JSON array comes back as an empty array.
 */
#include "support/outside.h"

#include "support/printers.h"

#include <QJsonDocument>
#include <QProcess>

namespace varo {

QString built_program(const QString& name) {
    return VARO_BIN_DIR "/" + name;
}

QString test_file(const QString& relative_path) {
    return VARO_TESTS_DIR "/" + relative_path;
}

QByteArray output_of(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // False when the program could not start, ran longer than two minutes or crashed. The exit
    // code is looked at only after that, as it tells nothing of a program that did not end.
    const bool ended = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    EXPECT_TRUE(ended && process.exitCode() == 0) << program << ": " << process.readAllStandardError().constData();
    return process.readAllStandardOutput();
}

QJsonArray rows_by_dbfread(const QString& path) {
    // In other dialects B is a memo field, so dbfread looks for a memo file that this one has no use for.
    const char* script = "import dbfread, json, sys\n"
                         "table = dbfread.DBF(sys.argv[1], encoding='latin-1', lowernames=True, ignorecase=False,\n"
                         "    ignore_missing_memofile=True)\n"
                         "print(json.dumps(list(table), default=str))";
    return QJsonDocument::fromJson(output_of(system_python, {"-c", script, path})).array();
}

QJsonArray workbook_by_openpyxl(const QString& path) {
    // The book is loaded twice because openpyxl gives either a formula's text or its stored
    // result, not both from one load.
    const char* script =
        "import openpyxl, json, sys\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "results = openpyxl.load_workbook(sys.argv[1], data_only=True)\n"
        "sheets = []\n"
        "for sheet in book.worksheets:\n"
        "    stored = results[sheet.title]\n"
        "    cells = {}\n"
        "    for row in sheet.iter_rows():\n"
        "        for cell in row:\n"
        "            if cell.value is None:\n"
        "                continue\n"
        "            cells[cell.coordinate] = {'v': cell.value, 'r': stored[cell.coordinate].value,\n"
        "                'fmt': cell.number_format, 'font': cell.font.name, 'size': cell.font.sz,\n"
        "                'bold': bool(cell.font.b), 'italic': bool(cell.font.i),\n"
        "                'align': cell.alignment.horizontal, 'type': cell.data_type}\n"
        "    widths = {letter: dimension.width for letter, dimension in sheet.column_dimensions.items()}\n"
        "    sheets.append({'name': sheet.title, 'cells': cells, 'widths': widths})\n"
        "print(json.dumps(sheets, default=str))";
    return QJsonDocument::fromJson(output_of(system_python, {"-c", script, path})).array();
}

} // namespace varo
