// The other DOS services ORV uses, as the host offers them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

struct DosDate {
  uint16_t year = 1980;
  uint16_t month = 1;
  uint16_t day = 1;
};

struct DosTime {
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
};

DosDate Today();  // local time
DosTime Now();    // local time

// File sharing (SHARE) is never installed on the host.
inline bool SharingInstalled() {
  return false;
}

// The largest free memory block is always ample.
inline std::size_t LargestFreeBlock() {
  return std::size_t{1} << 30;
}

// DOS version 7, so the help locator uses the program's own path.
inline int DosVersion() {
  return 7;
}

// The program's own path (/proc/self/exe).
std::string ProgramPath();

// Plain value of an environment variable: the name upper-cased (a to z) and
// cut to 31 characters, the value cut to 255; empty when unset.
std::string EnvironmentValue(std::string_view name);

}  // namespace orv
