// The range check of a numeric input line: the text must start with a
// whole number (an optional plus sign, then digits, as a C reader takes it)
// that lies within the bounds. An empty text holds no number and fails.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

bool InRange(std::string_view text, int64_t min, int64_t max);

// What the user is told when the check fails.
std::string RangeMessage(int64_t min, int64_t max);

}  // namespace orv
