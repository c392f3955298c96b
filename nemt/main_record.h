// NEMAIN.CFF: NEMT's main settings. ORV reads three blocks from the start of
// the file (3, 12 and 731 bytes) and uses one field of the third: the
// directory of NE_AUTO.IFE, a counted string at file offset 512.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace orv {

struct NemtMainRecord {
  static constexpr std::size_t kHeadSize = 3;
  static constexpr std::size_t kSecondSize = 12;
  static constexpr std::size_t kSettingsSize = 731;
  static constexpr std::size_t kSize = kHeadSize + kSecondSize + kSettingsSize;  // 746
  static constexpr std::size_t kNewAreaDirOffset = 497;  // inside the settings block
  // The settings block leaves 234 bytes for the directory: a length byte and
  // 233 characters.
  static constexpr std::size_t kNewAreaDirCapacity = kSettingsSize - kNewAreaDirOffset - 1;

  // Directory of NE_AUTO.IFE with its own trailing backslash; empty means the
  // current directory.
  std::string newAreaDir;

  static NemtMainRecord decodeSettings(const uint8_t* settings) {
    NemtMainRecord r;
    r.newAreaDir = ReadCountedText(settings + kNewAreaDirOffset, kNewAreaDirCapacity);
    return r;
  }
  // The whole 746 bytes, every byte ORV does not interpret 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    WriteCountedText(p + kHeadSize + kSecondSize + kNewAreaDirOffset, kNewAreaDirCapacity,
                     newAreaDir);
  }
};

// Reads NEMT directory + "NEMAIN.CFF". False when the file does not open; a
// file shorter than the three blocks throws RuntimeError(100).
bool ReadNemtMain(std::string_view nemtDirectory, NemtMainRecord& result);

}  // namespace orv
