// SLIST.CFG, ZEP's table of special file lists.
//
// The file is a bare sequence of 389-byte records in the ZEP directory, with
// no header and no count. ORV needs only each entry's name, the counted
// string at byte 1; byte 0 and everything behind the name are ZEP's and are
// kept as read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

struct SlistEntry {
  static constexpr std::size_t kSize = 389;
  static constexpr std::size_t kNameOffset = 1;
  // The name's counted string may claim at most what is left of the record.
  static constexpr std::size_t kNameCapacity = kSize - kNameOffset;

  std::array<uint8_t, kSize> record{};

  std::string Name() const;
};

// The entries in file order; the editor offers them as "List in SLIST".
struct SlistList {
  std::vector<SlistEntry> entries;
  bool present = false;  // SLIST.CFG was found
};

SlistList& TheSlistList();

// Reads ZEP directory + "slist.cfg". A missing file leaves the list empty and
// `present` false, without a message. A partial record at the end of the file
// is dropped: ZEP itself never writes one, and a torn tail must not stop the
// run.
void ReadSlistConfig();

// Frees the entries; `present` keeps what the last read found.
void ReleaseSlistList();

}  // namespace orv
