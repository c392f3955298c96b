// ZEPAREA.CFG: ZEP's per-area settings, keyed by the area's name.
//
// An optional 20-byte leading block (ZEP's own), then records of 92 bytes
// (kZepAreaLayout), or of 77 bytes in files of ZEP's older form (the first 77
// bytes of the layout); zep_area_shape.h tells which a file holds.
// sortMode: 0 none, 1 name, 2 date up, 3 date down; deleteFlags: bit 0 text
// deletion allowed, bit 1 keep missing; headerNumber: 0..9 a header slot,
// 255 ZEP's default; slistSet: bit n-1 = SLIST entry n; announceSet: bit i =
// announce slot i; carriedWord1 and 2 are ZEP's own, carried over unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct ZepAreaRecord {
  static constexpr std::size_t kSize = 92;
  static constexpr std::size_t kOldSize = 77;
  static constexpr std::size_t kLeadingBlockSize = 20;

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
  static ZepAreaRecord decode(const uint8_t* p, std::size_t size = kSize);
  // Writes the first `size` bytes (92 or 77) of the record.
  void encode(uint8_t* p, std::size_t size = kSize) const;
};

inline constexpr auto kZepAreaLayout = MakeLayout<ZepAreaRecord>(
    Counted<&ZepAreaRecord::areaName>("areaName"),
    U8<&ZepAreaRecord::inAllNewLists>("inAllNewLists"),
    U8<&ZepAreaRecord::passwordFreq>("passwordFreq"), U8<&ZepAreaRecord::sortMode>("sortMode"),
    U8<&ZepAreaRecord::deleteFlags>("deleteFlags"),
    U8<&ZepAreaRecord::headerNumber>("headerNumber"),
    U8<&ZepAreaRecord::processArea>("processArea"),
    U8<&ZepAreaRecord::noListHeader>("noListHeader"),
    ByteArray<&ZepAreaRecord::slistSet>("slistSet"),
    U16<&ZepAreaRecord::announceSet>("announceSet"),
    U16<&ZepAreaRecord::carriedWord1>("carriedWord1"),
    U16<&ZepAreaRecord::carriedWord2>("carriedWord2"),
    ByteArray<&ZepAreaRecord::reserved>("reserved"));
static_assert(LayoutSize(kZepAreaLayout) == ZepAreaRecord::kSize);
// The older form is the first 77 bytes: it ends with slistSet.
static_assert(OffsetOf(kZepAreaLayout, "announceSet") == ZepAreaRecord::kOldSize);

inline ZepAreaRecord ZepAreaRecord::decode(const uint8_t* p, std::size_t size) {
  if (size >= kSize) return DecodeRecord<ZepAreaRecord, kZepAreaLayout>(p);
  std::array<uint8_t, kSize> full{};
  std::copy(p, p + std::min(size, kSize), full.begin());
  return DecodeRecord<ZepAreaRecord, kZepAreaLayout>(full.data());
}
inline void ZepAreaRecord::encode(uint8_t* p, std::size_t size) const {
  std::array<uint8_t, kSize> full{};
  EncodeRecord<ZepAreaRecord, kZepAreaLayout>(*this, full.data());
  std::copy(full.begin(), full.begin() + std::min(size, kSize), p);
}

// ZEP's own two words of a record, carriedWord1 and 2, which survive a
// rebuild of the file for an area ZEP already knew.
struct ZepCarriedWords {
  uint16_t word1 = 0;
  uint16_t word2 = 0;

  // Those of a record of `size` bytes: a 77-byte record ends before them,
  // and they are 0.
  static ZepCarriedWords Of(const uint8_t* record, std::size_t size) {
    ZepCarriedWords words;
    if (size >= kWord2At + 2) {
      words.word1 = GetU16(record + kWord1At);
      words.word2 = GetU16(record + kWord2At);
    }
    return words;
  }
  // Into a whole (92-byte) record.
  void PutInto(uint8_t* record) const {
    PutU16(record + kWord1At, word1);
    PutU16(record + kWord2At, word2);
  }

 private:
  static constexpr std::size_t kWord1At = OffsetOf(kZepAreaLayout, "carriedWord1");
  static constexpr std::size_t kWord2At = OffsetOf(kZepAreaLayout, "carriedWord2");
};

// The record the merge gives a BBS area that ZEP does not know yet.
ZepAreaRecord DefaultZepAreaRecord(std::string_view areaName);

}  // namespace orv
