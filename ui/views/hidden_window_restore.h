// A dialog that has ended is hidden at once, and what it covered is sent to
// the terminal then. Its destruction gives the same cells back a second
// time (for the dialog and for its title bar menu): the toolkit marks every
// one of them as changed again and sends them anew, the whole desktop once
// more after a dialog as large as the screen. The second time is left out.
#pragma once

namespace finalcut {
class FWindow;
}

namespace orv {

// Before a window that is hidden already (and its child windows) is
// destroyed: the toolkit's giving back of its cells is left out, once for
// each of them.
void SkipRestoreOfHidden(finalcut::FWindow* window);

// The windows skipped above are forgotten (once the event loop runs again).
void ForgetSkippedRestores();

}  // namespace orv
