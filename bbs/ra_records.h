// RA's files, as far as ORV reads them: config.ra names the directory that
// holds files.ra, and files.ra lists the file areas, each record starting
// with the area's name. Everything else in them is RA's own.
//
// config.ra  one 3186-byte record; at offset 1056 the directory of
//            files.ra, a counted string of capacity 60
// files.ra   126-byte records without a head; at offset 0 the area name, a
//            counted string that may claim the rest of the record
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/bytes.h"

namespace orv {

struct RaConfigRecord {
  static constexpr std::size_t kSize = 3186;
  static constexpr std::size_t kDirectoryOffset = 1056;

  CountedString<60> directory;

  static RaConfigRecord decode(const uint8_t* p) {
    RaConfigRecord r;
    r.directory.decode(p + kDirectoryOffset);
    return r;
  }
  // RA's bytes are unknown to ORV: every other byte is written as 0.
  void encode(uint8_t* p) const {
    std::fill(p, p + kSize, uint8_t{0});
    directory.encode(p + kDirectoryOffset);
  }
};

struct RaFilesRecord {
  static constexpr std::size_t kSize = 126;
  static constexpr std::size_t kNameOffset = 0;

  CountedString<kSize - 1> name;

  static RaFilesRecord decode(const uint8_t* p) {
    RaFilesRecord r;
    r.name.decode(p + kNameOffset);
    return r;
  }
  void encode(uint8_t* p) const { name.encode(p + kNameOffset); }
};

}  // namespace orv
