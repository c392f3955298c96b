// zepearch.bbs: SuperBBS's file areas, 253-byte records without a head.
//
//   offset width  field
//        0    61  name         counted string, capacity 60
//       61    80  path         counted string, capacity 79
//      141     2  security
//      143     4  flagsA..D    one 8-bit set each
//      147     6  (reserved)
//      153     1  optionsOff   bit set: a set bit turns the option off
//      154     1  minAge
//      155    68  listPath     counted string, capacity 67: the FILES.BBS list
//      223    30  (reserved)
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct SuperBbsAreaRecord {
  static constexpr std::size_t kSize = 253;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kNameOffset = 0;
  static constexpr std::size_t kPathOffset = 61;
  static constexpr std::size_t kListPathOffset = 155;

  CountedString<60> name;
  CountedString<79> path;
  uint16_t security = 0;
  std::array<uint8_t, 4> flags{};  // A, B, C, D
  uint8_t optionsOff = 0;
  uint8_t minAge = 0;
  CountedString<67> listPath;

  static SuperBbsAreaRecord decode(const uint8_t* p) {
    SuperBbsAreaRecord r;
    r.name.decode(p + 0);
    r.path.decode(p + 61);
    r.security = GetU16(p + 141);
    std::copy(p + 143, p + 147, r.flags.begin());
    r.optionsOff = p[153];
    r.minAge = p[154];
    r.listPath.decode(p + 155);
    return r;
  }
  // Every byte is set; reserved bytes are 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    name.encode(p + 0);
    path.encode(p + 61);
    PutU16(p + 141, security);
    std::copy(flags.begin(), flags.end(), p + 143);
    p[153] = optionsOff;
    p[154] = minAge;
    listPath.encode(p + 155);
  }
};

}  // namespace orv
