// The technician code dialog, asked before the older calibration screens. The code is a setting, kept as a salted
// hash.
#pragma once

#include <QDialog>

class QLineEdit;

namespace varo {
class Settings;
}

namespace varo::older {

/// The key of the technician code's hash in varo2.ini.
constexpr const char* technician_code_key = "older/techcode";

class TechOk : public QDialog {
    Q_OBJECT

public:
    explicit TechOk(const QString& code_hash, QWidget* parent = nullptr);

    /// True when the trimmed text matched the code as a whole.
    bool ret_tech_ok() const { return ret_tech_ok_; }

    /// Escape does not close it: "Enter" is the only way out.
    void reject() override {}

private:
    void enter();

    QString code_hash_;
    QLineEdit* code_;
    bool ret_tech_ok_ = false;
};

/// Runs the dialog modally in front of `owner`; whether the code was given.
bool ask_technician_code(const Settings& settings, QWidget* owner);

} // namespace varo::older
