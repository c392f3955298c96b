// Each key goes to the control that has the focus when that key is handled.
//
// The toolkit reads all keys that have arrived in one pass and hands every
// one of them to the widget that had the focus when the pass began; an idle
// loop reads only about every 100 ms, so keys typed quickly arrive
// together. After a hot key that moves the focus, the keys behind it would
// still reach the control it left.
#pragma once

namespace orv {

// Makes the application's keyboard widget follow the focus after each key.
// Called once the application exists (it replaces the toolkit's key-up
// step, which it keeps).
void FollowFocusPerKey();

}  // namespace orv
