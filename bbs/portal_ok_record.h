// PORTAL.OKF: the Portal-of-Power OK file, 128-byte records without a head,
// laid out by kPortalOkLayout: first the magics (conversion run), then one
// record per file area.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct PortalOkRecord : LaidOut<PortalOkRecord> {
  static constexpr std::size_t kSize = 128;

  uint8_t nodeStatus = 0;       // 0 All, 1 Kwn, 2 Pwd
  CountedString<20> magicName;  // empty for an area
  CountedString<79> path;
  CountedString<10> password;
  uint8_t level = 0;
  uint8_t keys = 0;      // bit i-1 = key i
  uint8_t freeArea = 0;  // 1 if access, 2 totally, 0 no way
  uint8_t taskNumber = 0;
};

template <>
struct LayoutOf<PortalOkRecord> {
  static constexpr auto kFields = MakeLayout<PortalOkRecord>(
      U8<&PortalOkRecord::nodeStatus>("nodeStatus"),
      Counted<&PortalOkRecord::magicName>("magicName"), Counted<&PortalOkRecord::path>("path"),
      Counted<&PortalOkRecord::password>("password"), U8<&PortalOkRecord::level>("level"),
      U8<&PortalOkRecord::keys>("keys"), U8<&PortalOkRecord::freeArea>("freeArea"),
      U8<&PortalOkRecord::taskNumber>("taskNumber"), Reserved<PortalOkRecord>(11));
};
inline constexpr const auto& kPortalOkLayout = LayoutOf<PortalOkRecord>::kFields;
static_assert(LayoutSize(kPortalOkLayout) == PortalOkRecord::kSize);

}  // namespace orv
