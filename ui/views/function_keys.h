// The function keys as terminal emulators send them.
#pragma once

namespace orv {

// A terminal described as a vt100 names F10 as ESC O x, which the toolkit
// reads first as the keypad's 8 (Up), and names no sequence for some other
// function keys at all; the emulators that run under such a description
// send xterm's sequences for them. For every key from F1 to F10 whose own
// sequence is missing, or is one another key also uses, xterm's sequence is
// taken. Called once the terminal is set up.
void UnderstandXtermFunctionKeys();

// A lone Esc is told from the start of a key's sequence by the pause after
// it. The toolkit waits 100 ms for more bytes and then up to 100 ms more
// before it reads again, so Esc closed a dialog only after 200 ms. 25 ms,
// as ncurses' ESCDELAY, is still far longer than the gap inside a sequence
// a terminal, tmux or ssh sends in one write. Called once the toolkit's
// application is set up.
void AnswerEscQuickly();

// The start-up questions about who the terminal is are answered without
// asking it (terminal_queries.cpp); called to link that in.
void AnswerTerminalQueries();

}  // namespace orv
