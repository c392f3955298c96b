// NEMAIN.CFF: NEMT's main settings. ORV reads three blocks from the start of
// the file (3, 12 and 731 bytes, 746 in all, kNemtMainLayout) and uses one
// field of the third: the directory of NE_AUTO.IFE.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct NemtMainRecord : LaidOut<NemtMainRecord> {
  static constexpr std::size_t kHeadSize = 3;
  static constexpr std::size_t kSecondSize = 12;
  static constexpr std::size_t kSettingsSize = 731;
  static constexpr std::size_t kSize = kHeadSize + kSecondSize + kSettingsSize;  // 746
  // The settings block leaves 234 bytes for the directory: a length byte and
  // 233 characters.
  static constexpr std::size_t kNewAreaDirCapacity = 233;

  // Directory of NE_AUTO.IFE with its own trailing backslash; empty means the
  // current directory.
  std::string newAreaDir;
};

template <>
struct LayoutOf<NemtMainRecord> {
  static constexpr auto kFields = MakeLayout<NemtMainRecord>(
      Reserved<NemtMainRecord>(NemtMainRecord::kHeadSize),
      Reserved<NemtMainRecord>(NemtMainRecord::kSecondSize), Reserved<NemtMainRecord>(497),
      CountedText<&NemtMainRecord::newAreaDir, NemtMainRecord::kNewAreaDirCapacity>("newAreaDir"));
};
inline constexpr const auto& kNemtMainLayout = LayoutOf<NemtMainRecord>::kFields;
static_assert(LayoutSize(kNemtMainLayout) == NemtMainRecord::kSize);

// Reads NEMT directory + "NEMAIN.CFF". False when the file does not open; a
// file shorter than the three blocks throws RuntimeError(100).
bool ReadNemtMain(std::string_view nemtDirectory, NemtMainRecord& result);

}  // namespace orv
