// What the editor leaves of the terminal's settings (terminal_restore.cpp).
#pragma once

namespace orv {

// From now on the cursor's shape goes back to the terminal's default; called
// as the editor's application ends, before the toolkit restores the
// terminal.
void LeaveCursorAsDefault();

}  // namespace orv
