// PORTAL.OKF: the Portal-of-Power OK file, 128-byte records without a head:
// first the magics (conversion run), then one record per file area.
//
//   offset width  field
//        0     1  nodeStatus   0 All, 1 Kwn, 2 Pwd
//        1    21  magicName    counted string, capacity 20; empty for an area
//       22    80  path         counted string, capacity 79
//      102    11  password     counted string, capacity 10
//      113     1  level
//      114     1  keys         bit i-1 = key i
//      115     1  freeArea     1 if access, 2 totally, 0 no way
//      116     1  taskNumber
//      117    11  (reserved)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct PortalOkRecord {
  static constexpr std::size_t kSize = 128;
  // Where each counted string starts, for a reader of the raw bytes (orvdump
  // looks at length bytes that the decoder would cut).
  static constexpr std::size_t kMagicNameOffset = 1;
  static constexpr std::size_t kPathOffset = 22;
  static constexpr std::size_t kPasswordOffset = 102;

  uint8_t nodeStatus = 0;
  CountedString<20> magicName;
  CountedString<79> path;
  CountedString<10> password;
  uint8_t level = 0;
  uint8_t keys = 0;
  uint8_t freeArea = 0;
  uint8_t taskNumber = 0;

  static PortalOkRecord decode(const uint8_t* p) {
    PortalOkRecord r;
    r.nodeStatus = p[0];
    r.magicName.decode(p + 1);
    r.path.decode(p + 22);
    r.password.decode(p + 102);
    r.level = p[113];
    r.keys = p[114];
    r.freeArea = p[115];
    r.taskNumber = p[116];
    return r;
  }
  // Every byte is set; reserved bytes are 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    p[0] = nodeStatus;
    magicName.encode(p + 1);
    path.encode(p + 22);
    password.encode(p + 102);
    p[113] = level;
    p[114] = keys;
    p[115] = freeArea;
    p[116] = taskNumber;
  }
};

}  // namespace orv
