// How a character the editor draws reaches the screen in the user's locale.
//
// A UTF-8 locale shows every character as it is. Any other (LANG unset, C,
// POSIX, Latin-1) cannot be trusted with more than ASCII: frames, shadows,
// the desktop, marks and arrows are drawn with ASCII stand-ins. (The
// terminal's line-drawing set would look better, but FINAL CUT 0.8 loses it
// whenever it resets the attributes between two cells: its own mapping for
// such locales shows frames as "lqqqk" and the desktop as raw bytes.) Every
// view the editor draws itself goes through here; so do texts handed to
// the toolkit's own views.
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
