#include "ui/views/function_keys.h"

#include <dlfcn.h>
#include <final/final.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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

// Home, End and Shift-Tab in the forms terminals send whatever their
// description names: PuTTY and tmux send ESC [ 1 ~ and ESC [ 4 ~ for Home
// and End also as an xterm, whose description gives those to Find and
// Select; the Linux console and vt100 descriptions name no Shift-Tab, yet
// their emulators send ESC [ Z.
constexpr XtermKey kOtherForms[] = {
    {finalcut::FKey::Home, "\033[1~"},    {finalcut::FKey::Home, "\033[H"},
    {finalcut::FKey::Home, "\033OH"},     {finalcut::FKey::Home, "\033[7~"},
    {finalcut::FKey::End, "\033[4~"},     {finalcut::FKey::End, "\033[F"},
    {finalcut::FKey::End, "\033OF"},      {finalcut::FKey::End, "\033[8~"},
    {finalcut::FKey::Back_tab, "\033[Z"},
};

bool Names(const finalcut::FKeyMap::KeyCapMap& entry, const char* sequence) {
  return entry.string && entry.length == std::strlen(sequence) &&
         std::strncmp(entry.string, sequence, entry.length) == 0;
}

// Keys the editor never reads: their entries may carry another key's form.
bool Unused(finalcut::FKey key) {
  const auto code = static_cast<uint32_t>(key);
  return key == finalcut::FKey::Find || key == finalcut::FKey::Select ||
         (code >= static_cast<uint32_t>(finalcut::FKey::F13) &&
          code <= static_cast<uint32_t>(finalcut::FKey::F63));
}

// Puts each of `forms` into the map unless it is there for its key: an
// entry of an unused key with that form is given to the key, else an
// unused key's empty entry takes it. True when the map changed.
bool TakeForms(finalcut::FKeyMap::KeyCapMapType& map) {
  bool changed = false;
  for (const XtermKey& form : kOtherForms) {
    finalcut::FKeyMap::KeyCapMap* found = nullptr;
    for (auto& entry : map) {
      if (Names(entry, form.sequence)) found = &entry;
    }
    if (found && found->num == form.key) continue;
    if (found && !Unused(found->num)) continue;  // the terminal's own meaning
    if (!found) {
      for (auto& entry : map) {
        if (!entry.string && Unused(entry.num)) {
          found = &entry;
          break;
        }
      }
    }
    if (!found) continue;
    found->num = form.key;
    found->string = form.sequence;
    found->length = std::strlen(form.sequence);
    changed = true;
  }
  // The keyboard reads the map up to its first empty entry: the filled
  // ones come first, in their order.
  if (changed) {
    std::stable_partition(map.begin(), map.end(), [](const finalcut::FKeyMap::KeyCapMap& entry) {
      return entry.length > 0;
    });
  }
  return changed;
}

}  // namespace

void UnderstandXtermFunctionKeys() {
  auto& map = finalcut::FKeyMap::getKeyCapMap();
  bool changed = false;
  for (const XtermKey& xterm : kXtermKeys) {
    for (auto& entry : map) {
      if (entry.num != xterm.key || Usable(map, entry)) continue;
      entry.string = xterm.sequence;
      entry.length = std::strlen(xterm.sequence);
      changed = true;
    }
  }
  if (TakeForms(map)) changed = true;
  if (changed) finalcut::FKeyboard::getInstance().setTermcapMap();
}

uint64_t EscDelayUs(const char* variable) {
  constexpr uint64_t kDefaultUs = 50'000;
  // The longest a user may ask for: a second.
  constexpr uint64_t kLongestUs = 1'000'000;
  if (!variable || !*variable) return kDefaultUs;
  char* end = nullptr;
  const unsigned long long ms = std::strtoull(variable, &end, 10);
  if (*end != '\0' || variable[0] == '-') return kDefaultUs;
  const uint64_t us = ms * 1000;
  if (us <= kDefaultUs) return kDefaultUs;  // shorter splits sequences
  return us < kLongestUs ? us : kLongestUs;
}

}  // namespace orv

// When a key last came, as the toolkit's keyboard keeps it.
extern std::chrono::time_point<std::chrono::system_clock> keyboardKeyTime asm(
    "_ZN8finalcut9FKeyboard15time_keypressedE");

namespace {

// The start of a key's sequence now waiting in the keyboard's buffer (a
// lone Esc, or Esc with [ or O), and since when it waits.
std::string waitingStart;
std::chrono::time_point<std::chrono::system_clock> waitingSince;

// While the buffer holds only the start of a sequence that came less than
// the key-press timeout ago, or whose rest has come but is not read yet,
// the keyboard's clock says a key has just come, so that it waits for the
// rest; after that, the clock says when the start came.
void HoldSequenceStart(const char* buffer) {
  const std::string held(buffer, strnlen(buffer, 3));
  if (held != "\033" && held != "\033[" && held != "\033O") {
    waitingStart.clear();
    return;
  }
  const auto now = std::chrono::system_clock::now();
  if (waitingStart.empty()) waitingSince = now;
  waitingStart = held;
  const auto waited =
      std::chrono::duration_cast<std::chrono::microseconds>(now - waitingSince).count();
  bool mayFollow = static_cast<uint64_t>(waited) < finalcut::FKeyboard::getKeypressTimeout();
  if (!mayFollow) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    mayFollow = poll(&input, 1, 0) > 0 && (input.revents & POLLIN);
  }
  keyboardKeyTime = mayFollow ? now : waitingSince;
}

template <typename Function>
Function Original(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

namespace finalcut {

// The toolkit takes a lone Esc (or Esc [) in its buffer for a key of its
// own once the key-press timeout has passed since the key before it, not
// since the Esc came: after a pause, an Esc whose sequence follows on the
// next read (a slow line, ssh) was taken at once, and the rest as letters.
// The wait is counted from the Esc itself here; the library calls these two
// through its symbol table.
FKey FKeyboard::parseKeyString() {
  static const auto original =
      Original<FKey (*)(FKeyboard*)>("_ZN8finalcut9FKeyboard14parseKeyStringEv");
  HoldSequenceStart(getKeyBuffer());
  return original ? original(this) : FKey::None;
}

void FKeyboard::escapeKeyHandling() {
  static const auto original =
      Original<void (*)(FKeyboard*)>("_ZN8finalcut9FKeyboard17escapeKeyHandlingEv");
  HoldSequenceStart(getKeyBuffer());
  if (original) original(this);
}

}  // namespace finalcut

namespace orv {

void AnswerEscQuickly() {
  const uint64_t keypressTimeoutUs = EscDelayUs(std::getenv("ESCDELAY"));
  // The longest the loop waits for input before it looks at the pending
  // Esc again; a shorter wait only wakes an idle editor more often.
  constexpr uint64_t kReadBlockingUs = 5'000;
  finalcut::FKeyboard::setKeypressTimeout(keypressTimeoutUs);
  finalcut::FKeyboard::setReadBlockingTime(kReadBlockingUs);
}

}  // namespace orv
