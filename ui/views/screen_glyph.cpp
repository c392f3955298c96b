#include "ui/views/screen_glyph.h"

#include <langinfo.h>

#include <cstring>

namespace orv {

namespace {

struct Mapping {
  wchar_t c;
  char ascii;  // its stand-in
};

constexpr Mapping kMappings[] = {
    {L'\u2500', '-'}, {L'\u2502', '|'}, {L'\u250C', '+'},  {L'\u2510', '+'}, {L'\u2514', '+'},
    {L'\u2518', '+'}, {L'\u251C', '+'}, {L'\u2524', '+'},  {L'\u252C', '+'}, {L'\u2534', '+'},
    {L'\u253C', '+'}, {L'\u2550', '='}, {L'\u2551', '|'},  {L'\u2554', '+'}, {L'\u2557', '+'},
    {L'\u255A', '+'}, {L'\u255D', '+'}, {L'\u2591', ' '},  {L'\u2592', '#'}, {L'\u2593', '#'},
    {L'\u2588', ':'}, {L'\u2584', '.'}, {L'\u2580', '\''}, {L'\u2022', '*'}, {L'\u25A0', '*'},
    {L'\u221A', 'v'}, {L'\u25B2', '^'}, {L'\u25BC', 'v'},  {L'\u25BA', '>'}, {L'\u25C4', '<'},
    {L'\u2190', '<'}, {L'\u2192', '>'},
};

const Mapping* MappingOf(wchar_t c) {
  for (const Mapping& m : kMappings) {
    if (m.c == c) return &m;
  }
  return nullptr;
}

}  // namespace

// The answer is kept from the first call on, so the locale must be set before anything is drawn
// through here.
bool Utf8Screen() {
  static const bool utf8 = [] {
    const char* set = nl_langinfo(CODESET);
    return set && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
  }();
  return utf8;
}

// Outside UTF-8, U+2550 becomes '=', while U+00E4, which is not in the table, becomes '?'. ASCII
// passes before any lookup.
wchar_t GlyphFor(wchar_t c) {
  if (c < 0x80 || Utf8Screen()) return c;
  const Mapping* m = MappingOf(c);
  return m ? static_cast<wchar_t>(m->ascii) : L'?';
}

void PrintGlyphs(finalcut::FWidget& view, const finalcut::FPoint& at,
                 const finalcut::FString& text) {
  view.print() << at << PlainForScreen(text);
}

finalcut::FString PlainForScreen(const finalcut::FString& text) {
  if (Utf8Screen()) return text;
  std::wstring out;
  for (std::size_t i = 0; i < text.getLength(); ++i) out += GlyphFor(text[i]);
  return finalcut::FString(out);
}

}  // namespace orv
