/*
 * Switches on two diagnostic shortcuts when developer_keys_wanted() accepts the working folder,
 * and composes the text that one of them tells. The text is made afresh at each press, so it gives
 * the state at that moment.
 */
#include "mainwin/developer_keys.h"

#include "platform/debugger.h"
#include "platform/prompter.h"
#include "startup/startup.h"

#include <QCoreApplication>
#include <QShortcut>
#include <QStorageInfo>
#include <QSysInfo>
#include <QWidget>

namespace varo {

QString runtime_state(const QDir& folder) {
    // The folder decides which disk is measured. The division drops the fraction, so 1,600,000
    // bytes show as 1 MB.
    const QStorageInfo disk(folder);
    return QStringList{
        QString("Program: %1 %2").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()),
        QString("Process: %1").arg(QCoreApplication::applicationPid()),
        QString("Qt: %1").arg(qVersion()),
        QString("System: %1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()),
        QString("Working folder: %1").arg(folder.absolutePath()),
        QString("Free on its disk: %1 MB").arg(disk.bytesAvailable() / (1024 * 1024)),
        QString("Debugger attached: %1").arg(is_debugger_attached() ? "Yes" : "No"),
    }
        .join('\n');
}

bool bind_developer_keys(QWidget& window, const QDir& folder, Prompter& prompter) {
    if (!developer_keys_wanted(folder))
        return false;
    // The window owns both shortcuts, so they end with it. Application context lets them fire from
    // the program's other windows too.
    auto* trace = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &window);
    trace->setContext(Qt::ApplicationShortcut);
    QObject::connect(trace, &QShortcut::activated, [] { activate_debugger(); });
    auto* state = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_S), &window);
    state->setContext(Qt::ApplicationShortcut);
    // The folder is copied into the handler, but the prompter is held by reference and must
    // outlive the window.
    QObject::connect(state, &QShortcut::activated, [&prompter, folder] {
        prompter.tell({runtime_state(folder), "Run-time State", Icon::information});
    });
    return true;
}

} // namespace varo
