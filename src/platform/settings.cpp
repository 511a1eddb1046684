#include "platform/settings.h"

#include "platform/files.h"

#include <QSettings>

#include <optional>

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

namespace {

std::optional<int> port_in(const QString& text) {
    bool number = false;
    const int port = text.toInt(&number);
    if (number && port >= 1 && port <= 65535)
        return port;
    return std::nullopt;
}

int delivered_port() {
    return QSettings(":/varo2.ini", QSettings::IniFormat).value("ftp/port").toInt();
}

std::optional<std::chrono::seconds> seconds_in(const QString& text) {
    bool number = false;
    const int seconds = text.toInt(&number);
    if (number && seconds >= 0)
        return std::chrono::seconds(seconds);
    return std::nullopt;
}

std::chrono::seconds delivered_rest() {
    return std::chrono::seconds(QSettings(":/varo2.ini", QSettings::IniFormat).value("ftp/rest").toInt());
}

} // namespace

int Settings::ftp_port() const {
    return port_in(value("ftp/port")).value_or(delivered_port());
}

std::chrono::seconds Settings::ftp_rest() const {
    return seconds_in(value("ftp/rest")).value_or(delivered_rest());
}

QString Settings::ftp_notice() const {
    QStringList notices;
    if (!port_in(value("ftp/port")))
        notices.append(QString("varo2.ini: port=%1 under [ftp] is no port number from 1 to 65535.\nThe FTP sites are "
                               "reached on port %2.")
                           .arg(value("ftp/port"))
                           .arg(delivered_port()));
    // The longer, delivered rest is the safe one: a file that rests too short a time may be deleted while it arrives.
    if (!seconds_in(value("ftp/rest")))
        notices.append(QString("varo2.ini: rest=%1 under [ftp] is no whole number of seconds.\nAn FTP file is deleted "
                               "once it has rested for %2 seconds.")
                           .arg(value("ftp/rest"))
                           .arg(delivered_rest().count()));
    return notices.join("\n\n");
}

} // namespace varo
