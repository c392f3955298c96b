// NE_AUTO.IFE: the areas NEMT created on its own since the file was last
// removed. No head; one 230-byte record per new area (kNemtNewAreaLayout),
// in the order NEMT appended them. The batch run also holds the area it
// works on in this form.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"
#include "platform/record_shape.h"

namespace orv {

struct NemtNewAreaRecord : LaidOut<NemtNewAreaRecord> {
  static constexpr std::size_t kSize = 230;

  CountedString<15> echoTag;
  CountedString<40> groupName;
  CountedString<60> description;
  CountedString<70> areaPath;
};

template <>
struct LayoutOf<NemtNewAreaRecord> {
  static constexpr auto kFields = MakeLayout<NemtNewAreaRecord>(
      Counted<&NemtNewAreaRecord::echoTag>("echoTag"),
      Counted<&NemtNewAreaRecord::groupName>("groupName"),
      Counted<&NemtNewAreaRecord::description>("description"), Reserved<NemtNewAreaRecord>(8),
      Counted<&NemtNewAreaRecord::areaPath>("areaPath"), Reserved<NemtNewAreaRecord>(33));
};
inline constexpr const auto& kNemtNewAreaLayout = LayoutOf<NemtNewAreaRecord>::kFields;
static_assert(LayoutSize(kNemtNewAreaLayout) == NemtNewAreaRecord::kSize);

// NE_AUTO.IFE's shape: records from the first byte on, no head. NEMT
// appends one whole record per new area, so a file that ends inside a
// record was cut: the area there is not known whole, and a run reads none
// of the list rather than deliver an area with a cut name or directory.
constexpr RecordShape NemtNewAreaShapeOf(uint64_t size) {
  return FixedShapeOf(size, 0, NemtNewAreaRecord::kSize);
}

}  // namespace orv
