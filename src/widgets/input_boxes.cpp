/*
 * Checks what is typed into one-line boxes and converts it. Date-times rely on an input mask and
 * on parsing with the current DateStyle, numbers on a pattern built from a NumberFormat, and
 * logger texts on a test function that accepts or refuses a whole text. NumberBox also remembers
 * the exact number it was given, because its text is rounded.
 */
#include "widgets/input_boxes.h"

#include "codec/logger_text.h"
#include "codec/number_text.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include <algorithm>

namespace varo {
namespace {

/// The frame, the margins and the cursor.
constexpr int box_padding = 16;

// With 3 integer digits, 1 decimal and a sign that takes a place, "-12.5" and "123.5" match but
// "-123" does not. Each count starts at 0, so an empty box or a lone minus matches too, and
// NumberBox::value() reads both as 0.
QRegularExpression number_pattern(NumberFormat format) {
    const QString digits = QString("[0-9]{0,%1}").arg(format.integer_digits);
    const QString whole = !format.may_be_negative ? digits
                          : !format.sign_takes_a_place
                              ? "-?" + digits
                              : QString("(-[0-9]{0,%1}|%2)").arg(std::max(format.integer_digits - 1, 0)).arg(digits);
    return QRegularExpression(whole + (format.decimals > 0 ? QString("(\\.[0-9]{0,%1})?").arg(format.decimals) : ""));
}

class FittingValidator : public QValidator {
public:
    FittingValidator(std::function<bool(const QString&)> fits, QObject* parent)
        : QValidator(parent), fits_(std::move(fits)) {}

    // There is no Intermediate state, so the line edit undoes a change that does not fit and emits
    // inputRejected.
    State validate(QString& text, int&) const override { return fits_(text) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> fits_;
};

} // namespace

DateTimeBox::DateTimeBox(DateStyle dates, const QString& object_name) {
    setObjectName(object_name);
    setMinimumWidth(fontMetrics().horizontalAdvance("MM/DD/YYYY hh:mm:ss AM") + box_padding);
    set_date_style(dates);
}

std::optional<LoggerTime> DateTimeBox::value() const {
    if (!hasAcceptableInput())
        return std::nullopt;
    return dates_.parse(text());
}

void DateTimeBox::set_value(LoggerTime time) {
    setText(dates_.date_time_text(time));
}

void DateTimeBox::set_date_style(DateStyle dates) {
    // Read before the style changes, because the text on show can only be parsed with the style
    // that wrote it.
    const std::optional<LoggerTime> shown = value();
    dates_ = dates;
    // Typing the digits alone gives a date and a time; on the 12-hour clock the half of the day follows them.
    setInputMask(dates.twelve_hour ? "99/99/9999 99:99:99 >AA" : "99/99/9999 99:99:99");
    setPlaceholderText(QString(dates.month_first ? "MM/DD" : "DD/MM") + "/YYYY hh:mm:ss" +
                       (dates.twelve_hour ? " AM" : ""));
    setToolTip(placeholderText());
    if (shown)
        set_value(*shown);
}

NumberBox::NumberBox(NumberFormat format, const QString& object_name)
    : validator_(new QRegularExpressionValidator(this)) {
    setObjectName(object_name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(validator_);
    // A change of the text makes the remembered number stale, whoever caused it.
    connect(this, &QLineEdit::textChanged, this, [this] { given_.reset(); });
    connect(this, &QLineEdit::textEdited, this, [this] {
        given_.reset();
        emit edited(value());
    });
    set_format(format);
}

double NumberBox::value() const {
    return given_ ? *given_ : text().toDouble();
}

// The pattern is widened for this one value if need be: with 3 integer digits and no decimals,
// 12345 gets a pattern of 5 digits. -1234 has 5 places, of which 4 count as digits unless the sign
// takes a place. The pattern is set before the text, so that the text fits it.
void NumberBox::set_value(double value) {
    const QString shown = fixed_text(value, format_.decimals);
    const bool negative = shown.startsWith('-');
    const int places = int(shown.section('.', 0, 0).size());
    const int digits = places - (negative && !format_.sign_takes_a_place ? 1 : 0);
    validator_->setRegularExpression(number_pattern({std::max(format_.integer_digits, digits), format_.decimals,
                                                     format_.may_be_negative || negative, format_.sign_takes_a_place}));
    setText(shown);
    // Must follow setText(), whose textChanged signal clears the remembered number.
    given_ = value;
}

void NumberBox::set_format(NumberFormat format) {
    format_ = format;
    const QString widest = "-." + QString(format.integer_digits + format.decimals, '0');
    setMinimumWidth(fontMetrics().horizontalAdvance(widest) + box_padding);
    // Shows the number again in the new format; one that was not edited is rounded afresh from its
    // exact value.
    set_value(value());
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
    // Dropping the comma of a user who writes "1,5" would make fifteen of it.
    if (!isReadOnly() && event->text() == locale().decimalPoint())
        insert(".");
    else
        QLineEdit::keyPressEvent(event);
}

void take_only_what_fits(QLineEdit& box, std::function<bool(const QString&)> fits, const QString& why) {
    // A length limit of the box itself would cut a pasted text to fit, without a word.
    box.setValidator(new FittingValidator(std::move(fits), &box));
    QObject::connect(&box, &QLineEdit::inputRejected, &box,
                     [&box, why] { QToolTip::showText(box.mapToGlobal(QPoint(0, box.height())), why, &box); });
}

LoggerTextBox::LoggerTextBox(int max_length, const QString& object_name, EchoMode echo) {
    setObjectName(object_name);
    setEchoMode(echo);
    take_only_what_fits(
        *this,
        [max_length](const QString& text) {
            // A character that does not come back the same from the logger's bytes makes the texts
            // differ, and so is refused.
            return text.size() <= max_length && from_logger_bytes(to_logger_bytes(text)) == text;
        },
        QString("This box takes at most %1 characters, of those that the logger can show").arg(max_length));
}

} // namespace varo
