// PortalMagic: a named entry of the Portal-OK-File with a path of its own,
// stored as a 133-byte record in ORVMG.CFF.
//
//   offset width  field
//        0    21  magicName    upper case
//       21    80  magicPath    upper case, no trailing backslash
//      101     2  nodeStatus   0 "All", 1 "Kwn", 2 "Pwd"
//      103     2  freeArea     0 "If access", 1 "Totally", 2 "No way!"
//      105     4  level
//      109    11  password
//      120     9  keys         8 characters '0' or '1'
//      129     4  taskNumber
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct PortalMagic {
  static constexpr std::size_t kSize = 133;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kMagicNameOffset = 0;
  static constexpr std::size_t kMagicPathOffset = 21;
  static constexpr std::size_t kLevelOffset = 105;
  static constexpr std::size_t kPasswordOffset = 109;
  static constexpr std::size_t kKeysOffset = 120;
  static constexpr std::size_t kTaskNumberOffset = 129;

  CountedString<20> magicName;
  CountedString<79> magicPath;
  uint16_t nodeStatus = 0;
  uint16_t freeArea = 0;
  CountedString<3> level;
  CountedString<10> password;
  CountedString<8> keys;
  CountedString<3> taskNumber;

  static PortalMagic decode(const uint8_t* p) {
    PortalMagic r;
    r.magicName.decode(p + 0);
    r.magicPath.decode(p + 21);
    r.nodeStatus = GetU16(p + 101);
    r.freeArea = GetU16(p + 103);
    r.level.decode(p + 105);
    r.password.decode(p + 109);
    r.keys.decode(p + 120);
    r.taskNumber.decode(p + 129);
    return r;
  }
  void encode(uint8_t* p) const {
    magicName.encode(p + 0);
    magicPath.encode(p + 21);
    PutU16(p + 101, nodeStatus);
    PutU16(p + 103, freeArea);
    level.encode(p + 105);
    password.encode(p + 109);
    keys.encode(p + 120);
    taskNumber.encode(p + 129);
    static_assert(129 + 4 == kSize);
  }
};

}  // namespace orv
