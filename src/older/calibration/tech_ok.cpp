/*
 * Asks for the technician code in a modal, frameless dialog and reports whether it matched. The
 * constructor takes the stored hash and wires the button to enter(), which checks the text once
 * and closes. The answer lies in a flag, not in the dialog's result code, so callers read the flag
 * after the modal run.
 */
#include "older/calibration/tech_ok.h"

#include "platform/passwords.h"
#include "platform/settings.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varo::older {

TechOk::TechOk(const QString& code_hash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), code_hash_(code_hash),
      code_(new QLineEdit) {
    setObjectName("tech_ok");
    setModal(true);
    code_->setObjectName("Text1");
    code_->setEchoMode(QLineEdit::Password);
    code_->setAccessibleName("Technician password");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 18);
    auto* first = plain_label("Enter Technician Password");
    auto* second = plain_label("For Access to Calibration Screens");
    for (QLabel* label : {first, second})
        label->setAlignment(Qt::AlignCenter);
    column->addWidget(first);
    column->addWidget(second);
    column->addWidget(code_);
    Lbutt* enter = make_button("Enter", "Command1", [this] { this->enter(); });
    enter->setDefault(true);
    column->addWidget(enter, 0, Qt::AlignHCenter);
}

void TechOk::enter() {
    const QString typed = code_->text().trimmed();
    // Empty or blank text fails before the hash is consulted. A wrong code also closes the dialog,
    // leaving the flag false.
    ret_tech_ok_ = !typed.isEmpty() && password_matches(typed, code_hash_);
    accept();
}

bool ask_technician_code(const Settings& settings, QWidget* owner) {
    TechOk dialog(settings.value(technician_code_key));
    run_modal(dialog, owner);
    return dialog.ret_tech_ok();
}

} // namespace varo::older
