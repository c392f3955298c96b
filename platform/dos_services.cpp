// The date, the time and the environment as DOS programs saw them.
#include "platform/dos_services.h"

#include <limits.h>
#include <unistd.h>

#include <ctime>

extern char** environ;

namespace orv {
namespace {

std::tm LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// DOS keeps environment names and values in short strings.
constexpr std::size_t kMaxEnvironmentName = 31;
constexpr std::size_t kMaxEnvironmentValue = 255;

}  // namespace

DosDate Today() {
  std::tm local = LocalNow();
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become year 2024, month 1.
  return DosDate{static_cast<uint16_t>(local.tm_year + 1900),
                 static_cast<uint16_t>(local.tm_mon + 1), static_cast<uint16_t>(local.tm_mday)};
}

DosTime Now() {
  std::tm local = LocalNow();
  // A leap second shows as 60 on the host; DOS clocks never did.
  int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return DosTime{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                 static_cast<uint8_t>(second)};
}

std::string ProgramPath() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink adds no terminating zero, so the returned length alone bounds the string; a failure
  // (-1) gives an empty one.
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string EnvironmentValue(std::string_view name) {
  std::string key(name.substr(0, kMaxEnvironmentName));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // With the '=' the prefix test matches whole names only: "PATH=" does not match "PATHEXT=...".
  key += '=';
  for (char** entry = environ; entry && *entry; ++entry) {
    std::string_view text(*entry);
    if (text.substr(0, key.size()) == key)
      return std::string(text.substr(key.size(), kMaxEnvironmentValue));
  }
  return {};
}

}  // namespace orv
