/*
 * Turns group, echo, announce and SLIST state into list lines, and turns marked lines back into
 * bits. The builders only read the configuration and return a new list. Position carries the
 * meaning: announce line i stands for bit i, SLIST line n for bit n - 1, and echo line k for the
 * group's k-th echo. AnnounceBits and SlistBits therefore depend on the lines staying in the order
 * AnnounceLines and SlistLines appended them.
 */
#include "ui/param_lines.h"

#include "ui/group_echoes.h"
#include "ui/list_marks.h"

namespace orv {

namespace {

// Index 10 is bit 2 of byte 1. The index is not checked, so it must stay below 72, the nine bytes'
// bit count.
bool SlistBit(const std::array<uint8_t, 9>& bits, std::size_t index) {
  return (bits[index / 8] >> (index % 8)) & 1;
}

}  // namespace

std::shared_ptr<StringList> GroupLines(const Configuration& config, std::size_t shown) {
  auto lines = std::make_shared<StringList>(config.groupList.size());
  for (std::size_t i = 0; i < config.groupList.size(); ++i) {
    // Both prefixes are two characters wide, which keeps the names aligned. A `shown` beyond the
    // last group marks no line.
    std::string line = i == shown ? std::string(1, kChosenMark) + " " : "  ";
    line += config.groupList[i].params.groupName.view();
    lines->Append(std::move(line));
  }
  return lines;
}

namespace {

// The mark overwrites one character of the six-character prefix instead of being inserted, so the
// tag starts at column 6 either way.
std::string EchoLineMarked(const EchoNode& echo, bool overrides) {
  std::string line("  ( ) ", 6);
  line += echo.params.echoTag.view();
  if (overrides) line[kOverrideMarkPos] = kOverrideMark;
  return line;
}

}  // namespace

std::shared_ptr<StringList> EchoLines(const Configuration& config, const GroupNode& group,
                                      ParamSet set) {
  // These are positions in config.echoList, not nodes.
  const std::vector<std::size_t>& echoes = config.EchoesNamed(group.params.groupName.view());
  // A group's echoes lie far apart in a large list; asking for the nodes a
  // few lines ahead lets their memory come in together.
  constexpr std::size_t kAhead = 8;
  uint8_t EchoNode::*const flag = OverrideFlagMember(set);
  const auto ask = [&](std::size_t i) {
    const EchoNode& echo = config.echoList[echoes[i]];
    __builtin_prefetch(&echo.params.echoTag);
    __builtin_prefetch(&(echo.*flag));
  };
  // Asks for the first eight nodes; the loop below asks for the one eight ahead. With ten echoes,
  // 0 to 7 are requested here, 8 and 9 during the first two rounds.
  for (std::size_t i = 0; i < kAhead && i < echoes.size(); ++i) ask(i);
  // The extra line is GLOBAL at position 0, which puts the k-th echo, counted from 1, on line k.
  auto lines = std::make_shared<StringList>(echoes.size() + 1);
  lines->Append(std::string(1, kChosenMark) + " GLOBAL");
  for (std::size_t i = 0; i < echoes.size(); ++i) {
    if (i + kAhead < echoes.size()) ask(i + kAhead);
    const EchoNode& echo = config.echoList[echoes[i]];
    lines->Append(EchoLineMarked(echo, echo.*flag == 1));
  }
  return lines;
}

std::string AnnounceLine(std::size_t i, uint16_t zepAnnounce, const std::string& echoName) {
  std::string line(1, ((zepAnnounce >> i) & 1) ? kChosenMark : ' ');
  line += ' ';
  // The number is built digit by digit to fill two columns: i = 0 gives " 1", i = 9 gives "10", i
  // = 15 gives "16".
  const std::size_t number = i + 1;
  line += number < 10 ? ' ' : static_cast<char>('0' + number / 10);
  line += static_cast<char>('0' + number % 10);
  line += "  ";
  line += echoName;
  return line;
}

std::shared_ptr<StringList> AnnounceLines(uint16_t zepAnnounce,
                                          const std::array<std::string, kAnnounceLines>& names) {
  auto lines = std::make_shared<StringList>(kAnnounceLines);
  for (std::size_t i = 0; i < kAnnounceLines; ++i) {
    lines->Append(AnnounceLine(i, zepAnnounce, names[i]));
  }
  return lines;
}

std::string SlistLine(std::size_t n, const std::array<uint8_t, 9>& zepSlist,
                      const std::string* name) {
  std::string line(1, SlistBit(zepSlist, n - 1) ? kChosenMark : ' ');
  if (name) {
    line += ' ';
    line += *name;
  }
  return line;
}

std::shared_ptr<StringList> SlistLines(const std::array<uint8_t, 9>& zepSlist,
                                       const std::vector<std::string>& names) {
  auto lines = std::make_shared<StringList>(kSlistLines);
  for (std::size_t n = 1; n <= kSlistLines; ++n) {
    // All 72 lines are made however few names there are, so every bit keeps a line that can hold
    // its mark.
    lines->Append(SlistLine(n, zepSlist, n <= names.size() ? &names[n - 1] : nullptr));
  }
  return lines;
}

uint16_t AnnounceBits(const StringList& lines) {
  uint16_t bits = 0;
  for (std::size_t i = 0; i < kAnnounceLines && i < lines.Count(); ++i) {
    if (HasChosenMark(lines.At(i))) bits |= static_cast<uint16_t>(1u << i);
  }
  return bits;
}

std::array<uint8_t, 9> SlistBits(const StringList& lines) {
  std::array<uint8_t, 9> bits{};
  for (std::size_t i = 0; i < kSlistLines && i < lines.Count(); ++i) {
    // The same layout SlistBit reads: a mark on line index 10 sets bit 2 of byte 1, adding 4 to
    // that byte.
    if (HasChosenMark(lines.At(i))) bits[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
  }
  return bits;
}

}  // namespace orv
