// What the editor asks of its terminal, and how signals end it.
//
// The editor draws dialogs of fixed cells on a screen of 80 by 25; standard
// input must be a terminal for its keys. Both are checked before the editor
// writes anything, so that a wrong start leaves one line on standard error
// and the terminal as it was.
#pragma once

#include <optional>
#include <string>

namespace orv {

inline constexpr int kEditorColumns = 80;
inline constexpr int kEditorRows = 25;

struct TerminalSize {
  int columns = 0;
  int rows = 0;
};

// Whether a screen of that size shows every dialog whole.
inline bool LargeEnough(const TerminalSize& size) {
  return size.columns >= kEditorColumns && size.rows >= kEditorRows;
}

// The size of the terminal on standard output (or input); nullopt when
// neither tells it.
std::optional<TerminalSize> CurrentTerminalSize();

// Why the editor cannot start on this terminal, as the line for standard
// error; nullopt when it can.
std::optional<std::string> TerminalRefusal(bool inputIsTerminal, std::optional<TerminalSize> size);
std::optional<std::string> TerminalRefusal();

// The notice shown while the running editor's screen is too small: two
// lines, each starting with byte 3 (centred).
std::string TooSmallNotice(const TerminalSize& size);

// SIGTERM, SIGHUP, SIGINT and SIGQUIT only note the signal; the editor's
// loop asks for it and ends, restoring the terminal and saving nothing.
void CatchEndSignals();
// The signal that asked the editor to end, 0 for none.
int EndSignal();

}  // namespace orv
