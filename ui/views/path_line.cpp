/*
 * Builds a path test from two callbacks, a Yes/No question box and an error box, and installs it
 * as an input line's validator.
 */
#include "ui/views/path_line.h"

#include <memory>

#include "ui/path_validator.h"
#include "ui/views/error_box.h"
#include "ui/views/message_box.h"

namespace orv {

void AttachPathValidator(InputLine& line, bool wholeIsDirectory, bool opensOnHost) {
  auto validator = std::make_shared<PathValidator>(
      wholeIsDirectory,
      [](const std::string& text) {
        // Byte 3 centres the text in the box.
        return MessageBox("\x03" + text, kMessageConfirmation | kYesButton | kNoButton);
      },
      [](const std::string& text) { ShowErrorBox(text); });
  if (opensOnHost) validator->TakeHostPaths();
  // The closure shares ownership of the validator, which therefore outlives this function as long
  // as a copy of the closure exists.
  line.SetValidator([validator](const std::string& text) { return validator->IsValid(text); });
}

}  // namespace orv
