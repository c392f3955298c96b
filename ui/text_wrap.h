// How a static text fills its rectangle: each line of the text ('\n' ends
// one) is broken at blanks into rows of at most the width, a word longer
// than the width is cut; a line that starts with byte 3 is centred, with
// every row it is broken into.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct TextRow {
  std::string text;
  std::size_t indent = 0;  // blanks before it, for a centred row
};

std::vector<TextRow> WrapText(std::string_view text, std::size_t width);

}  // namespace orv
