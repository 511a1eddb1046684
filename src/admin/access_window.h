// "Select Access Level": stepping down, logging in to a level, and changing a level's user name and password.
#pragma once

#include "records/options.h"

#include <QWidget>

class QLineEdit;

namespace varo {

class Lbutt;
class OptionGroup;

/// The role of a level, as in "Operator".
QString role_name(AccessLevel level);

class AccessWindow : public QWidget {
    Q_OBJECT

public:
    AccessWindow(Access& access, OptionsTable& options, Prompter& prompter);

    void activate_level();
    void change_login();

protected:
    bool event(QEvent* event) override;

private:
    AccessLevel chosen() const;
    bool is_filled(const QString& outcome, const QString& title);

    Access& access_;
    OptionsTable& options_;
    Prompter& prompter_;
    OptionGroup* levels_;
    QLineEdit* name_;
    QLineEdit* password_;
    Lbutt* change_;
};

} // namespace varo
