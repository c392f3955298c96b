// Texts between ORV (code page 437 bytes) and the screen (Unicode).
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// What the screen draws for a byte: its character, and for a control code
// its DOS glyph (← for ESC), so that no text ever sends the terminal a
// control byte.
wchar_t ScreenChar(uint8_t byte);
finalcut::FString ScreenText(std::string_view cp437);
std::string Cp437Text(const finalcut::FString& screen);

// True when the character has a place in code page 437, so that typing it
// keeps the text as the user sees it.
bool FitsCp437(wchar_t c);

}  // namespace orv
