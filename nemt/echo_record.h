// NEECHO.CFF: NEMT's file echoes. A 3-byte head, then one 465-byte record
// per echo (kNemtEchoLayout). Only the fields there mean something to ORV;
// the rest is NEMT's. groupIndex indexes NEGROUP.CFF, 0 being the first
// group; number is carried into ZEP's area list, not used.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "nemt/group_record.h"
#include "platform/bytes.h"
#include "platform/record_layout.h"
#include "platform/record_shape.h"

namespace orv {

struct NemtEchoRecord : LaidOut<NemtEchoRecord> {
  static constexpr std::size_t kSize = 465;

  CountedString<15> echoTag;
  CountedString<70> areaPath;
  CountedString<60> description;
  uint16_t groupIndex = 0;
  uint16_t number = 0;
};

template <>
struct LayoutOf<NemtEchoRecord> {
  static constexpr auto kFields = MakeLayout<NemtEchoRecord>(
      Counted<&NemtEchoRecord::echoTag>("echoTag"), Counted<&NemtEchoRecord::areaPath>("areaPath"),
      Counted<&NemtEchoRecord::description>("description"), Reserved<NemtEchoRecord>(26),
      U16<&NemtEchoRecord::groupIndex>("groupIndex"), Reserved<NemtEchoRecord>(244),
      U16<&NemtEchoRecord::number>("number"), Reserved<NemtEchoRecord>(43));
};
inline constexpr const auto& kNemtEchoLayout = LayoutOf<NemtEchoRecord>::kFields;
static_assert(LayoutSize(kNemtEchoLayout) == NemtEchoRecord::kSize);

// NEECHO.CFF's shape. NEMT always writes the whole list, its head first, so
// a file shorter than its head (an empty one too) or one that ends inside a
// record was cut (a copy broken off, a full disk): which echoes it lacks
// cannot be known. It is no list of echoes, and no run converts from it or
// checks against it; the runs' readers stop with "the file ends inside a
// record".
constexpr RecordShape NemtEchoShapeOf(uint64_t size) {
  return FixedShapeOf(size, kNemtHeadSize, NemtEchoRecord::kSize);
}

}  // namespace orv
