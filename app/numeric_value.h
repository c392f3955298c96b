// The numeric value of a text field: leading blanks are skipped and the rest
// must be a whole decimal number, else the value is 0. Callers keep the low
// bits that fit their field.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

uint32_t NumericValue(std::string_view text);

}  // namespace orv
