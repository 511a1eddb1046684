// Runs the main program's import of the tray program's samples, with its unattended export, again and again on a
// working folder, as a process of its own, so that tests can run it beside the real tray program and end it at any
// moment.
#include "admin/import/jex_import.h"
#include "reports/exports.h"
#include "startup/tables.h"
#include "support/fake_prompter.h"

#include <QCoreApplication>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    using namespace varo;
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: varo_import_driver FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    SystemClock clock;
    StatusLine status;
    FakePrompter prompter;
    Tables tables(folder, clock, status, prompter);
    JexImport import({folder, tables.record_sets, tables.datasets, tables.view, status, clock, {}, {}, {}});
    QObject::connect(&import, &JexImport::auto_export, [&] {
        if (!auto_export(tables, status, clock))
            import.export_failed(status.caption());
    });
    QTimer again;
    QObject::connect(&again, &QTimer::timeout, [&] { import.varo2_update_from_jex(); });
    again.start(50);
    return QCoreApplication::exec();
}
