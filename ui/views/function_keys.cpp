/*
 * Rewrites entries of the toolkit's key table so that F1 to F10 are known by the sequences xterm
 * sends, and shortens the waits that settle a pending Esc. The two functions do not depend on each
 * other, but both change state that belongs to the toolkit, so each needs the toolkit to be set up
 * first.
 */
#include "ui/views/function_keys.h"

#include <final/final.h>

#include <cstdint>
#include <cstring>

namespace orv {

namespace {

struct XtermKey {
  finalcut::FKey key;
  const char* sequence;
};

constexpr XtermKey kXtermKeys[] = {
    {finalcut::FKey::F1, "\033OP"},   {finalcut::FKey::F2, "\033OQ"},
    {finalcut::FKey::F3, "\033OR"},   {finalcut::FKey::F4, "\033OS"},
    {finalcut::FKey::F5, "\033[15~"}, {finalcut::FKey::F6, "\033[17~"},
    {finalcut::FKey::F7, "\033[18~"}, {finalcut::FKey::F8, "\033[19~"},
    {finalcut::FKey::F9, "\033[20~"}, {finalcut::FKey::F10, "\033[21~"},
};

// Compares against the table as it stands now, so a sequence already given to an earlier key
// counts as taken. Entries with the same key number do not clash with each other.
bool Usable(const finalcut::FKeyMap::KeyCapMapType& map,
            const finalcut::FKeyMap::KeyCapMap& entry) {
  if (!entry.string || entry.length == 0) return false;
  for (const auto& other : map) {
    if (other.num != entry.num && other.string && other.length == entry.length &&
        std::strncmp(other.string, entry.string, entry.length) == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

void UnderstandXtermFunctionKeys() {
  auto& map = finalcut::FKeyMap::getKeyCapMap();
  bool changed = false;
  for (const XtermKey& xterm : kXtermKeys) {
    for (auto& entry : map) {
      if (entry.num != xterm.key || Usable(map, entry)) continue;
      // Only the pointer is stored; it stays valid because the sequences are string literals.
      entry.string = xterm.sequence;
      entry.length = std::strlen(xterm.sequence);
      changed = true;
    }
  }
  if (changed) finalcut::FKeyboard::getInstance().setTermcapMap();
}

void AnswerEscQuickly() {
  constexpr uint64_t kKeypressTimeoutUs = 25'000;
  // The longest the loop waits for input before it looks at the pending
  // Esc again; a shorter wait only wakes an idle editor more often.
  constexpr uint64_t kReadBlockingUs = 5'000;
  finalcut::FKeyboard::setKeypressTimeout(kKeypressTimeoutUs);
  finalcut::FKeyboard::setReadBlockingTime(kReadBlockingUs);
}

}  // namespace orv
