// ZEPAREA.CFG: ZEP's per-area settings, keyed by the area's name.
//
// An optional 20-byte leading block (ZEP's own; present when the file size is
// not a whole number of records), then records of 92 bytes, or of 77 bytes in
// files of ZEP's older form (the first 77 bytes of the layout):
//
//   offset width  field
//        0    61  areaName       counted string, capacity 60
//       61     1  inAllNewLists
//       62     1  passwordFreq
//       63     1  sortMode       0 none, 1 name, 2 date up, 3 date down
//       64     1  deleteFlags    bit 0 text deletion allowed, bit 1 keep missing
//       65     1  headerNumber   0..9 header slot, 255 ZEP's default
//       66     1  processArea
//       67     1  noListHeader
//       68     9  slistSet       bit n-1 = SLIST entry n
//       77     2  announceSet    bit i = announce slot i
//       79     2  carriedWord1   ZEP's own values, carried over unchanged
//       81     2  carriedWord2
//       83     9  (reserved)
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bytes.h"

namespace orv {

struct ZepAreaRecord {
  static constexpr std::size_t kSize = 92;
  static constexpr std::size_t kOldSize = 77;
  static constexpr std::size_t kLeadingBlockSize = 20;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kAreaNameOffset = 0;

  CountedString<60> areaName;
  uint8_t inAllNewLists = 0;
  uint8_t passwordFreq = 0;
  uint8_t sortMode = 0;
  uint8_t deleteFlags = 0;
  uint8_t headerNumber = 0;
  uint8_t processArea = 0;
  uint8_t noListHeader = 0;
  std::array<uint8_t, 9> slistSet{};
  uint16_t announceSet = 0;
  uint16_t carriedWord1 = 0;
  uint16_t carriedWord2 = 0;
  std::array<uint8_t, 9> reserved{};

  // size is 92 or 77; a 77-byte record has 0 in every field from offset 77.
  static ZepAreaRecord decode(const uint8_t* p, std::size_t size = kSize) {
    std::array<uint8_t, kSize> full{};
    std::copy(p, p + std::min(size, kSize), full.begin());
    const uint8_t* q = full.data();
    ZepAreaRecord r;
    r.areaName.decode(q + 0);
    r.inAllNewLists = q[61];
    r.passwordFreq = q[62];
    r.sortMode = q[63];
    r.deleteFlags = q[64];
    r.headerNumber = q[65];
    r.processArea = q[66];
    r.noListHeader = q[67];
    std::copy(q + 68, q + 77, r.slistSet.begin());
    r.announceSet = GetU16(q + 77);
    r.carriedWord1 = GetU16(q + 79);
    r.carriedWord2 = GetU16(q + 81);
    std::copy(q + 83, q + 92, r.reserved.begin());
    return r;
  }
  // Writes the first `size` bytes (92 or 77) of the record.
  void encode(uint8_t* p, std::size_t size = kSize) const {
    std::array<uint8_t, kSize> full{};
    uint8_t* q = full.data();
    areaName.encode(q + 0);
    q[61] = inAllNewLists;
    q[62] = passwordFreq;
    q[63] = sortMode;
    q[64] = deleteFlags;
    q[65] = headerNumber;
    q[66] = processArea;
    q[67] = noListHeader;
    std::copy(slistSet.begin(), slistSet.end(), q + 68);
    PutU16(q + 77, announceSet);
    PutU16(q + 79, carriedWord1);
    PutU16(q + 81, carriedWord2);
    std::copy(reserved.begin(), reserved.end(), q + 83);
    std::copy(full.begin(), full.begin() + std::min(size, kSize), p);
  }
};

// The record size of a ZEPAREA.CFG of `fileSize` bytes: 77 when the size, or
// the size less the leading block, is a multiple of 77 (and not 0); else 92.
std::size_t DetectZepAreaRecordSize(uint64_t fileSize);

// The record the merge gives a BBS area that ZEP does not know yet.
ZepAreaRecord DefaultZepAreaRecord(std::string_view areaName);

}  // namespace orv
