#include "ui/views/help_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/list_navigation.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

namespace {

constexpr ViewRect kWindow{0, 0, 50, 18};
// The text with one cell of margin on each side, left of the scroll bar.
constexpr ViewRect kText{1, 1, 49, 17};
static_assert(kText.bx - kText.ax - 2 == kHelpTextWidth);
constexpr ViewRect kScrollBar{49, 1, 50, 17};

// The topic's lines, scrolled by the keys; the first line is the title.
class HelpViewer : public finalcut::FWidget {
 public:
  HelpViewer(CenteredDialog* owner, finalcut::FScrollbar* scrollBar, std::vector<std::string> lines)
      : finalcut::FWidget(owner), scrollBar_(scrollBar), lines_(std::move(lines)) {
    setFocusable();
    Place(*this, kText);
    scrollBar_->addCallback("change-value", [this] { ScrollTo(scrollBar_->getValue()); });
    Sync();
  }

 private:
  int Rows() const { return static_cast<int>(getHeight()); }
  int Last() const { return std::max(static_cast<int>(lines_.size()) - Rows(), 0); }

  void ScrollTo(int top) {
    top_ = std::clamp(top, 0, Last());
    Sync();
    redraw();
  }

  void Sync() {
    scrollBar_->setRange(0, Last());
    scrollBar_->setPageSize(Rows(), std::max(static_cast<int>(lines_.size()), 1));
    scrollBar_->setValue(top_);
    scrollBar_->calculateSliderValues();
  }

  void onKeyPress(finalcut::FKeyEvent* event) override {
    using finalcut::FKey;
    switch (event->key()) {
      case FKey::Up:
        ScrollTo(top_ - 1);
        break;
      case FKey::Down:
        ScrollTo(top_ + 1);
        break;
      case FKey::Page_up:
        ScrollTo(top_ - Rows());
        break;
      case FKey::Page_down:
        ScrollTo(top_ + Rows());
        break;
      case FKey::Home:
      case FKey::Ctrl_page_up:
        ScrollTo(0);
        break;
      case FKey::End:
      case FKey::Ctrl_page_down:
        ScrollTo(Last());
        break;
      default:
        return;
    }
    event->accept();
  }

  void onWheel(finalcut::FWheelEvent* event) override {
    ScrollTo(top_ + (event->getWheel() == finalcut::MouseWheel::Up ? -3 : 3));
  }

  void draw() override {
    const int w = static_cast<int>(getWidth());
    for (int row = 0; row < Rows(); ++row) {
      const std::size_t index = static_cast<std::size_t>(top_ + row);
      UsePaint(*this, index == 0 ? Paint::kLabelLit : Paint::kDialog);
      print() << finalcut::FPoint{1, row + 1} << finalcut::FString(std::size_t(w), L' ');
      if (index < lines_.size()) {
        print() << finalcut::FPoint{2, row + 1}
                << ScreenText(lines_[index]).left(std::size_t(std::max(w - 2, 0)));
      }
    }
    finalcut::FVTermAttribute::setNormal();
    scrollBar_->redraw();
  }

  finalcut::FScrollbar* scrollBar_;
  std::vector<std::string> lines_;
  int top_ = 0;
};

std::vector<std::string> TopicLines(const HelpFile& file, uint16_t context) {
  const std::size_t width = kHelpTextWidth;
  const HelpTopic* topic = file.Find(context);
  if (!topic) return {std::string(kNoHelpText)};
  std::vector<std::string> lines = {topic->title, ""};
  for (std::string& line : LayoutHelpTopic(*topic, width)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

void RunHelpWindow(const HelpFile& file, uint16_t context) {
  CenteredDialog window(TheDesktop(), kWindow, "Help");
  finalcut::FScrollbar scrollBar(finalcut::Orientation::Vertical, &window);
  PlaceScrollBar(scrollBar, kScrollBar);
  HelpViewer viewer(&window, &scrollBar, TopicLines(file, context));
  viewer.setFocus();
  window.Run();
}

}  // namespace orv
