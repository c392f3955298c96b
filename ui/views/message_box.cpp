/*
 * Builds a modal dialog from a bit mask, runs it and returns its result. The number of buttons
 * chosen selects the layout.
 */
#include "ui/views/message_box.h"

#include <memory>
#include <vector>

#include "ui/views/button.h"
#include "ui/views/desktop.h"
#include "ui/views/static_text.h"

namespace orv {

uint16_t MessageBox(std::string_view text, unsigned options) {
  static constexpr std::string_view kTitles[] = {"Warning", "Error", "Information", "Confirm"};
  struct ButtonKind {
    unsigned option;
    std::string_view title;
    uint16_t command;
  };
  static constexpr ButtonKind kButtons[] = {{kYesButton, "~Y~es", cmYes},
                                            {kNoButton, "~N~o", cmNo},
                                            {kOKButton, "O~K~", cmOK},
                                            {kCancelButton, "Cancel", cmCancel}};
  std::vector<const ButtonKind*> chosen;
  for (const ButtonKind& kind : kButtons) {
    if (options & kind.option) chosen.push_back(&kind);
  }
  const MessageBoxLayout layout = MessageBoxFor(static_cast<int>(chosen.size()));
  // The low two bits hold the kind and the buttons start at 0x0100, so the two never mix: 0x0303
  // gives 3, "Confirm", with Yes and No. The table's order, not the caller's, decides how the
  // buttons stand.
  CenteredDialog dialog(TheDesktop(), layout.box, kTitles[options & 3]);
  StaticText message(&dialog, layout.text, text);
  std::vector<std::unique_ptr<Button>> buttons;
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    buttons.push_back(
        std::make_unique<Button>(&dialog, layout.buttons[i], chosen[i]->title, chosen[i]->command));
  }
  // The first button has the focus, so Enter presses it.
  if (!buttons.empty()) buttons.front()->setFocus();
  return dialog.Run();
}

}  // namespace orv
