// The terminal as the user had it, before and after the editor.
//
// FINAL CUT 0.8 changes settings of the terminal that the editor does not
// need and puts back its own idea of them on exit instead of what it found:
// - xterm's cursor, mouse and highlight colours are set at start (OSC 12 to
//   14) and reset on exit (OSC 112 to 114), dropping any the user had;
// - the Linux console's bell is set to 220 Hz for 100 ms at start and left
//   at 750 Hz for 125 ms on exit, whatever it was;
// - the cursor is left a steady block (CSI 2 SP q) on exit, where the
//   terminal's own default (CSI 0 SP q) is what a shell expects.
// The colour palette itself is kept by the start option --no-color-change
// (editor_app.cpp). The settings below are left alone, and the cursor's last
// shape is the default. The library calls these through its symbol table,
// so the editor's definitions take the place of its own.
#include <dlfcn.h>
#include <final/final.h>

namespace {

bool leaving = false;

}  // namespace

namespace finalcut {

void FTermXTerminal::setDefaults() {}

void FTermXTerminal::resetDefaults() {}

void FTermLinux::setBeep(int, int) const {}

void FTermLinux::resetBeep() const {}

void FTermXTerminal::setCursorStyle(XTermCursorStyle style) {
  using Original = void (*)(FTermXTerminal*, XTermCursorStyle);
  static const auto original = reinterpret_cast<Original>(
      dlsym(RTLD_NEXT, "_ZN8finalcut14FTermXTerminal14setCursorStyleENS_16XTermCursorStyleE"));
  if (!original) return;
  original(this, leaving ? XTermCursorStyle::BlinkingBlock : style);
}

}  // namespace finalcut

namespace orv {

// Called as the editor's application goes: the shape the toolkit leaves
// the cursor in is the terminal's default.
void LeaveCursorAsDefault() {
  leaving = true;
}

}  // namespace orv
