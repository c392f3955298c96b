// Asking the application for its help window or for the end, from any view.
#pragma once

namespace orv {

// Opens help at the focused view's context; ignored while help is open.
void RequestHelp();

// Alt-X in a box or the help window: the exit question, as on the desktop,
// over what is open; Yes saves what the configuration holds and ends every
// dialog with the editor.
void RequestExit();

}  // namespace orv
