/*
 * Decides what happens after a run-time failure: varo_error() turns the number into a category,
 * and the category picks the path. Serious categories show a box and go straight to
 * varo_shutdown(); trivial ones show a box and let the program go on; the rest ask whether to log
 * the error and then whether to continue. A log row is gathered from the failure, the host's
 * callbacks and the system, then appended to a table. The shutdown flag is kept between calls and
 * makes a second shutdown skip the copying of tables.
 */
#include "older/maintenance/error_handler.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/prompter.h"
#include "records/table_names.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>

namespace varo::older {
namespace {

// The name is more than a label: isfatal() and istrivial() compare it as text, so renaming
// "memory", "disk", "program or resource file", "print" or "lock" here must be matched there.
struct Category {
    const char* name;
    std::vector<int> numbers;
};

// In the order in which they are tested: a number listed twice belongs to the first.
const std::vector<Category>& categories() {
    // Built on the first call and shared by later ones. The order has effects: 1643 stands under
    // both "file" and "print" and comes out as "file", so istrivial() does not treat it as a
    // printer error.
    static const std::vector<Category> list{
        {"memory", {21, 22, 43, 1012, 1149, 1150, 1151, 1201, 1202, 1507, 1600, 1809, 1986, 2000}},
        {"index", {5, 19, 20, 114, 1103, 1141, 1707}},
        {"disk", {56, 1410, 1157}},
        {"file", {1,    6,    7,    15,   41,   50,   54,   55,   102,  110,  111,  115,  116,  117,  119,  120,  121,
                  127,  202,  255,  266,  297,  356,  392,  1102, 1104, 1105, 1108, 1111, 1112, 1113, 1115, 1126, 1166,
                  1131, 1167, 1168, 1169, 1243, 1245, 1246, 1294, 1298, 1509, 1510, 1637, 1643, 1644, 1705, 1708}},
        {"command", {1405, 1411, 1412}},
        {"lock", {3, 108, 109, 130, 1502, 1503, 1106, 1585}},
        {"output", {216, 221, 222, 223, 227, 228, 332, 1002, 1153}},
        {"program or resource file", {67, 91, 1161, 1178, 1193, 1194, 1195, 1196, 1296, 1309, 1338}},
        {"print", {124, 125, 1910, 1524, 1643, 1644, 1717}},
        {"activex", {1420, 1421, 1422, 1423, 1424, 1426, 1427, 1428, 1429, 1431, 1434, 1436, 1508}},
        {"sql", {1465, 1466, 1471, 1474, 1475, 1476, 1477}},
        {"cursor",
         {1467, 1468, 1473, 1478, 1479, 1489, 1491, 1492, 1493, 1494, 1495, 1498, 1499, 1542, 1546, 1547, 1548, 1568}},
        {"odbc",
         {1480, 1481, 1482, 1483, 1484, 1485, 1486, 1487, 1496, 1497, 1522, 1523, 1525, 1526, 1527, 1528, 1530}},
        {"relational integrity", {1539, 1555, 1567, 1881, 1882, 1883, 1884, 1887}},
        {"datasession", {1540, 1545, 1549}},
        {"offline views", {2007, 2008, 2010, 2011, 2015, 2018}},
        {"database", {1529, 1531, 1534, 1535, 1536, 1537, 1538, 1541, 1542, 1550, 1551, 1552,
                      1553, 1557, 1558, 1561, 1562, 1563, 1564, 1565, 1566, 1569, 1570}},
    };
    return list;
}

/// The first line of the short box of a trivial error, and its title.
struct TrivialBox {
    const char* first_line;
    const char* title;
};

QString text_of(qint64 number) {
    return QString::number(number);
}

/// What /proc tells of this process's memory, in kilobytes; 0 where it cannot be read.
qint64 kilobytes_from(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // The key includes its colon, so what follows is padding, the number and the unit: "VmRSS:
    // 5120 kB" is cut to "5120 kB" and gives 5120. A key that is not found, or a value that is not
    // a number, gives 0.
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

} // namespace

QString errortype(int error_number) {
    // The slashes on both sides make the search match whole numbers only. Without them 12 would be
    // found inside 1201 and count as "memory"; with them "/12/" is found nowhere and the result is
    // "code".
    const QString needle = "/" + QString::number(error_number) + "/";
    for (const Category& category : categories()) {
        QString haystack = "/";
        for (int number : category.numbers)
            haystack += QString::number(number) + "/";
        if (haystack.contains(needle))
            return category.name;
    }
    return "code";
}

// Ties each column name and width to its member. adderrortolog() reads the existing rows and
// writes them back through this layout, so a change here also affects logs already on disk.
void ErrorLogRow::fields(dbf::Fields& row, ErrorLogRow& entry) {
    row.time("datetime", entry.datetime);
    row.text("ver", entry.ver, 20);
    row.text("message", entry.message, 254);
    row.number("number", entry.number, 6);
    row.text("codeline", entry.codeline, 254);
    row.number("linenum", entry.linenum, 6);
    row.text("procedure", entry.procedure, 60);
    row.text("alias", entry.alias, 30);
    row.text("activeform", entry.activeform, 60);
    row.text("activectrl", entry.activectrl, 60);
    row.text("diskspc", entry.diskspc, 25);
    row.text("screen", entry.screen, 20);
    row.text("os", entry.os, 60);
    row.text("rtvers1", entry.rtvers1, 60);
    row.text("rtvers2", entry.rtvers2, 5);
    row.text("rtvers3", entry.rtvers3, 10);
    row.text("smode", entry.smode, 5);
    row.text("s1016", entry.s1016, 60);
    row.text("s1001", entry.s1001, 60);
    row.text("cpu", entry.cpu, 30);
    row.text("video", entry.video, 60);
    // Numbers the columns from 1, giving callchain1 to callchain9. These names are ten characters
    // long, the most that a dBase field name holds, so a tenth level would need another naming.
    for (int level = 1; QString & name : entry.callchain)
        row.text("callchain" + QByteArray::number(level++), name, 60);
}

// Takes its snapshot at the moment of the call. adderrortolog() calls it after the user has
// answered the report box, so the time, the active form and the memory figures are those of
// logging, not of the failure itself.
ErrorLogRow VaroError::log_row(const Failure& failure, int line, const QString& alias) const {
    ErrorLogRow row;
    row.datetime = host_.clock.now();
    row.ver = QCoreApplication::applicationVersion();
    row.message = failure.message;
    row.number = failure.number;
    row.codeline = failure.codeline;
    row.linenum = line;
    // value() gives an empty text when the chain is empty, where indexing would be out of range.
    row.procedure = failure.call_chain.value(0);
    // An alias of a single character is left out, and the column stays blank.
    if (alias.size() > 1)
        row.alias = alias;
    // Calling an empty std::function throws, so both callbacks are tested first; a missing one
    // leaves its column blank.
    if (host_.active_form)
        row.activeform = host_.active_form();
    if (host_.active_control)
        row.activectrl = host_.active_control();
    row.diskspc = text_of(QStorageInfo(host_.folder.absolutePath()).bytesAvailable()).left(25);
    // There may be no primary screen; both columns then stay blank. The height comes first, so a
    // screen 1920 wide and 1080 high is logged as "1080 by 1920".
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        row.screen = text_of(screen->size().height()) + " by " + text_of(screen->size().width());
        row.video = screen->name() + " " + screen->manufacturer() + " " + screen->model() + " " +
                    text_of(screen->depth()) + " bits";
    }
    row.os = QSysInfo::prettyProductName() + " " + QSysInfo::kernelVersion();
    row.rtvers1 = QString("Qt ") + qVersion();
    row.rtvers2 = text_of(host_.edition);
    row.rtvers3 = QLocale().name();
    row.smode = "0";
    row.s1016 = text_of(kilobytes_from("/proc/self/status", "VmRSS:")) + " user object memory used";
    row.s1001 = text_of(kilobytes_from("/proc/meminfo", "MemAvailable:")) + " pool available memory";
    row.cpu = QSysInfo::currentCpuArchitecture();
    // Level 0 repeats the procedure column. A shorter chain leaves the remaining columns blank,
    // and callers beyond the ninth level are dropped.
    for (int level = 0; level < 9; ++level)
        row.callchain[level] = failure.call_chain.value(level);
    return row;
}

// The order of the tests matters: a serious error must not reach the questions about logging and
// continuing, and a trivial one ends here without being logged. Logging does not affect the last
// question, which is asked whether or not the user recorded the error.
Resumption VaroError::varo_error(const Failure& failure, int errorlinenumber, const QString& erroralias) {
    const QString type = errortype(failure.number);
    Resumption result = Resumption::next_statement;
    if (isfatal(type, failure, errorlinenumber, result))
        return result;
    if (istrivial(type, failure))
        return Resumption::next_statement;
    if (OKtoReport(type, failure, errorlinenumber))
        adderrortolog(failure, errorlinenumber, erroralias);
    // Continuing does not resume after the failing statement, as it does for a trivial error, but
    // gives up the routines under way.
    if (OKtoContinue())
        return Resumption::event_loop;
    return varo_shutdown();
}

// Returns whether the error was handled here; only then does `result` hold the outcome of the
// shutdown. The box is the user's one chance to note the details, since this path writes no log
// row.
bool VaroError::isfatal(const QString& type, const Failure& failure, int line, Resumption& result) {
    if (type != "memory" && type != "disk" && type != "program or resource file")
        return false;
    const QString upper = type.toUpper();
    const QString no_log = "The application will exit, and connot add information about this error to the error log";
    host_.prompter.tell({.text = QStringList{"A serious " + upper + " error has occurred", "", no_log, "",
                                             failure.message, "", "Error Number: " + text_of(failure.number),
                                             "Error Line: " + failure.codeline, "Error Line Number: " + text_of(line),
                                             failure.call_chain.value(0), "", "Please note this error information"}
                                     .join('\n'),
                         .title = "Serious " + upper + " Error",
                         .icon = Icon::stop});
    result = varo_shutdown();
    return true;
}

// The category is tested before the number. Of the "activex" errors only 1429 counts as trivial;
// 1426, for example, returns false and goes on to the report box.
bool VaroError::istrivial(const QString& type, const Failure& failure) {
    TrivialBox box{};
    if (type == "print")
        box = {"The Printer or Print Driver you require is not available", "Print Error"};
    else if (type == "lock")
        box = {"A file or record is unavailable", "File Lock Error"};
    else if (failure.number == 1429)
        box = {"An ActiveX Error has ocured", "ActiveX Error"};
    else
        return false;
    host_.prompter.tell({.text = QStringList{box.first_line, "", failure.message, "",
                                             "Please handle this problem, or wait and try again"}
                                     .join('\n'),
                         .title = box.title,
                         .icon = Icon::warning});
    return true;
}

bool VaroError::OKtoReport(const QString& type, const Failure& failure, int line) {
    const QString upper = type.toUpper();
    QStringList lines{"An error has occurred:", "", "Error Type: " + upper + " Error", failure.message, ""};
    // The built edition leaves out the source text and the error number; the line number below is
    // shown in each edition.
    if (host_.edition != static_cast<int>(Edition::built))
        lines << "Error Line: " + failure.codeline << "Error Number: " + text_of(failure.number) << "";
    lines << failure.call_chain.value(1) << "Error Line Number: " + text_of(line) << ""
          << "Record details in error log files";
    return host_.prompter.ask({.text = lines.join('\n'),
                               .title = "Varo " + upper + " Error",
                               .icon = Icon::stop,
                               .buttons = Buttons::yes_no});
}

bool VaroError::OKtoContinue() {
    return host_.prompter.ask({.text = "Continue Executing\n\nOK to continue the program\nCANCEL to Exit Program",
                               .title = "Continue",
                               .icon = Icon::warning,
                               .buttons = Buttons::ok_cancel});
}

// Appends by rewriting: the whole table is loaded, one row is added and everything is stored
// again. A missing file starts an empty list, so the first logged error creates the table.
void VaroError::adderrortolog(const Failure& failure, int line, const QString& alias) {
    const QString path = table_path(host_.folder, "varoerrorlog");
    attempt(host_.prompter, [&] {
        const dbf::Layout<ErrorLogRow> layout;
        std::vector<ErrorLogRow> rows =
            QFile::exists(path) ? layout.records(dbf::Table::load(path)) : std::vector<ErrorLogRow>{};
        rows.push_back(log_row(failure, line, alias));
        layout.table(rows).store(path);
    });
}

void VaroError::copy_last_tables() {
    // Each table has its own attempt() and is skipped when its file is absent; "options" is copied
    // to "options.last" in the same folder.
    for (const char* table : {"options", "master", "submaster", "task", "phonebook"}) {
        const QString path = table_path(host_.folder, table);
        if (QFile::exists(path))
            attempt(host_.prompter,
                    [&] { dbf::Table::load(path).store(host_.folder.filePath(QString(table) + ".last")); });
    }
}

// The first call does the closing work that the edition asks for; a later call finds the flag set
// and goes straight to quitting. The USB control window is closed on both.
Resumption VaroError::varo_shutdown() {
    if (host_.close_usb_control)
        host_.close_usb_control();
    // Reports the program as ended even when the host supplies no quit function.
    const auto quit = [this] {
        if (host_.quit)
            host_.quit();
        return Resumption::ended;
    };
    if (shutdownflag_)
        return quit();
    // Set before any window is closed or table copied, so a shutdown requested from within those
    // steps quits at once instead of starting them again.
    shutdownflag_ = true;
    if (host_.edition == static_cast<int>(Edition::built)) {
        copy_last_tables();
        return quit();
    }
    // User windows are closed before the tables are copied.
    if (host_.edition == static_cast<int>(Edition::development)) {
        if (host_.close_user_windows)
            host_.close_user_windows();
        copy_last_tables();
        return quit();
    }
    // With an edition other than these two, the first call ends nothing and lets the program go
    // on, but the flag stays set, so the next call quits.
    return Resumption::next_statement;
}

} // namespace varo::older
