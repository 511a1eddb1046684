// One-line boxes for date-times, numbers and logger text.
#pragma once

#include "codec/logger_time.h"

#include <QLineEdit>

#include <functional>
#include <optional>

class QRegularExpressionValidator;

namespace varo {

class DateTimeBox : public QLineEdit {
    Q_OBJECT

public:
    explicit DateTimeBox(DateStyle dates, const QString& object_name = {});

    /// Nothing when the text is no real date and time.
    std::optional<LoggerTime> value() const;
    void set_value(LoggerTime time);
    /// The time shown stays the same time.
    void set_date_style(DateStyle dates);

private:
    DateStyle dates_;
};

struct NumberFormat {
    int integer_digits = 6;
    int decimals = 0;
    bool may_be_negative = false;
    /// The minus sign takes one of the places before the point, as in a field of fixed width.
    bool sign_takes_a_place = false;
};

/// Shows a number rounded, and gives it back whole unless the user has edited it. The decimal mark is a point.
class NumberBox : public QLineEdit {
    Q_OBJECT

public:
    explicit NumberBox(NumberFormat format, const QString& object_name = {});

    /// 0 for a box that the user has emptied.
    double value() const;
    /// A value that is too wide for the format is still shown whole.
    void set_value(double value);
    void set_format(NumberFormat format);

signals:
    /// At each change that the user makes.
    void edited(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberFormat format_;
    QRegularExpressionValidator* validator_;
    std::optional<double> given_;
};

/// Lets `box` take only a text for which `fits` holds. Typing stops at what does not fit, and a text pasted or dropped
/// that does not fit is refused whole rather than cut, so that no other value is stored than the one given; a tip
/// beside the box says why.
void take_only_what_fits(QLineEdit& box, std::function<bool(const QString&)> fits, const QString& why);

/// Takes only what a logger's text field of that length can hold.
class LoggerTextBox : public QLineEdit {
    Q_OBJECT

public:
    explicit LoggerTextBox(int max_length, const QString& object_name = {}, EchoMode echo = Normal);
};

} // namespace varo
