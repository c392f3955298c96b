// FILECFG.PRO: ProBoard's file areas, 266-byte records without a head.
// Unlike the other files, its texts are NUL-terminated character arrays.
//
//   offset width  field
//        0    80  name            NUL-terminated
//       80    80  listPath        NUL-terminated; 80 characters fill it
//      160    80  path            NUL-terminated
//      240     2  level
//      242     4  flags           A = bit 31 ... Z = bit 6, 1 = bit 5 ... 6 = bit 0
//      246     1  cdRom           '1' or 0
//      247     2  maxFiles
//      249     2  maxKb
//      251     1  notInTopFiles
//      252     1  freeArea
//      253    13  (reserved)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orv {

inline constexpr std::size_t kProBoardTextSize = 80;

// The characters before the first NUL of an 80-byte array, or all 80.
inline std::string ReadNulText(const uint8_t* p) {
  const uint8_t* end = std::find(p, p + kProBoardTextSize, uint8_t{0});
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
}

// Copies at most 80 characters; the zeroed bytes behind them end the text.
inline void WriteNulText(uint8_t* p, std::string_view text) {
  std::memcpy(p, text.data(), std::min(text.size(), kProBoardTextSize));
}

struct ProBoardAreaRecord {
  static constexpr std::size_t kSize = 266;

  std::string name;
  std::string listPath;
  std::string path;
  uint16_t level = 0;
  uint32_t flags = 0;
  uint8_t cdRom = 0;
  uint16_t maxFiles = 0;
  uint16_t maxKb = 0;
  uint8_t notInTopFiles = 0;
  uint8_t freeArea = 0;

  static ProBoardAreaRecord decode(const uint8_t* p) {
    ProBoardAreaRecord r;
    r.name = ReadNulText(p + 0);
    r.listPath = ReadNulText(p + 80);
    r.path = ReadNulText(p + 160);
    r.level = GetU16(p + 240);
    r.flags = GetU32(p + 242);
    r.cdRom = p[246];
    r.maxFiles = GetU16(p + 247);
    r.maxKb = GetU16(p + 249);
    r.notInTopFiles = p[251];
    r.freeArea = p[252];
    return r;
  }
  // Every byte is set; reserved bytes are 0. Texts longer than 80 are cut.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    WriteNulText(p + 0, name);
    WriteNulText(p + 80, listPath);
    WriteNulText(p + 160, path);
    PutU16(p + 240, level);
    PutU32(p + 242, flags);
    p[246] = cdRom;
    PutU16(p + 247, maxFiles);
    PutU16(p + 249, maxKb);
    p[251] = notInTopFiles;
    p[252] = freeArea;
  }
};

}  // namespace orv
