// "Change Logger Baud Rate": asks the connected logger to speak at another rate, and the computer follows it.
#pragma once

#include "link/conversations/dl_process.h"

#include <QWidget>

namespace varo {

class LoggerBaud : public QWidget {
    Q_OBJECT

public:
    explicit LoggerBaud(DlProcess& process);
};

} // namespace varo
