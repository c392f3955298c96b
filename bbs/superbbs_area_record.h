// zepearch.bbs: SuperBBS's file areas, 253-byte records without a head, laid
// out by kSuperBbsAreaLayout.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct SuperBbsAreaRecord : LaidOut<SuperBbsAreaRecord> {
  static constexpr std::size_t kSize = 253;

  CountedString<60> name;
  CountedString<79> path;
  uint16_t security = 0;
  std::array<uint8_t, 4> flags{};  // A, B, C, D: one 8-bit set each
  uint8_t optionsOff = 0;          // a set bit turns its option off
  uint8_t minAge = 0;
  CountedString<67> listPath;  // the FILES.BBS list
};

template <>
struct LayoutOf<SuperBbsAreaRecord> {
  static constexpr auto kFields = MakeLayout<SuperBbsAreaRecord>(
      Counted<&SuperBbsAreaRecord::name>("name"), Counted<&SuperBbsAreaRecord::path>("path"),
      U16<&SuperBbsAreaRecord::security>("security"), U8At<&SuperBbsAreaRecord::flags, 0>("flagsA"),
      U8At<&SuperBbsAreaRecord::flags, 1>("flagsB"), U8At<&SuperBbsAreaRecord::flags, 2>("flagsC"),
      U8At<&SuperBbsAreaRecord::flags, 3>("flagsD"), Reserved<SuperBbsAreaRecord>(6),
      U8<&SuperBbsAreaRecord::optionsOff>("optionsOff"), U8<&SuperBbsAreaRecord::minAge>("minAge"),
      Counted<&SuperBbsAreaRecord::listPath>("listPath"), Reserved<SuperBbsAreaRecord>(30));
};
inline constexpr const auto& kSuperBbsAreaLayout = LayoutOf<SuperBbsAreaRecord>::kFields;
static_assert(LayoutSize(kSuperBbsAreaLayout) == SuperBbsAreaRecord::kSize);

}  // namespace orv
