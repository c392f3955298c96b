// The numeric value of a text field, as numeric_value.h has it.
#include "app/numeric_value.h"

#include <cstddef>

namespace orv {

uint32_t NumericValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;  // empty or blanks only
  // Unsigned arithmetic wraps, so an overlong number keeps its low bits, the
  // same bits a 64-bit accumulator would hold; the caller keeps what fits.
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    // A sign, a trailing blank or any other character: not a number.
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return static_cast<uint32_t>(value);
}

}  // namespace orv
