/*
 * Reads a leading whole number by hand and compares it with inclusive bounds; text after the
 * digits is ignored, so "12x" counts as 12.
 */
#include "ui/range_check.h"

#include <cctype>

namespace orv {

bool InRange(std::string_view text, int64_t min, int64_t max) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t first = i;
  int64_t value = 0;
  // Far more digits than the bounds need only make the value larger.
  constexpr int64_t kCap = int64_t{1} << 40;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    // Stopping at the cap keeps the value below about 1.1e13, so long input cannot overflow
    // int64_t. Remaining digits are still consumed.
    if (value < kCap) value = value * 10 + (text[i] - '0');
    ++i;
  }
  // Rejects empty text, a lone sign and text that starts with a letter.
  if (i == first) return false;
  if (negative) value = -value;
  return value >= min && value <= max;
}

std::string RangeMessage(int64_t min, int64_t max) {
  return "Value not in the range " + std::to_string(min) + " to " + std::to_string(max);
}

}  // namespace orv
