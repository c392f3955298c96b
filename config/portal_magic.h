// PortalMagic: a named entry of the Portal-OK-File with a path of its own,
// stored as a 133-byte record in ORVMG.CFF (kPortalMagicLayout).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct PortalMagic : LaidOut<PortalMagic> {
  static constexpr std::size_t kSize = 133;

  CountedString<20> magicName;  // upper case
  CountedString<79> magicPath;  // upper case, no trailing backslash
  uint16_t nodeStatus = 0;      // 0 "All", 1 "Kwn", 2 "Pwd"
  uint16_t freeArea = 0;        // 0 "If access", 1 "Totally", 2 "No way!"
  CountedString<3> level;
  CountedString<10> password;
  CountedString<8> keys;  // 8 characters '0' or '1'
  CountedString<3> taskNumber;
};

template <>
struct LayoutOf<PortalMagic> {
  static constexpr auto kFields = MakeLayout<PortalMagic>(
      Counted<&PortalMagic::magicName>("magicName"), Counted<&PortalMagic::magicPath>("magicPath"),
      U16<&PortalMagic::nodeStatus>("nodeStatus"), U16<&PortalMagic::freeArea>("freeArea"),
      Counted<&PortalMagic::level>("level"), Counted<&PortalMagic::password>("password"),
      Counted<&PortalMagic::keys>("keys"), Counted<&PortalMagic::taskNumber>("taskNumber"));
};
inline constexpr const auto& kPortalMagicLayout = LayoutOf<PortalMagic>::kFields;
static_assert(LayoutSize(kPortalMagicLayout) == PortalMagic::kSize);

}  // namespace orv
