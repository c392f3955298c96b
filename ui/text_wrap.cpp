/*
 * Cuts a text into lines at its newlines, then fills rows from the left until each line is used
 * up.
 */
#include "ui/text_wrap.h"

namespace orv {

std::vector<TextRow> WrapText(std::string_view text, std::size_t width) {
  std::vector<TextRow> rows;
  if (width == 0) return rows;
  std::size_t start = 0;
  // With <=, an empty text or one ending in a newline still yields a last, empty row.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    const bool centred = !line.empty() && line.front() == '\x03';
    if (centred) line.remove_prefix(1);
    do {
      std::size_t take = line.size();
      // One character beyond the width is searched too: "abc de" at width 3 finds the blank at 3
      // and keeps "abc" whole.
      if (take > width) {
        // Break at the last blank that lets the row fit, else cut the word.
        const std::size_t blank = line.substr(0, width + 1).rfind(' ');
        take = blank != std::string_view::npos && blank > 0 ? blank : width;
      }
      TextRow row{std::string(line.substr(0, take)), 0};
      if (centred && row.text.size() < width) row.indent = (width - row.text.size()) / 2;
      rows.push_back(std::move(row));
      line.remove_prefix(take);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    } while (!line.empty());
    if (end == text.size()) break;
    start = end + 1;
  }
  return rows;
}

}  // namespace orv
