// The installation's settings in varo2.ini, which both programs read once, when they start.
#pragma once

#include <QDir>
#include <QMap>
#include <QString>

#include <chrono>

namespace varo {

class Settings {
public:
    /// Writes the delivered file into the working folder if it has none.
    explicit Settings(const QDir& working_folder);

    /// The value of "section/key"; the delivered one if the file lacks the key.
    QString value(const QString& key) const { return values_.value(key); }

    /// The device that a serial port number stands for.
    QString serial_device(int port_number) const;
    /// Cables that are reached through the system's serial driver: description and device.
    QMap<QString, QString> usb_devices() const;
    int ftp_port() const;
    /// How long an FTP file must keep its size and time before the tray program deletes it; 0 for a site that shows
    /// an upload only once it is whole. A value that is no count of seconds takes the delivered one.
    std::chrono::seconds ftp_rest() const;
    /// What the user is to be told of an FTP port or rest that could not be taken, and what is used in its place;
    /// empty when both were taken.
    QString ftp_notice() const;

private:
    void read(const QString& path);

    QMap<QString, QString> values_;
};

} // namespace varo
