// The older program-wide error handler: it sorts a failure into a category, tells the user in words that fit it, lets
// the user record it in the error log `varoerrorlog`, and goes on or closes the program through varo_shutdown().
#pragma once

#include "platform/dbf/layout.h"

#include <QDir>
#include <QStringList>

#include <functional>

namespace varo {
class Clock;
class Prompter;
} // namespace varo

namespace varo::older {

/// The category of an error number: "memory", "file", ... and "code" for any number not listed.
QString errortype(int error_number);

/// What failed, as the running program knows it.
struct Failure {
    int number = 0;
    QString message;
    /// The source text of the failing statement.
    QString codeline;
    /// The running program, then those that called it, outward.
    QStringList call_chain;
};

/// One row of `varoerrorlog`.
struct ErrorLogRow {
    LoggerTime datetime;
    QString ver;
    QString message;
    int number = 0;
    QString codeline;
    int linenum = 0;
    QString procedure;
    QString alias;
    QString activeform;
    QString activectrl;
    QString diskspc;
    QString screen;
    QString os;
    QString rtvers1;
    QString rtvers2;
    QString rtvers3;
    QString smode;
    QString s1016;
    QString s1001;
    QString cpu;
    QString video;
    std::array<QString, 9> callchain;

    static void fields(dbf::Fields& row, ErrorLogRow& entry);
};

/// How the program runs, which decides what the boxes show and how it closes.
enum class Edition { built = 0, development = 2 };

/// What the handler needs of the program around it. An empty function is a member that the program lacks.
struct ErrorHandlerHost {
    QDir folder;
    Prompter& prompter;
    const Clock& clock;
    int edition = static_cast<int>(Edition::built);
    /// The active window and its active control, empty when there is none.
    std::function<QString()> active_form;
    std::function<QString()> active_control;
    /// Closes the window `varo_usb_control` when one exists.
    std::function<void()> close_usb_control;
    /// Closes every user window, in the development environment.
    std::function<void()> close_user_windows;
    /// Ends the program.
    std::function<void()> quit;
};

/// After the handler: go on with the statement after the failing one, give up every routine under way and return to
/// the event loop, or the program has been ended.
enum class Resumption { next_statement, event_loop, ended };

class VaroError {
public:
    explicit VaroError(ErrorHandlerHost host) : host_(std::move(host)) {}

    /// The handler, given the failing line's number and the alias of the table in use.
    Resumption varo_error(const Failure& failure, int errorlinenumber, const QString& erroralias);

    /// The closing routine: copies the older tables to ".last" files and ends the program.
    Resumption varo_shutdown();

    bool shutdownflag() const { return shutdownflag_; }

    /// The row that the error log would get now.
    ErrorLogRow log_row(const Failure& failure, int line, const QString& alias) const;

private:
    bool isfatal(const QString& type, const Failure& failure, int line, Resumption& result);
    bool istrivial(const QString& type, const Failure& failure);
    bool OKtoReport(const QString& type, const Failure& failure, int line);
    bool OKtoContinue();
    void adderrortolog(const Failure& failure, int line, const QString& alias);
    void copy_last_tables();

    ErrorHandlerHost host_;
    bool shutdownflag_ = false;
};

/// Which program-wide error handler is in force. The older editors put varo_error() there after working out a value.
class ErrorHandlerSlot {
public:
    void install(VaroError* handler) { handler_ = handler; }
    VaroError* installed() const { return handler_; }

private:
    VaroError* handler_ = nullptr;
};

} // namespace varo::older
