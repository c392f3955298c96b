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

namespace orv {

struct NemtNewAreaRecord {
  static constexpr std::size_t kSize = 230;

  CountedString<15> echoTag;
  CountedString<40> groupName;
  CountedString<60> description;
  CountedString<70> areaPath;

  static NemtNewAreaRecord decode(const uint8_t* p);
  // Bytes ORV does not interpret are written as 0.
  void encode(uint8_t* p) const;
};

inline constexpr auto kNemtNewAreaLayout = MakeLayout<NemtNewAreaRecord>(
    Counted<&NemtNewAreaRecord::echoTag>("echoTag"),
    Counted<&NemtNewAreaRecord::groupName>("groupName"),
    Counted<&NemtNewAreaRecord::description>("description"), Reserved<NemtNewAreaRecord>(8),
    Counted<&NemtNewAreaRecord::areaPath>("areaPath"), Reserved<NemtNewAreaRecord>(33));
static_assert(LayoutSize(kNemtNewAreaLayout) == NemtNewAreaRecord::kSize);

inline NemtNewAreaRecord NemtNewAreaRecord::decode(const uint8_t* p) {
  return DecodeRecord<NemtNewAreaRecord>(kNemtNewAreaLayout, p);
}
inline void NemtNewAreaRecord::encode(uint8_t* p) const {
  EncodeRecord(kNemtNewAreaLayout, *this, p);
}

}  // namespace orv
