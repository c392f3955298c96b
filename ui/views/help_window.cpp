#include "ui/views/help_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/screen_glyph.h"
#include "ui/views/screen_text.h"

namespace orv {

namespace {

constexpr ViewRect kWindow{0, 0, 50, 18};
// The text starts one cell in from the frame; its width leaves room for
// that cell and the scroll bar on the right frame.
static_assert(kWindow.bx - kWindow.ax - 4 == kHelpTextWidth);

// The mark of the chosen link, in the cells its line leaves for it.
constexpr wchar_t kLinkMark = L'\u25BA';

struct Shown {
  uint16_t context;
  std::string part;
};

class HelpView : public finalcut::FTextView {
 public:
  HelpView(CenteredDialog* owner, const HelpFile& file) : finalcut::FTextView(owner), file_(file) {
    // Below the window's title line, across its whole width: the text view
    // then uses the window's frame as its border and puts its scroll bar
    // on the right frame. Its text starts in the window's third row.
    ignorePadding();
    setGeometry(finalcut::FPoint{1, 2},
                finalcut::FSize{static_cast<std::size_t>(kWindow.Width()),
                                static_cast<std::size_t>(kWindow.Height() - 1)});
  }

  void Show(uint16_t context, const std::string& part) {
    shown_ = {context, part};
    const HelpTopic* topic = file_.Find(context, part);
    page_ = {};
    std::vector<std::string> lines;
    if (!topic) {
      lines = {std::string(kNoHelpText)};
    } else {
      page_ = LayoutHelpPage(*topic, kHelpTextWidth);
      lines = {topic->title, ""};
      for (HelpLink& link : page_.links) link.line += 2;
      lines.insert(lines.end(), page_.lines.begin(), page_.lines.end());
    }
    finalcut::FString text;
    for (const std::string& line : lines) text += ScreenText(" " + line) + L"\n";
    setText(PlainForScreen(text));
    // No link is chosen until Tab or Shift-Tab chooses one.
    chosen_ = -1;
    scrollToBegin();
    redraw();
  }

  void onKeyPress(finalcut::FKeyEvent* event) override {
    using finalcut::FKey;
    const FKey key = event->key();
    if (key == FKey::Tab || key == FKey::Back_tab) {
      Choose(key == FKey::Tab ? 1 : -1);
    } else if ((key == FKey::Return || key == FKey::Enter) && chosen_ >= 0) {
      const HelpLink link = page_.links[static_cast<std::size_t>(chosen_)];
      history_.push_back(shown_);
      Show(link.context, link.name);
    } else if ((key == FKey::Backspace || key == FKey::Erase) && !history_.empty()) {
      const Shown back = history_.back();
      history_.pop_back();
      Show(back.context, back.part);
    } else {
      finalcut::FTextView::onKeyPress(event);
      return;
    }
    event->accept();
  }

 private:
  void MarkChosen(bool on) {
    if (chosen_ < 0) return;
    const auto line = static_cast<int>(page_.links[static_cast<std::size_t>(chosen_)].line);
    finalcut::FString text = getLines()[static_cast<std::size_t>(line)];
    if (text.getLength() > kHelpLinkIndent) text[1] = on ? kLinkMark : L' ';
    replaceRange(text, line, line);
  }

  void Choose(int step) {
    if (page_.links.empty()) return;
    MarkChosen(false);
    const int count = static_cast<int>(page_.links.size());
    chosen_ = chosen_ < 0 ? (step > 0 ? 0 : count - 1) : (chosen_ + step + count) % count;
    MarkChosen(true);
    // The chosen link comes into view.
    const int line = static_cast<int>(page_.links[static_cast<std::size_t>(chosen_)].line);
    const int rows = static_cast<int>(getHeight()) - 2;  // inside the frame
    scrollToY(std::max(line - rows + 1, 0));
    redraw();
  }

  const HelpFile& file_;
  HelpPage page_;
  int chosen_ = -1;
  Shown shown_{0, {}};
  std::vector<Shown> history_;
};

}  // namespace

void RunHelpWindow(const HelpFile& file, uint16_t context, const std::string& part) {
  CenteredDialog window(TheDesktop(), kWindow, "Help");
  HelpView view(&window, file);
  view.Show(context, part);
  view.setFocus();
  window.Run();
}

}  // namespace orv
