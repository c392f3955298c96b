// A count with its noun, singular for one: "1 record", "2 records".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// `many` defaults to `one` with an "s".
inline std::string Counted(uint64_t n, std::string_view one, std::string_view many = {}) {
  std::string text = std::to_string(n) + " ";
  if (n == 1) return text.append(one);
  if (many.empty()) return text.append(one).append("s");
  return text.append(many);
}

}  // namespace orv
