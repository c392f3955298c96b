// The ZEP support unit's state and its small services: number and time
// texts, the calendar, the guarded open of an existing file.
#include "zep/utilities.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/dos_path.h"

namespace orv {
namespace {

constexpr std::array<uint8_t, 12> kMonthLength = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void AppendTwoDigits(std::string& out, int value) {
  if (value < 10) out += '0';
  out += std::to_string(value);
}

}  // namespace

ZepUnitState& ZepUnit() {
  static ZepUnitState state;
  return state;
}

void ZepUnitInit() {
  ZepDirectoryRefresh();
  // The flag is only raised, so a value set earlier survives a second call.
  if (SharingInstalled()) ZepUnit().sharingInstalled = true;
  ZepUnit().today = Today();
}

void ZepDirectoryRefresh() {
  ZepUnit().zepDirectory = EnvDirectory("ZEP");
}

std::string NumberText(uint32_t number) {
  return std::to_string(number);
}

std::string TimeText() {
  return TimeText(Now());
}

std::string TimeText(const DosTime& time) {
  std::string text;
  AppendTwoDigits(text, time.hour);
  text += ':';
  AppendTwoDigits(text, time.minute);
  text += ':';
  AppendTwoDigits(text, time.second);
  // Two-digit fields give exactly 8 characters, as in 09:05:07; a longer field would have the end
  // cut off.
  if (text.size() > 8) text.resize(8);
  return text;
}

bool IsLeapYear(uint16_t year) {
  // A century counts only when 400 divides it: 2000 does, 1900 does not.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint8_t DaysInMonth(int month, uint16_t year) {
  // Month 0 or 13 yields 0 days, which also keeps the table index within 0 to 11.
  if (month < 1 || month > 12) return 0;
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return kMonthLength[month - 1];
}

bool OpenFileChecked(RecordFile& file, std::string_view dosName) {
  // With file sharing loaded, a directory search (one that also finds hidden
  // and system files) decides first whether there is a file to open at all.
  if (ZepUnit().sharingInstalled && !FileExists(dosName)) return false;
  return file.Open(dosName, RecordFile::Mode::kRead);
}

bool OpenTextChecked(TextReader& file, std::string_view dosName) {
  // When the search finds nothing, the reader is left untouched.
  if (ZepUnit().sharingInstalled && !FileExists(dosName)) return false;
  return file.Open(dosName);
}

}  // namespace orv
