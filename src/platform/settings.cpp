#include "platform/settings.h"

#include "platform/files.h"

#include <QSettings>

namespace varo {

Settings::Settings(const QDir& working_folder) {
    const QString delivered = ":/varo2.ini";
    const QString path = working_folder.filePath("varo2.ini");
    // Written whole or not at all, so that a start that is cut short leaves no half a line behind. Where it cannot be
    // written the delivered values hold all the same, and the tables will tell about the folder.
    if (!QFile::exists(path))
        try {
            replace_file(path, read_file(delivered));
        } catch (const FileError&) {
        }
    read(delivered);
    read(path);
}

void Settings::read(const QString& path) {
    const QSettings file(path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        values_[key] = file.value(key).toStringList().join(u',');
}

QString Settings::serial_device(int port_number) const {
    return values_.value(QString("serial/port%1").arg(port_number), QString("/dev/ttyS%1").arg(port_number - 1));
}

QMap<QString, QString> Settings::usb_devices() const {
    const QString section = "usb/";
    QMap<QString, QString> devices;
    for (const auto& [key, device] : values_.asKeyValueRange())
        if (key.startsWith(section))
            devices[key.sliced(section.size())] = device;
    return devices;
}

int Settings::ftp_port() const {
    return value("ftp/port").toInt();
}

std::chrono::seconds Settings::ftp_rest() const {
    bool number = false;
    const int seconds = value("ftp/rest").toInt(&number);
    if (number && seconds >= 0)
        return std::chrono::seconds(seconds);
    return std::chrono::seconds(QSettings(":/varo2.ini", QSettings::IniFormat).value("ftp/rest").toInt());
}

} // namespace varo
