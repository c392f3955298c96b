#include "ui/views/error_box.h"

#include <algorithm>

#include "ui/commands.h"
#include "ui/text_wrap.h"
#include "ui/view_rect.h"
#include "ui/views/button.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/static_text.h"

namespace orv {

namespace {

// The widest text that still leaves the box inside an 80-column screen.
constexpr std::size_t kWidestText = 74;

}  // namespace

void ShowErrorBox(std::string_view text) {
  // One row per line of the text, as wide as the longest; a line too long
  // for the screen (a host path) is broken into rows.
  std::size_t width = 0;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    width = std::max(width, end - start);
    start = end + 1;
  }
  width = std::min(width, kWidestText);
  const std::size_t rows = WrapText(text, width).size();
  const ErrorBoxLayout layout = ErrorBoxFor(width, rows);
  CenteredDialog box(TheDesktop(), layout.box, "ERROR");
  box.SetHelpContext(hcErrorBox);
  StaticText message(&box, layout.text, text);
  Button ok(&box, layout.button, "O~K~", cmOK, Button::kDefault);
  box.Run();  // however it ends, the editor goes on
}

}  // namespace orv
