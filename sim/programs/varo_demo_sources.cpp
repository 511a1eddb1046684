// The sources that the tray program gathers from, for the demonstration: a simulated modem that holds a few SMS data
// messages, and a local FTP site with a few uploads, both of one logger trip. It points the working folder's settings
// and the tray program's tables at them, prints "ready" and serves them until it is ended. The site's files are kept in
// the working folder's ".ftp_site".
#include "platform/secrets.h"
#include "sim/ftp_site.h"
#include "sim/modem.h"
#include "sim/pseudo_terminal.h"
#include "tray/tables.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QSettings>

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    using namespace varo;
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("A modem and an FTP site with samples of one logger trip.");
    options.addHelpOption();
    options.addOptions({{"folder", "The working folder of both programs.", "path", "."},
                        {"serial", "The logger's serial number.", "serial", "1000001"},
                        {"trip", "The trip.", "trip", "1"},
                        {"first", "The number of the first sample.", "number", "1"},
                        {"start", "Logger time of the first sample, in seconds.", "seconds", "827000000"},
                        {"period", "Seconds between samples.", "seconds", "60"},
                        {"values", "Values in each sample.", "count", "4"}});
    options.process(application);
    const QDir folder(options.value("folder"));
    const QByteArray serial = options.value("serial").toLatin1();
    const int trip = options.value("trip").toInt();
    const std::uint32_t first = options.value("first").toUInt();
    std::uint32_t number = first;
    const std::int64_t start = options.value("start").toLongLong();
    const int period = options.value("period").toInt();
    const int values = options.value("values").toInt();
    const auto next_record = [&] {
        const std::int64_t time = start + std::int64_t{period} * (number - first);
        std::vector<double> readings;
        readings.reserve(static_cast<std::size_t>(std::max(0, values)));
        for (int value = 0; value < values; ++value)
            readings.push_back(2.0 + value + (number % 10) / 10.0);
        return sim::sample_record(number++, 1, time, readings);
    };

    SystemClock clock;
    sim::Modem modem(clock);
    for (int message = 0; message < 3; ++message)
        modem.receive(sim::data_message(serial, trip, next_record()));
    const sim::PseudoTerminal terminal(modem);

    // The site's files lie in the working folder, so that they go with it whatever ends this program.
    const QDir site(folder.filePath(".ftp_site"));
    if (!site.mkpath("."))
        return 1;
    for (int upload = 0; upload < 3; ++upload) {
        QFile file(site.filePath(QString("SN%1%2%3.qk1")
                                     .arg(QString::fromLatin1(serial))
                                     .arg(trip, 4, 10, QChar('0'))
                                     .arg(QChar('A' + upload))));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        for (int record = 0; record < 5; ++record)
            file.write(next_record());
    }
    QProcess ftp;
    sim::start_ftp_site(ftp, site.absolutePath(), "logger", "demo");
    if (!ftp.waitForStarted() || !ftp.waitForReadyRead(20000))
        return 1;
    const int port = ftp.readLine().trimmed().toInt();

    {
        QSettings settings(folder.filePath("varo2.ini"), QSettings::IniFormat);
        settings.setValue("usb/VKSGSMPC", terminal.path());
        settings.setValue("ftp/port", port);
    }
    TrayTables tables(folder);
    tables.set_options({1, true, true});
    const SecretBox secrets(SecretBox::default_key_path());
    tables.set_ftp_sites({{"127.0.0.1", "logger", secrets.seal("demo")}});

    std::cout << "ready" << std::endl;
    const int result = QCoreApplication::exec();
    ftp.kill();
    ftp.waitForFinished();
    return result;
}
