/*
 * Sizes the About box from the hint's length and runs it modally, returning once it is closed.
 */
#include "ui/views/about_box.h"

#include <string>

#include "ui/commands.h"
#include "ui/status_items.h"
#include "ui/view_rect.h"
#include "ui/views/button.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/desktop.h"
#include "ui/views/static_text.h"

namespace orv {

void ShowAboutBox() {
  const AboutBoxLayout layout = AboutBoxFor(kStatusHint.size());
  CenteredDialog box(TheDesktop(), layout.box, "About");
  box.SetHelpContext(hcMain);
  // The leading byte 3 asks for centring and is not counted in the layout's length.
  StaticText text(&box, layout.text, "\x03" + std::string(kStatusHint));
  Button ok(&box, layout.button, "O~K~", cmOK, Button::kDefault);
  box.Run();
}

}  // namespace orv
