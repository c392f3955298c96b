// Texts between ORV (code page 437 bytes) and the screen (Unicode).
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

namespace orv {

finalcut::FString ScreenText(std::string_view cp437);
std::string Cp437Text(const finalcut::FString& screen);

// True when the character has a place in code page 437, so that typing it
// keeps the text as the user sees it.
bool FitsCp437(wchar_t c);

}  // namespace orv
