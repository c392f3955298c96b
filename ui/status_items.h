// The status line's keys and hint, chosen by the focused view's help
// context.
//
//   contexts 0 - 7999      " Alt-X Exit │ ORV 0.24 "
//   contexts 8000 - 65535  " F10 Ok  F1 Help │ ORV 0.24 "
//
// Context 65535 has no hint. The desktop thus offers Alt-X, and every
// configuration dialog F10 and F1 instead; a key of the line is turned into
// its command before the focused view sees it. Alt-X asks to leave from the
// desktop and from a box or the help window alike (those that stand over a
// dialog end first, as Esc ends them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class StatusKey { kAltX, kF10, kF1 };

struct StatusItem {
  std::string_view text;  // "~Alt-X~ Exit": the part between tildes is highlighted
  StatusKey key;
  uint16_t command;
};

inline constexpr std::string_view kStatusHint = ORV_VERSION_LINE " ";

std::vector<StatusItem> StatusItemsFor(uint16_t helpContext);
std::string_view StatusHintFor(uint16_t helpContext);

// The command the key stands for in this context, if the line offers it.
std::optional<uint16_t> StatusCommand(uint16_t helpContext, StatusKey key);

// Where things stand on a status line of the given width.
struct StatusCell {
  std::size_t begin = 0;                             // first column of the item, its leading blank
  std::size_t end = 0;                               // one past its trailing blank
  std::size_t highlightBegin = 0, highlightEnd = 0;  // the text between tildes
  uint16_t command = 0;
};
struct StatusLayout {
  std::string text;  // the whole line, `width` characters (code page 437)
  std::vector<StatusCell> items;
};
StatusLayout LayoutStatusLine(uint16_t helpContext, std::size_t width);

}  // namespace orv
