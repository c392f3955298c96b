#include "ui/status_items.h"

#include <algorithm>
#include <optional>

#include "ui/commands.h"
#include "ui/tilde_text.h"

namespace orv {

namespace {

constexpr uint16_t kDialogContexts = 8000;
constexpr uint16_t kNoHintContext = 65535;
// The separator before the hint: a vertical line and a blank.
constexpr std::string_view kHintSeparator = "\xB3 ";

}  // namespace

std::vector<StatusItem> StatusItemsFor(uint16_t helpContext) {
  if (helpContext < kDialogContexts) return {{"~Alt-X~ Exit", StatusKey::kAltX, cmExitEditor}};
  return {{"~F10~ Ok", StatusKey::kF10, cmOK}, {"~F1~ Help", StatusKey::kF1, cmHelp}};
}

std::string_view StatusHintFor(uint16_t helpContext) {
  return helpContext == kNoHintContext ? std::string_view() : kStatusHint;
}

std::optional<uint16_t> StatusCommand(uint16_t helpContext, StatusKey key) {
  for (const StatusItem& item : StatusItemsFor(helpContext)) {
    if (item.key == key) return item.command;
  }
  return std::nullopt;
}

StatusLayout LayoutStatusLine(uint16_t helpContext, std::size_t width) {
  StatusLayout layout;
  layout.text.assign(width, ' ');
  std::size_t x = 0;
  for (const StatusItem& item : StatusItemsFor(helpContext)) {
    const TildeText parsed = ParseTildeText(item.text);
    const std::string& plain = parsed.plain;
    const std::size_t length = plain.size();
    // An item that does not fit is left out; the next position still counts
    // it, so later items stay where they would be.
    if (x + length < width) {
      layout.text.replace(x + 1, length, plain);
      layout.items.push_back(
          {x, x + length + 2, x + 1 + parsed.hotBegin, x + 1 + parsed.hotEnd, item.command});
    }
    x += length + 2;
  }
  const std::string_view hint = StatusHintFor(helpContext);
  if (!hint.empty() && x + 2 < width) {
    layout.text.replace(x, kHintSeparator.size(), kHintSeparator);
    x += kHintSeparator.size();
    layout.text.replace(x, std::min(hint.size(), width - x), hint.substr(0, width - x));
  }
  return layout;
}

}  // namespace orv
