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

struct RaConfigRecord : LaidOut<RaConfigRecord> {
  static constexpr std::size_t kSize = 3186;

  CountedString<60> directory;
};

template <>
struct LayoutOf<RaConfigRecord> {
  static constexpr auto kFields = MakeLayout<RaConfigRecord>(
      Reserved<RaConfigRecord>(1056), Counted<&RaConfigRecord::directory>("directory"),
      Reserved<RaConfigRecord>(3186 - 1056 - 61));
};
inline constexpr const auto& kRaConfigLayout = LayoutOf<RaConfigRecord>::kFields;
static_assert(LayoutSize(kRaConfigLayout) == RaConfigRecord::kSize);

struct RaFilesRecord : LaidOut<RaFilesRecord> {
  static constexpr std::size_t kSize = 126;

  CountedString<kSize - 1> name;  // may claim the rest of the record
};

template <>
struct LayoutOf<RaFilesRecord> {
  static constexpr auto kFields = MakeLayout<RaFilesRecord>(Counted<&RaFilesRecord::name>("name"));
};
inline constexpr const auto& kRaFilesLayout = LayoutOf<RaFilesRecord>::kFields;
static_assert(LayoutSize(kRaFilesLayout) == RaFilesRecord::kSize);

}  // namespace orv
