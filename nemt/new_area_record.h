// NE_AUTO.IFE: the areas NEMT created on its own since the file was last
// removed. No head; one 230-byte record per new area, in the order NEMT
// appended them. The batch run also holds the area it works on in this form.
//
//   offset  width  field
//        0     16  echoTag       counted string, capacity 15
//       16     41  groupName     counted string, capacity 40
//       57     61  description   counted string, capacity 60
//      126     71  areaPath      counted string, capacity 70
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct NemtNewAreaRecord {
  static constexpr std::size_t kSize = 230;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kEchoTagOffset = 0;
  static constexpr std::size_t kGroupNameOffset = 16;
  static constexpr std::size_t kDescriptionOffset = 57;
  static constexpr std::size_t kAreaPathOffset = 126;

  CountedString<15> echoTag;
  CountedString<40> groupName;
  CountedString<60> description;
  CountedString<70> areaPath;

  static NemtNewAreaRecord decode(const uint8_t* p) {
    NemtNewAreaRecord r;
    r.echoTag.decode(p + 0);
    r.groupName.decode(p + 16);
    r.description.decode(p + 57);
    r.areaPath.decode(p + 126);
    return r;
  }
  // Bytes ORV does not interpret are written as 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    echoTag.encode(p + 0);
    groupName.encode(p + 16);
    description.encode(p + 57);
    areaPath.encode(p + 126);
  }
};

}  // namespace orv
