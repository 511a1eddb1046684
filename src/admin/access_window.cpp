/*
 * Builds a window in which the user picks a level and types a user name and password, which two
 * buttons then use in different ways. `activate_level` compares them with the stored login of the
 * level and, on success, stores the level and makes it current. `change_login` checks the current
 * level instead and, after a question, stores the typed pair as the level's new login. Both refuse
 * blank boxes through `is_filled`, except that a step down needs neither box.
 */
#include "admin/access_window.h"

#include "platform/passwords.h"
#include "platform/prompter.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/option_group.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>

namespace varo {
namespace {

constexpr const char* activate_title = "Change Access level";
constexpr const char* change_title = "Change Username and Password";

// Plural only for the operator, to suit the question in `change_login`; the other levels use their
// role name.
QString level_word(AccessLevel level) {
    return level == AccessLevel::operator_ ? "Operators" : role_name(level);
}

} // namespace

QString role_name(AccessLevel level) {
    switch (level) {
    case AccessLevel::user:
        return "User";
    case AccessLevel::owner:
        return "Owner";
    case AccessLevel::operator_:
        return "Operator";
    case AccessLevel::technician:
        return "Technician";
    case AccessLevel::manufacturer:
        return "Manufacturer";
    }
    return {};
}

AccessWindow::AccessWindow(Access& access, OptionsTable& options, Prompter& prompter)
    : access_(access), options_(options), prompter_(prompter),
      levels_(new OptionGroup("Access Level", {"Owner", "Operator", "Technician", "Manufacturer"}, "Optiongroup1")),
      name_(new LoggerTextBox(Login::name_width, "Text1")), password_(new QLineEdit),
      change_(make_button(
          "Change", "Command2", [this] { change_login(); }, "key")) {
    setObjectName("access");
    setWindowTitle("Select Access Level");
    password_->setObjectName("Text2");
    password_->setEchoMode(QLineEdit::Password);
    change_->hide();
    auto* form = new QFormLayout;
    add_row(form, "User Name", name_);
    add_row(form, "Password", password_);
    auto* buttons = new QHBoxLayout;
    Lbutt* activate = make_button(
        "Activate", "Command1", [this] { activate_level(); }, "key");
    activate->setDefault(true);
    buttons->addWidget(activate);
    buttons->addWidget(change_);
    buttons->addStretch();
    buttons->addWidget(make_button(
        "Close", "Command3", [this] { close(); }, "exit"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(levels_);
    column->addLayout(form);
    column->addSpacing(8);
    column->addLayout(buttons);
    // The title bar holds the title beside the window's buttons, and a window as narrow as its boxes cuts it.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + 12 * fontMetrics().averageCharWidth() + 120);
}

bool AccessWindow::event(QEvent* event) {
    // The level may have changed since the window was last active, so it is read again here.
    // Nothing hides the button afterwards, which is why `change_login` tests the level itself.
    if (event->type() == QEvent::WindowActivate &&
        (access_.level() == AccessLevel::operator_ || access_.level() == AccessLevel::technician))
        change_->show();
    return QWidget::event(event);
}

AccessLevel AccessWindow::chosen() const {
    // The number of the option is cast to a level, so the options in the constructor have to keep
    // the order of the levels above User.
    return static_cast<AccessLevel>(levels_->value() + 1);
}

bool AccessWindow::is_filled(const QString& outcome, const QString& title) {
    for (const auto& [box, what] : {std::pair{name_, "Username"}, {password_, "Password"}})
        if (box->text().trimmed().isEmpty()) {
            prompter_.tell({QString(what) + " Blank?\n\n" + outcome, title, Icon::stop});
            return false;
        }
    return true;
}

void AccessWindow::activate_level() {
    const AccessLevel level = chosen();
    const AccessLevel current = access_.level();
    // Stepping down to a level above the user's needs no password.
    const bool steps_down = level < current && level != AccessLevel::manufacturer && current >= AccessLevel::operator_;
    if (!steps_down) {
        if (!is_filled("Access level NOT set", activate_title))
            return;
        const Login& login = options_.get().login(level);
        // The name is compared without regard to case or outer spaces, and one message covers a
        // wrong name and a wrong password.
        if (name_->text().trimmed().toUpper() != login.name.trimmed().toUpper() ||
            !password_matches(password_->text(), login.password_hash))
            return prompter_.tell({"Username or Password Error\n\nAccess level NOT set", activate_title, Icon::stop});
    }
    // Owner is stored as 1 and each other level under its own number; `set_level` below still gets
    // the chosen level.
    const int stored = level == AccessLevel::owner ? 1 : static_cast<int>(level);
    // Storing comes first, so that a failed update leaves the running level as it was and
    // announces nothing.
    if (!options_.update([&](Options& options) { options.accesslev = stored; }))
        return;
    access_.set_level(level);
    prompter_.tell({"Access level changed to " + role_name(level), activate_title, Icon::information});
}

void AccessWindow::change_login() {
    if (!is_filled("Username and Password not changed", change_title))
        return;
    const AccessLevel level = chosen();
    const AccessLevel current = access_.level();
    // The owner's login can be changed whatever the current level, the operator's and the
    // technician's from their own level up, and the manufacturer's only at that level. Otherwise
    // the method returns without a message.
    const bool allowed = level == AccessLevel::owner ||
                         (level == AccessLevel::operator_ && current > AccessLevel::owner) ||
                         (level == AccessLevel::technician && current > AccessLevel::operator_) ||
                         (level == AccessLevel::manufacturer && current == AccessLevel::manufacturer);
    if (!allowed)
        return;
    const QString name = name_->text().trimmed().toUpper();
    const QString password = password_->text().trimmed();
    const QString question = "Confirming that you want to change the " + level_word(level) + " Username to " + name +
                             "\nand the Password to " + QString(password.size(), '*');
    if (!prompter_.ask({question, change_title, Icon::question, {}, Buttons::yes_no}))
        return;
    // Of the password only the hash is kept, and `activate_level` checks against it.
    options_.update([&](Options& options) { options.login(level) = {name, hash_password(password)}; });
}

} // namespace varo
