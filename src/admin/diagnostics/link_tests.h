// Two small windows of the diagnostics: a repeated HELLO that shows whether a type 1 logger answers, and the bytes of
// the last download.
#pragma once

#include "link/link.h"

#include <QWidget>

class QPlainTextEdit;
class QSpinBox;

namespace varo {

/// The bytes as decimal numbers, each followed by a comma, with a new paragraph at each sample record marker and two
/// blanks after every tenth byte.
QString packet_text(QByteArrayView bytes);

/// `usb_test`: sends HELLO at each tick; green while a type 1 logger answers, red otherwise.
class UsbTest : public QWidget {
    Q_OBJECT

public:
    UsbTest(ConnectedLogger& logger, Commands& commands, Clock& clock, Prompter& prompter);

    void tick();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ConnectedLogger& logger_;
    Commands& commands_;
    Clock& clock_;
    Prompter& prompter_;
    Timer timer_;
    QSpinBox* seconds_;
};

/// `disp_dl_string`: shows the last download's bytes anew each time it becomes active.
class PacketView : public QWidget {
    Q_OBJECT

public:
    explicit PacketView(const Download& download);

protected:
    bool event(QEvent* event) override;

private:
    const Download& download_;
    QPlainTextEdit* text_;
};

} // namespace varo
