// The rule by which a target's entry holds an area, and the keys it is
// counted by (target_holdings.h).
#include "app/target_holdings.h"

#include <algorithm>

#include "bbs/ctl_line.h"
#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "zep/zep_area_record.h"

namespace orv {
namespace {

// The name itself, and each start of it that ends before the separator,
// compared after the national upper-casing. No key is longer than the
// longest tag, so of a long name only the start that could hold a tag and
// its separator is looked at.
bool CountName(std::string_view name, std::string_view separator, const AreaKeys& keys,
               std::vector<uint32_t>& held, KeyHint& hint) {
  bool any = false;
  const auto count = [&](std::string_view tag) {
    const std::size_t key = keys.FindTag(tag, hint);
    if (key == TextIndex::npos) return;
    ++held[key];
    any = true;
  };
  const std::size_t longest = keys.LongestTag();
  // With a longest tag of 8 and " - " as separator, 11 characters are enough: a tag of 8 and the
  // separator right behind it just fit.
  const UpcasedText upcased = UpcaseShort(name.substr(0, longest + separator.size()));
  const std::string_view start = upcased.view();
  // A name longer than every tag equals none of them. Its cut start must not be tried: with an
  // empty separator and a longest tag of 8, "PC_UTIL12" would be cut to "PC_UTIL1" and wrongly
  // match that tag.
  if (name.size() <= longest) count(start);
  if (separator.empty()) return any;
  // Every separator is tried, as a tag may contain one itself: "A - B - text" is looked up as "A"
  // and as "A - B", and raises both counters if both are keys.
  for (std::size_t at = start.find(separator); at != std::string_view::npos;
       at = start.find(separator, at + 1))
    count(start.substr(0, at));
  return any;
}

}  // namespace

// Room for texts of about this length without growing on the way.
constexpr std::size_t kTypicalTag = 16;
constexpr std::size_t kTypicalDirectory = 32;

void AreaKeys::Reserve(std::size_t areas) {
  tags_.Reserve(areas, areas * kTypicalTag);
  directories_.Reserve(areas, areas * kTypicalDirectory);
  tagIndex_.Reserve(areas);
  directoryIndex_.Reserve(areas);
  tagOfArea_.reserve(areas);
  directoryOfArea_.reserve(areas);
}

void AreaKeys::Add(std::string_view tag, std::string_view areaPath) {
  const UpcasedText upcased = UpcaseShort(tag);
  longestTag_ = std::max(longestTag_, upcased.view().size());
  // Each area gets an entry here even if its tag is known already: adding A, B, A gives the keys
  // 0, 1, 0 and only two texts.
  tagOfArea_.push_back(Intern(upcased.view(), tags_, tagIndex_));
  directoryOfArea_.push_back(Intern(UpcaseShort(DosDirectory(areaPath).WithoutBackslashes()).view(),
                                    directories_, directoryIndex_));
}

void AreaKeys::Prefetch(std::string_view tag, std::string_view areaPath) const {
  // The texts must be formed just as in Add, or other slots than the ones it needs would be
  // fetched.
  tagIndex_.Prefetch(UpcaseShort(tag).view());
  directoryIndex_.Prefetch(UpcaseShort(DosDirectory(areaPath).WithoutBackslashes()).view());
}

std::size_t AreaKeys::FindTag(std::string_view upcased, KeyHint& hint) const {
  return Find(upcased, tags_, tagIndex_, hint);
}

std::size_t AreaKeys::FindDirectory(std::string_view upcased, KeyHint& hint) const {
  return Find(upcased, directories_, directoryIndex_, hint);
}

std::size_t AreaKeys::Find(std::string_view text, const Texts& texts, const TextIndex& index,
                           KeyHint& hint) {
  // After the last key the hint equals size(), hence the bounds check. A match at key 4 returns 4
  // and leaves 5 as the next guess.
  if (hint.next < texts.size() && texts[hint.next] == text) return hint.next++;
  const std::size_t key = index.Find(text, TextOf{&texts});
  // A miss leaves the hint alone, so an entry that holds no key does not lose the place in the
  // order.
  if (key != TextIndex::npos) hint.next = key + 1;
  return key;
}

std::size_t AreaKeys::Intern(std::string_view text, Texts& texts, TextIndex& index) {
  const std::size_t key = index.FindOrAdd(texts.size(), text, TextOf{&texts});
  // The index has just taken texts.size() as the number of a new text, so the text must be
  // appended before anything else is. Appending may move the characters, which ends the life of
  // views from Tag().
  if (key == texts.size()) texts.Add(text);
  return key;
}

std::string_view PortalDirectory(std::string_view path) {
  // The length check comes first because size() - 3 would wrap on a shorter path and make substr
  // throw.
  if (path.size() >= 3 && path.substr(path.size() - 3) == "*.*") path.remove_suffix(3);
  return DosDirectory(path).WithoutBackslashes();
}

bool CountRecordHoldings(Target target, const uint8_t* record, const AreaKeys& keys,
                         std::vector<uint32_t>& held, KeyHint& hint) {
  switch (target) {
    case Target::kSuperBbs:
      return CountName(CountedTextView(record + OffsetOf(kSuperBbsAreaLayout, "name"),
                                       decltype(SuperBbsAreaRecord::name)::kCapacity),
                       " - ", keys, held, hint);
    case Target::kProBoard:
      return CountName(NulTextView(record), " - ", keys, held, hint);
    case Target::kZep:
      // Without a separator CountName compares the whole name only.
      return CountName(CountedTextView(record + OffsetOf(kZepAreaLayout, "areaName"),
                                       decltype(ZepAreaRecord::areaName)::kCapacity),
                       {}, keys, held, hint);
    case Target::kPortal: {
      const std::string_view path = CountedTextView(record + OffsetOf(kPortalOkLayout, "path"),
                                                    decltype(PortalOkRecord::path)::kCapacity);
      const UpcasedText directory = UpcaseShort(PortalDirectory(path));
      const std::size_t key = keys.FindDirectory(directory.view(), hint);
      if (key == TextIndex::npos) return false;
      ++held[key];
      return true;
    }
    case Target::kCtl:
      break;
  }
  return false;
}

bool CountLineHoldings(std::string_view line, const AreaKeys& keys, std::vector<uint32_t>& held,
                       KeyHint& hint) {
  // SplitCtlLine parts at blanks alone, so a CR left from the line end would stay in the name and
  // keep it from matching.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty()) return false;
  // The name as the line has it, with underscores for its blanks.
  return CountName(SplitCtlLine(line).name, "_-_", keys, held, hint);
}

}  // namespace orv
