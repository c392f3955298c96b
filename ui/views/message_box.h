// The message box: a 40 by 9 dialog with a text and up to four buttons,
// centred on the desktop. A text that starts with byte 3 is centred.
#pragma once

#include <cstdint>
#include <string_view>

namespace orv {

enum MessageBoxOptions : unsigned {
  // The kind gives the title.
  kMessageWarning = 0,
  kMessageError = 1,
  kMessageInformation = 2,
  kMessageConfirmation = 3,
  // The buttons, in this order.
  kYesButton = 0x0100,
  kNoButton = 0x0200,
  kOKButton = 0x0400,
  kCancelButton = 0x0800,
};

// Runs the box; returns the command of the button pressed, or cmCancel for
// Esc.
uint16_t MessageBox(std::string_view text, unsigned options);

}  // namespace orv
