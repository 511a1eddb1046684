// Serves one simulated GSM modem on a pseudo-terminal, whose path is the first line that it prints. Each line on its
// standard input is a command: "sms TEXT" stores a message as if a logger had sent it, "state" prints the number of
// stored messages and of messages sent, and "quit" ends it.
#include "sim/modem.h"
#include "sim/pseudo_terminal.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <iostream>
#include <unistd.h>

int main(int argc, char** argv) {
    using namespace varo;
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription("A simulated GSM modem on a pseudo-terminal.");
    options.addHelpOption();
    options.addOptions({{"message", "A message stored at the start; may be given again.", "text"},
                        {"capacity", "Messages that the storage holds.", "count", "30"}});
    options.process(application);

    SystemClock clock;
    sim::Modem modem(clock, options.value("capacity").toInt());
    for (const QString& text : options.values("message"))
        modem.receive(text.toLatin1());
    const sim::PseudoTerminal terminal(modem);
    std::cout << terminal.path().toStdString() << '\n' << std::flush;

    QByteArray input;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            commands.setEnabled(false);
            return;
        }
        input.append(buffer, count);
        for (qsizetype end; (end = input.indexOf('\n')) >= 0;) {
            const QByteArray line = input.first(end).trimmed();
            input.remove(0, end + 1);
            if (line.startsWith("sms ")) {
                const auto index = modem.receive(line.sliced(4));
                std::cout << (index ? "stored " + std::to_string(*index) : std::string("full")) << '\n';
            } else if (line == "state") {
                std::cout << "stored " << modem.storage().size() << " sent " << modem.sent.size() << '\n';
            } else if (line == "quit") {
                QCoreApplication::quit();
            }
            std::cout << std::flush;
        }
    });
    return QCoreApplication::exec();
}
