// The ZEP support unit's shared services: its start-up state, number and
// time texts, the calendar and the guarded opening of existing files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos_services.h"
#include "platform/record_file.h"
#include "platform/text_file.h"

namespace orv {

// Process-wide state of the ZEP support unit.
struct ZepUnitState {
  std::string zepDirectory;  // value of ZEP as a prefix, or empty
  bool sharingInstalled = false;
  DosDate today;
  // Log settings, set by the ZEP.CFG reader.
  bool logEnabled = true;
  std::string logFileName = "ZEP.LOG";
  // A dry run changes no file, the log file included.
  bool dryRun = false;
};

ZepUnitState& ZepUnit();

// ZEP directory, file-sharing check, today's date.
void ZepUnitInit();
// ZEP directory := EnvDirectory("ZEP").
void ZepDirectoryRefresh();

// Decimal, no sign, padding or separators.
std::string NumberText(uint32_t number);
// "HH:MM:SS" of the current local time.
std::string TimeText();
std::string TimeText(const DosTime& time);

bool IsLeapYear(uint16_t year);
uint8_t DaysInMonth(int month, uint16_t year);

// Open an existing file for reading; with file sharing installed, only after
// a directory search found it. False when it did not open; nothing is
// reported.
bool OpenFileChecked(RecordFile& file, std::string_view dosName);
bool OpenTextChecked(TextReader& file, std::string_view dosName);

}  // namespace orv
