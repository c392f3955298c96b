// NEGROUP.CFF: NEMT's groups. A 3-byte head, then one 70-byte record per
// group in NEMT's order (kNemtGroupLayout); a group's index is its position
// counted from 0. ORV only reads the group name at the start of each record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

inline constexpr std::size_t kNemtHeadSize = 3;

struct NemtGroupRecord : LaidOut<NemtGroupRecord> {
  static constexpr std::size_t kSize = 70;

  CountedString<kSize - 1> groupName;  // ORV keeps at most 40 characters
};

template <>
struct LayoutOf<NemtGroupRecord> {
  static constexpr auto kFields =
      MakeLayout<NemtGroupRecord>(Counted<&NemtGroupRecord::groupName>("groupName"));
};
inline constexpr const auto& kNemtGroupLayout = LayoutOf<NemtGroupRecord>::kFields;
static_assert(LayoutSize(kNemtGroupLayout) == NemtGroupRecord::kSize);

}  // namespace orv
