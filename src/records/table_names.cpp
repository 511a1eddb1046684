/*
 * Builds the paths of tables and backups, and turns names from outside into file names by writing
 * unsuitable characters as a percent sign and two hex digits. The percent sign is escaped as well,
 * which keeps an escape apart from the same characters typed in a name.
 */
#include "records/table_names.h"

#include <QRegularExpression>

namespace varo {
namespace {

QString escaped(QChar character) {
    return QString::asprintf("%%%02X", character.unicode());
}

/// The tables of both programs and of the older generation, and the names that Windows keeps for devices.
bool is_reserved(const QString& name) {
    static const QRegularExpression reserved(
        QRegularExpression::anchoredPattern(
            "master[123](reset)?|options|location|project|language|dataset(_structure|_update)?|logtype|probes|"
            "channeltype|units|period|event_type|con_trigger|condition_type|smsoptions1|yspan|report_template|"
            "files_to_export|varo_jex\\w*|master|submaster|task|phonebook|quanity|varoerrorlog|"
            "(con|prn|aux|nul|com\\d|lpt\\d)(\\..*)?"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch();
}

} // namespace

QString table_path(const QDir& folder, const QString& table) {
    return folder.filePath(table + ".dbf");
}

QString backup_path(const QDir& folder, const QString& table) {
    return folder.filePath(table + ".backup");
}

QString safe_file_name(const QString& name) {
    QString safe;
    for (const QChar character : name) {
        // Only a leading full stop is escaped, so "../a" becomes "%2E.%2Fa".
        const bool hides = safe.isEmpty() && character == u'.';
        const bool forbidden =
            character.category() == QChar::Other_Control || QStringView(u"/\\:*?\"<>|%").contains(character);
        safe += hides || forbidden ? escaped(character) : character;
    }
    return safe;
}

QString dataset_path(const QDir& folder, const QString& descript) {
    const QString name = safe_file_name(descript);
    // Escaping the first letter is enough to leave the reserved names: "options" becomes
    // "%6Fptions". An empty name matches no reserved one, so front() has a character to read.
    return table_path(folder, is_reserved(name) ? escaped(name.front()) + name.sliced(1) : name);
}

} // namespace varo
