// Fills the PORTAL.OKF records: one per file area, and one per magic.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "app/area_records.h"
#include "app/numeric_value.h"
#include "platform/dos_directory.h"

namespace orv {
namespace {

// 0 "All", 1 "Kwn", 2 "Pwd"; an unknown value is written as 0.
uint8_t NodeStatusByte(uint16_t nodeStatus) {
  return nodeStatus <= 2 ? static_cast<uint8_t>(nodeStatus) : uint8_t{0};
}

// The editor's choices 0 "If access", 1 "Totally", 2 "No way!" are Portal's
// 1, 2 and 0; an unknown value is written as 0.
uint8_t FreeAreaByte(uint16_t freeArea) {
  switch (freeArea) {
    case 0:
      return 1;
    case 1:
      return 2;
    default:
      return 0;
  }
}

// Bit i-1 is set when character i (1 to 8) is '1'.
uint8_t KeyBits(std::string_view keys) {
  uint8_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < keys.size(); ++i) {
    if (keys[i] == '1') bits = static_cast<uint8_t>(bits | (1u << i));
  }
  return bits;
}

constexpr std::size_t kPathAt = OffsetOf(kPortalOkLayout, "path");

}  // namespace

void EncodePortalParams(const AreaParams& params, uint8_t* record) {
  PortalOkRecord r;
  r.nodeStatus = NodeStatusByte(params.popNodeStatus);
  r.password.assign(params.popPassword.view());
  r.level = static_cast<uint8_t>(NumericValue(params.popLevel.view()));
  r.keys = KeyBits(params.popKeys.view());
  r.freeArea = FreeAreaByte(params.popFreeArea);
  r.taskNumber = static_cast<uint8_t>(NumericValue(params.popTaskNumber.view()));
  r.encode(record);
}

void PutPortalArea(std::string_view areaPath, uint8_t* record) {
  // An area has no magic name; Portal matches it by its path pattern. Only a
  // drive's root (C:\) still ends in a backslash after trimming. The pattern
  // is cut to the field as a whole.
  constexpr std::size_t kCapacity = decltype(PortalOkRecord::path)::kCapacity;
  const std::string_view pattern = DosDirectory(areaPath).EndsInBackslash() ? "*.*" : "\\*.*";
  uint8_t* text = record + kPathAt + 1;
  const std::size_t pathSize = std::min(areaPath.size(), kCapacity);
  const std::size_t patternSize = std::min(pattern.size(), kCapacity - pathSize);
  std::memcpy(text, areaPath.data(), pathSize);
  std::memcpy(text + pathSize, pattern.data(), patternSize);
  record[kPathAt] = static_cast<uint8_t>(pathSize + patternSize);
}

PortalOkRecord FillPortalAreaRecord(std::string_view areaPath, const AreaParams& params) {
  uint8_t bytes[PortalOkRecord::kSize];
  EncodePortalParams(params, bytes);
  PutPortalArea(areaPath, bytes);
  return PortalOkRecord::decode(bytes);
}

// A fresh record per magic, so that nothing of the magic before it (text
// bytes behind a shorter length, a status byte) ends up in the file.
PortalOkRecord FillPortalMagicRecord(const PortalMagic& magic) {
  PortalOkRecord r;
  r.nodeStatus = NodeStatusByte(magic.nodeStatus);
  r.magicName.assign(magic.magicName.view());
  r.path.assign(magic.magicPath.view());  // the magic's own path, no wildcard
  r.password.assign(magic.password.view());
  r.level = static_cast<uint8_t>(NumericValue(magic.level.view()));
  r.keys = KeyBits(magic.keys.view());
  r.freeArea = FreeAreaByte(magic.freeArea);
  r.taskNumber = static_cast<uint8_t>(NumericValue(magic.taskNumber.view()));
  return r;
}

}  // namespace orv
