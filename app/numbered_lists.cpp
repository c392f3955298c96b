// The numbers of the numbered lists (FILESnnn.BBS) a target's entries
// use already (numbered_lists.h).
#include "app/numbered_lists.h"

#include <limits>

#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "platform/bytes.h"
#include "platform/dos_path.h"

namespace orv {

// Reads the number out of a list name and finds that name in a target's raw area record, so that
// the numbers in use can be gathered. 0 stands for no numbered list, and FILES000.BBS gives it
// too.
uint64_t ListNumberOf(std::string_view listPath, std::string_view prefix) {
  constexpr std::string_view kExtension = ".BBS";
  // At least one digit must remain; this also keeps the substr calls below in range.
  if (listPath.size() <= prefix.size() + kExtension.size()) return 0;
  if (!SameIgnoringAsciiCase(listPath.substr(0, prefix.size()), prefix)) return 0;
  const std::string_view tail = listPath.substr(listPath.size() - kExtension.size());
  if (!SameIgnoringAsciiCase(tail, kExtension)) return 0;
  const std::string_view digits =
      listPath.substr(prefix.size(), listPath.size() - prefix.size() - kExtension.size());
  uint64_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    // Checked before multiplying, so nothing wraps: 1844674407370955161 may still take a 5, the
    // largest 64-bit value, but not a 6.
    const auto digit = static_cast<uint64_t>(c - '0');
    // A number beyond any counter is no list the runs made.
    if (number > (std::numeric_limits<uint64_t>::max() - digit) / 10) return 0;
    number = number * 10 + digit;
  }
  return number;
}

// The view points into `record`, which must outlive it.
std::string_view ListPathOf(Target target, const uint8_t* record) {
  switch (target) {
    case Target::kSuperBbs:
      return CountedTextView(record + OffsetOf(kSuperBbsAreaLayout, "listPath"),
                             decltype(SuperBbsAreaRecord::listPath)::kCapacity);
    case Target::kProBoard:
      return NulTextView(record + OffsetOf(kProBoardAreaLayout, "listPath"));
    case Target::kCtl:
    case Target::kPortal:
    case Target::kZep:
      break;
  }
  return {};
}

}  // namespace orv
