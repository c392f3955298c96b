// FILECFG.PRO: ProBoard's file areas, 266-byte records without a head, laid
// out by kProBoardAreaLayout. Unlike the other files, its texts are
// NUL-terminated character arrays of 80 bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

inline constexpr std::size_t kProBoardTextSize = 80;

// The characters before the first NUL of an 80-byte array, or all 80.
inline std::string_view NulTextView(const uint8_t* p) {
  const uint8_t* end = std::find(p, p + kProBoardTextSize, uint8_t{0});
  return std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
}
inline std::string ReadNulText(const uint8_t* p) {
  return std::string(NulTextView(p));
}

// Copies at most 80 characters; the zeroed bytes behind them end the text.
inline void WriteNulText(uint8_t* p, std::string_view text) {
  std::memcpy(p, text.data(), std::min(text.size(), kProBoardTextSize));
}

struct ProBoardAreaRecord : LaidOut<ProBoardAreaRecord> {
  static constexpr std::size_t kSize = 266;

  std::string name;
  std::string listPath;
  std::string path;
  uint16_t level = 0;
  uint32_t flags = 0;  // A = bit 31 ... Z = bit 6, 1 = bit 5 ... 6 = bit 0
  uint8_t cdRom = 0;   // '1' or 0
  uint16_t maxFiles = 0;
  uint16_t maxKb = 0;
  uint8_t notInTopFiles = 0;
  uint8_t freeArea = 0;
};

template <>
struct LayoutOf<ProBoardAreaRecord> {
  static constexpr auto kFields = MakeLayout<ProBoardAreaRecord>(
      NulText<&ProBoardAreaRecord::name, kProBoardTextSize>("name"),
      NulText<&ProBoardAreaRecord::listPath, kProBoardTextSize>("listPath"),
      NulText<&ProBoardAreaRecord::path, kProBoardTextSize>("path"),
      U16<&ProBoardAreaRecord::level>("level"), U32<&ProBoardAreaRecord::flags>("flags"),
      U8<&ProBoardAreaRecord::cdRom>("cdRom"), U16<&ProBoardAreaRecord::maxFiles>("maxFiles"),
      U16<&ProBoardAreaRecord::maxKb>("maxKb"),
      U8<&ProBoardAreaRecord::notInTopFiles>("notInTopFiles"),
      U8<&ProBoardAreaRecord::freeArea>("freeArea"), Reserved<ProBoardAreaRecord>(13));
};
inline constexpr const auto& kProBoardAreaLayout = LayoutOf<ProBoardAreaRecord>::kFields;
static_assert(LayoutSize(kProBoardAreaLayout) == ProBoardAreaRecord::kSize);

}  // namespace orv
