#include "ui/views/static_text.h"

#include <algorithm>

#include "ui/views/centered_dialog.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

StaticText::StaticText(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
                       bool framed)
    : finalcut::FWidget(owner), text_(text), framed_(framed) {
  unsetFocusable();
  // It lies under the controls inserted later and must never take their
  // mouse clicks.
  setDisable();
  Place(*this, framed ? ViewRect{rect.ax - 1, rect.ay - 1, rect.bx + 1, rect.by + 1} : rect);
}

void StaticText::draw() {
  UsePaint(*this, Paint::kDialog);
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const int inset = framed_ ? 1 : 0;
  for (int y = 1; y <= h; ++y) {
    print() << finalcut::FPoint{1, y} << finalcut::FString(std::size_t(w), L' ');
  }
  if (framed_) {
    print() << finalcut::FPoint{1, 1} << L'\u250C'
            << finalcut::FString(std::size_t(w - 2), L'\u2500') << L'\u2510';
    for (int y = 2; y < h; ++y) {
      print() << finalcut::FPoint{1, y} << L'\u2502' << finalcut::FPoint{w, y} << L'\u2502';
    }
    print() << finalcut::FPoint{1, h} << L'\u2514'
            << finalcut::FString(std::size_t(w - 2), L'\u2500') << L'\u2518';
  }
  // One row per line of the text, cut at the width.
  const int width = w - 2 * inset;
  int row = 1 + inset;
  std::size_t start = 0;
  while (start <= text_.size() && row <= h - inset && !text_.empty()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + start, end - start);
    int x = 0;
    if (!line.empty() && line.front() == '\x03') {
      line.remove_prefix(1);
      x = std::max(0, (width - static_cast<int>(line.size())) / 2);
    }
    const finalcut::FString shown = ScreenText(line).left(std::size_t(std::max(width - x, 0)));
    print() << finalcut::FPoint{1 + inset + x, row} << shown;
    ++row;
    start = end + 1;
  }
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
