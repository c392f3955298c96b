// NEECHO.CFF: NEMT's file echoes. A 3-byte head, then one 465-byte record
// per echo. Only the fields below mean something to ORV; the rest is NEMT's.
//
//   offset  width  field
//        0     16  echoTag       counted string, capacity 15
//       16     71  areaPath      counted string, capacity 70
//       87     61  description   counted string, capacity 60
//      174      2  groupIndex    index into NEGROUP.CFF, 0 = first group
//      420      2  number        carried into ZEP's area list, not used
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct NemtEchoRecord {
  static constexpr std::size_t kSize = 465;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kEchoTagOffset = 0;
  static constexpr std::size_t kAreaPathOffset = 16;
  static constexpr std::size_t kDescriptionOffset = 87;
  static constexpr std::size_t kGroupIndexOffset = 174;

  CountedString<15> echoTag;
  CountedString<70> areaPath;
  CountedString<60> description;
  uint16_t groupIndex = 0;
  uint16_t number = 0;

  static NemtEchoRecord decode(const uint8_t* p) {
    NemtEchoRecord r;
    r.echoTag.decode(p + 0);
    r.areaPath.decode(p + 16);
    r.description.decode(p + 87);
    r.groupIndex = GetU16(p + kGroupIndexOffset);
    r.number = GetU16(p + 420);
    return r;
  }
  // Bytes ORV does not interpret are written as 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    echoTag.encode(p + 0);
    areaPath.encode(p + 16);
    description.encode(p + 87);
    PutU16(p + 174, groupIndex);
    PutU16(p + 420, number);
  }
};

}  // namespace orv
