// Giving an input line the path test: its questions in the confirmation
// box, a failed creation in the error box.
#pragma once

#include "ui/views/input_line.h"

namespace orv {

void AttachPathValidator(InputLine& line, bool wholeIsDirectory);

}  // namespace orv
