/*
 * Builds one button per baud code; a click passes the code, not the rate, to
 * DlProcess::change_baud.
 */
#include "admin/logger_baud.h"

#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QLabel>

namespace varo {

LoggerBaud::LoggerBaud(DlProcess& process) {
    setObjectName("logger_baud");
    setWindowTitle("Change Logger Baud Rate");
    auto* column = new QVBoxLayout(this);
    for (const char* text : {"Change Logger Baud Rate to a New value",
                             "If the Change works the local Baud Rate will also be changed  automatically",
                             "If the Change does not work the local Baud Rate will NOT be changed"})
        column->addWidget(plain_label(text));
    column->addSpacing(8);
    auto* rates = new QHBoxLayout;
    // Codes start at 1, so code 3 gives a button that reads 9600 and calls change_baud(3). The
    // lambda copies code, which changes with each turn, but refers to process, which must
    // therefore outlive the window.
    for (int code = 1; code <= std::ssize(baud_rates); ++code)
        rates->addWidget(make_button(QString::number(baud_rate_of(code)), QString("Command%1").arg(code),
                                     [&process, code] { process.change_baud(code); }));
    column->addLayout(rates);
    close_on_focus_loss(*this);
}

} // namespace varo
