// Giving an input line the path test: its questions in the confirmation
// box, a failed creation in the error box.
#pragma once

#include "ui/views/input_line.h"

namespace orv {

// opensOnHost: the path is one ORV opens itself, so it may be a host path.
void AttachPathValidator(InputLine& line, bool wholeIsDirectory, bool opensOnHost = false);

}  // namespace orv
