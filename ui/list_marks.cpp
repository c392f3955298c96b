/*
 * Reads and sets marks by overwriting single characters, so the rest of a line stays untouched.
 */
#include "ui/list_marks.h"

namespace orv {

bool HasChosenMark(std::string_view line) {
  return !line.empty() && line[0] == kChosenMark;
}

std::string WithChosenMark(std::string_view line, bool chosen) {
  std::string out(line);
  if (out.empty()) out.resize(1);
  out[0] = chosen ? kChosenMark : ' ';
  return out;
}

std::string FlipChosenMark(std::string_view line) {
  return WithChosenMark(line, !HasChosenMark(line));
}

std::string WithOverrideMark(std::string_view line, bool overrides) {
  std::string out(line);
  // A line of three characters or fewer has no such position and comes back unchanged.
  if (out.size() > kOverrideMarkPos) out[kOverrideMarkPos] = overrides ? kOverrideMark : ' ';
  return out;
}

}  // namespace orv
