// How a character the editor draws reaches the screen in the user's locale.
//
// A UTF-8 locale shows every character as it is. Any other (LANG unset, C,
// POSIX, Latin-1) cannot be trusted with more than ASCII: frames, shadows,
// the desktop, marks and arrows are drawn with ASCII stand-ins. Every view
// the editor draws itself goes through here; so do texts handed to the
// toolkit's own views.
//
// Why not the terminal's line-drawing set (DEC special graphics, smacs and
// rmacs): FINAL CUT 0.8 maps frame characters to it outside UTF-8 and keeps
// the switch as a cell attribute, but FOptiAttr::changeAttribute, which
// FTermOutput::printCharacter asks for the bytes between two cells, resets
// the attributes with the terminal's sgr0 whenever an attribute goes off
// (bold, underline of a hot key, reverse). sgr0 leaves the alternate set as
// well on every terminal it knows ("\E(B\E[m" for xterm, "\E[m\017" for
// screen, linux and vt100), yet the attribute state it keeps still says
// the set is on, so smacs is not sent again: the next frame cells come out
// as the letters "lqqqk". Drawing with it would take replacing
// changeAttribute (exported, called through the library's symbol table):
// after the original, send smacs again when the next cell is in the
// alternate set and the bytes given hold sgr0 or rmacs, and rmacs when it
// is not and the switch was sent; and the desktop's pattern (raw 0x91 bytes
// from the toolkit's own map) and the marks would still need stand-ins.
#pragma once

#include <final/final.h>

namespace orv {

// Whether the locale's character set is UTF-8 (looked up once).
bool Utf8Screen();

// The character itself, or its stand-in ('?' for one without).
wchar_t GlyphFor(wchar_t c);

// Prints `text` at `at` of the view as the locale shows it; the colours and
// attributes set before stay in force.
void PrintGlyphs(finalcut::FWidget& view, const finalcut::FPoint& at,
                 const finalcut::FString& text);

// A text as the locale shows it, for a toolkit view too.
finalcut::FString PlainForScreen(const finalcut::FString& text);

}  // namespace orv
