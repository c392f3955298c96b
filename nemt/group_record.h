// NEGROUP.CFF: NEMT's groups. A 3-byte head, then one 70-byte record per
// group in NEMT's order; a group's index is its position counted from 0.
// ORV only reads the group name at the start of each record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

inline constexpr std::size_t kNemtHeadSize = 3;

struct NemtGroupRecord {
  static constexpr std::size_t kSize = 70;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kGroupNameOffset = 0;

  CountedString<kSize - 1> groupName;  // ORV keeps at most 40 characters

  static NemtGroupRecord decode(const uint8_t* p) {
    NemtGroupRecord r;
    r.groupName.decode(p);
    return r;
  }
  // Bytes ORV does not interpret are written as 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    groupName.encode(p);
  }
};

}  // namespace orv
