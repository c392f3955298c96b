// The function keys as terminal emulators send them.
#pragma once

#include <cstdint>

namespace orv {

// A terminal described as a vt100 names F10 as ESC O x, which the toolkit
// reads first as the keypad's 8 (Up), and names no sequence for some other
// function keys at all; the emulators that run under such a description
// send xterm's sequences for them. For every key from F1 to F10 whose own
// sequence is missing, or is one another key also uses, xterm's sequence is
// taken. Called once the terminal is set up.
void UnderstandXtermFunctionKeys();

// Also Home, End and Shift-Tab in the other forms terminals send for them.
//
// A lone Esc is told from the start of a key's sequence by the pause after
// it. The toolkit waits 100 ms for more bytes and then up to 100 ms more
// before it reads again, so Esc closed a dialog only after 200 ms. The
// editor waits 50 ms: a sequence that a slow line splits, its Esc arriving
// 30 ms before the rest, is still one key. ESCDELAY, in milliseconds as
// for curses, makes the wait longer (up to a second), never shorter.
// Called once the toolkit's application is set up.
void AnswerEscQuickly();
// The wait in microseconds for ESCDELAY's value (null: not set).
uint64_t EscDelayUs(const char* variable);

// The start-up questions about who the terminal is are answered without
// asking it (terminal_queries.cpp); called to link that in.
void AnswerTerminalQueries();

}  // namespace orv
