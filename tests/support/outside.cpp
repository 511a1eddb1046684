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

QJsonObject sheet_by_openpyxl(const QString& path) {
    const char* script = "import openpyxl, json, sys\n"
                         "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                         "rows, formats, bold, italic = [], {}, {}, {}\n"
                         "for row in sheet.iter_rows():\n"
                         "    rows.append(['' if c.value is None else str(c.value) for c in row])\n"
                         "    for c in row:\n"
                         "        if c.value is not None:\n"
                         "            formats[c.coordinate] = c.number_format\n"
                         "            bold[c.coordinate] = bool(c.font.b)\n"
                         "            italic[c.coordinate] = bool(c.font.i)\n"
                         "print(json.dumps({'sheet': sheet.title, 'rows': rows, 'formats': formats, 'bold': bold,\n"
                         "    'italic': italic, 'widths': {k: v.width for k, v in sheet.column_dimensions.items()}}))";
    return QJsonDocument::fromJson(output_of(system_python, {"-c", script, path})).object();
}

} // namespace varo
