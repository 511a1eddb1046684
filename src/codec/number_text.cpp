/*
 * Formats numbers through fixed_text(), which drops the sign of a rounded zero before field_text()
 * pads the result or fills the field with stars.
 */
#include "codec/number_text.h"

#include <algorithm>

namespace varo {

QString fixed_text(double value, int decimals) {
    QString text = QString::number(value, 'f', std::clamp(decimals, 0, 255));
    const auto is_zero_part = [](QChar character) { return character == u'0' || character == u'.'; };
    // Rounding can leave a sign on nothing: -0.04 to one place gives "-0.0", which becomes "0.0".
    if (text.startsWith(u'-') && std::all_of(text.cbegin() + 1, text.cend(), is_zero_part))
        text.remove(0, 1);
    return text;
}

QString field_text(double value, int width, int decimals) {
    const QString text = fixed_text(value, decimals);
    return text.size() > width ? QString(width, u'*') : text.rightJustified(width);
}

QString num_to_str2(std::int64_t number) {
    return QString::number(number).rightJustified(2, u'0');
}

} // namespace varo
