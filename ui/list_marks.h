// The marks in the first characters of list lines.
//
// A list line starts with a mark: "■" (code page 437 byte 254) for a chosen
// line, the focused group or echo, or an "on" announce or SLIST entry; a
// blank otherwise. Echo lines carry a second mark between parentheses: "√"
// (byte 251) when the echo overrides its group for the dialog's target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

inline constexpr char kChosenMark = '\xFE';
inline constexpr char kOverrideMark = '\xFB';
// Position of the override mark in an echo line: "  (√) TAG".
inline constexpr std::size_t kOverrideMarkPos = 3;

// True when the line starts with "■".
bool HasChosenMark(std::string_view line);

// The line with its first character set to "■" or a blank (an empty line
// becomes the mark alone).
std::string WithChosenMark(std::string_view line, bool chosen);

// A toggle list's flip: "■" becomes a blank, anything else becomes "■".
std::string FlipChosenMark(std::string_view line);

// The echo line with "√" or a blank between its parentheses.
std::string WithOverrideMark(std::string_view line, bool overrides);

}  // namespace orv
