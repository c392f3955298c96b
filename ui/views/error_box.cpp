#include "ui/views/error_box.h"

#include "ui/commands.h"
#include "ui/view_rect.h"
#include "ui/views/button.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/static_text.h"

namespace orv {

void ShowErrorBox(std::string_view text) {
  const ErrorBoxLayout layout = ErrorBoxFor(text.size());
  CenteredDialog box(TheDesktop(), layout.box, "ERROR");
  box.SetHelpContext(hcErrorBox);
  StaticText message(&box, layout.text, text);
  Button ok(&box, layout.button, "O~K~", cmOK, Button::kDefault);
  box.Run();  // however it ends, the editor goes on
}

}  // namespace orv
