#include "widgets/system_desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace varo {
namespace {

constexpr int query_limit_ms = 2000;

/// On Linux Qt reports success as soon as the desktop's opener has started, so the desktop is asked first. Where there
/// is nobody to ask, Qt's own answer stands.
bool is_known_to_have_no_program(const QString& mime_type) {
    QProcess query;
    query.start("xdg-mime", {"query", "default", mime_type});
    return query.waitForFinished(query_limit_ms) && query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

bool SystemDesktop::open_file(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    if (is_known_to_have_no_program(type.name()) &&
        (!type.inherits("text/plain") || is_known_to_have_no_program("text/plain")))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace varo
