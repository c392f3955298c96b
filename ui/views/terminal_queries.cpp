// The questions the toolkit asks the terminal while it starts, cut to what
// the editor needs.
//
// FINAL CUT 0.8 identifies the terminal by asking it for its answerback
// (ENQ) and its secondary device attributes (ESC [ > c), and waits for each
// answer: 150 ms and 600 ms. Many terminals never answer the first (tmux,
// xterm by default, most emulators over ssh), so every start lost 150 ms,
// and a line that drops the second lost 600 ms more. Its start option
// terminal_detection does not stop them in 0.8: the detection turns itself
// back on for every terminal type but a few. The two questions are
// therefore answered here, at once and empty; the library calls these
// through its symbol table, so the editor's definitions take the place of
// its own.
//
// What that costs: the toolkit goes by TERM and its terminfo entry alone.
// It no longer tells PuTTY (known by its answerback) from the xterm it
// claims to be, nor xterm's version, GNOME Terminal, Konsole, mintty, rxvt,
// screen or tmux (known by their device attributes) from their TERM; the
// work-arounds it keeps for those emulators' quirks (cursor shapes, a few
// key codes and line characters) are not applied. The editor draws with
// the line characters every one of them has and reads keys by their
// terminfo names and xterm's sequences (function_keys.h).
//
// With TERM=xterm, screen or vt100 it also asks for the colour of palette
// entry 0 (OSC 4;0;?) to learn whether the terminal has 256 colours, and
// waits for that answer too. The number of colours is what the terminfo
// entry says instead.
#include <final/final.h>

namespace finalcut {

FString FTermDetection::getAnswerbackMsg() const {
  return {};
}

FString FTermDetection::getSecDA() const {
  return {};
}

FString FTermDetection::getXTermColorName(FColor) const {
  return {};
}

}  // namespace finalcut

namespace orv {

// Referred to by the editor's application, so that the definitions above
// are linked into the program.
void AnswerTerminalQueries() {}

}  // namespace orv
