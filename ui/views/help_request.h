// Asking the application for its help window, from any view.
#pragma once

namespace orv {

// Opens help at the focused view's context; ignored while help is open.
void RequestHelp();

}  // namespace orv
