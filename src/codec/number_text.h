// Numbers as text. The decimal mark is always a point, whatever the desktop's language.
#pragma once

#include <QString>

#include <cstdint>

namespace varo {

/// Rounded to `decimals` places, halves away from zero, and never "-0".
QString fixed_text(double value, int decimals);

/// fixed_text(), right-aligned in `width` characters; all asterisks when it does not fit.
QString field_text(double value, int width, int decimals);

/// At least two digits.
QString num_to_str2(std::int64_t number);

} // namespace varo
