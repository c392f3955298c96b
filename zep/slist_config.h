// SLIST.CFG, ZEP's table of special file lists.
//
// The file is a bare sequence of 389-byte records in the ZEP directory, with
// no header and no count (kSlistEntryLayout). ORV needs only each entry's
// name; byte 0 and everything behind the name are ZEP's and are kept as read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record_layout.h"

namespace orv {

// What ORV reads of an entry: its name.
struct SlistName {
  static constexpr std::size_t kSize = 389;
  // The name's counted string may claim what is left of the record, more
  // than any length byte can.
  static constexpr std::size_t kNameCapacity = kSize - 2;

  std::string name;
};

inline constexpr auto kSlistEntryLayout = MakeLayout<SlistName>(
    Reserved<SlistName>(1), CountedText<&SlistName::name, SlistName::kNameCapacity>("name"));
static_assert(LayoutSize(kSlistEntryLayout) == SlistName::kSize);

struct SlistEntry {
  static constexpr std::size_t kSize = SlistName::kSize;
  static constexpr std::size_t kNameCapacity = SlistName::kNameCapacity;

  std::array<uint8_t, kSize> record{};  // as read

  std::string Name() const;
};

// The entries in file order; the editor offers them as "List in SLIST".
struct SlistList {
  std::vector<SlistEntry> entries;
  bool present = false;  // SLIST.CFG was found
};

SlistList& TheSlistList();

// Reads ZEP directory + "slist.cfg". A missing file leaves the list empty and
// `present` false, without a message; one that is there but cannot be opened
// stops the run (StopUnreadable). A partial record at the end of the file
// is dropped: ZEP itself never writes one, and a torn tail must not stop the
// run.
void ReadSlistConfig();

// Frees the entries; `present` keeps what the last read found.
void ReleaseSlistList();

}  // namespace orv
