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

} // namespace varo
