// RA's files, as far as ORV reads them: config.ra names the directory that
// holds files.ra, and files.ra lists the file areas, each record starting
// with the area's name. Everything else in them is RA's own.
//
// config.ra  one 3186-byte record (kRaConfigLayout)
// files.ra   126-byte records without a head (kRaFilesLayout)
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"
#include "platform/record_layout.h"

namespace orv {

struct RaConfigRecord {
  static constexpr std::size_t kSize = 3186;

  CountedString<60> directory;

  static RaConfigRecord decode(const uint8_t* p);
  // RA's bytes are unknown to ORV: every other byte is written as 0.
  void encode(uint8_t* p) const;
};

inline constexpr auto kRaConfigLayout = MakeLayout<RaConfigRecord>(
    Reserved<RaConfigRecord>(1056), Counted<&RaConfigRecord::directory>("directory"),
    Reserved<RaConfigRecord>(3186 - 1056 - 61));
static_assert(LayoutSize(kRaConfigLayout) == RaConfigRecord::kSize);

inline RaConfigRecord RaConfigRecord::decode(const uint8_t* p) {
  return DecodeRecord<RaConfigRecord>(kRaConfigLayout, p);
}
inline void RaConfigRecord::encode(uint8_t* p) const {
  EncodeRecord(kRaConfigLayout, *this, p);
}

struct RaFilesRecord {
  static constexpr std::size_t kSize = 126;

  CountedString<kSize - 1> name;  // may claim the rest of the record

  static RaFilesRecord decode(const uint8_t* p);
  void encode(uint8_t* p) const;
};

inline constexpr auto kRaFilesLayout =
    MakeLayout<RaFilesRecord>(Counted<&RaFilesRecord::name>("name"));
static_assert(LayoutSize(kRaFilesLayout) == RaFilesRecord::kSize);

inline RaFilesRecord RaFilesRecord::decode(const uint8_t* p) {
  return DecodeRecord<RaFilesRecord>(kRaFilesLayout, p);
}
inline void RaFilesRecord::encode(uint8_t* p) const {
  EncodeRecord(kRaFilesLayout, *this, p);
}

}  // namespace orv
