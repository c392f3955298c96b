/*
 * Strips the tildes from a text and records where the first pair stood; HotKey then reads that
 * range.
 */
#include "ui/tilde_text.h"

namespace orv {

char TildeText::HotKey() const {
  if (hotBegin >= hotEnd) return 0;
  const char c = plain[hotBegin];
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

TildeText ParseTildeText(std::string_view text) {
  TildeText out;
  bool inside = false;
  bool seen = false;
  for (char c : text) {
    if (c != '~') {
      out.plain += c;
      continue;
    }
    if (!inside && !seen) out.hotBegin = out.plain.size();
    if (inside && !seen) {
      out.hotEnd = out.plain.size();
      seen = true;
    }
    inside = !inside;
  }
  // A tilde that is not closed highlights to the end: "E~xit" gives 1 to 4.
  if (inside && !seen) out.hotEnd = out.plain.size();
  return out;
}

}  // namespace orv
