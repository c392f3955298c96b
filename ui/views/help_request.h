// Asking the application for its help window or for the end, from any view.
#pragma once

namespace orv {

// Opens help at the focused view's context; ignored while help is open.
void RequestHelp();

// Alt-X in a box or the help window: every dialog that runs ends as its Esc
// ends it (Area Configuration as its OK, so that what it shows is kept, and
// a parameter dialog stores what it shows, as on Esc), then the exit
// question is asked as on the desktop. A dialog that refuses to end (a
// value it does not take) stops the way out there.
void RequestExit();

}  // namespace orv
