#include "zep/utilities.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace orv {
namespace {

constexpr std::size_t kMaxDirectory = 255;

// Code page 437 upper-casing: ASCII letters, and the national letters that
// have a capital in the code page; the others take the plain ASCII capital
// (é has É, but â only has A).
constexpr std::array<uint8_t, 256> MakeUpcaseTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<uint8_t>(c - 0x20);
  constexpr uint8_t kNational[][2] = {
      {0x81, 0x9A}, {0x82, 0x90}, {0x83, 0x41}, {0x84, 0x8E}, {0x85, 0x41}, {0x86, 0x8F},
      {0x87, 0x80}, {0x88, 0x45}, {0x89, 0x45}, {0x8A, 0x45}, {0x8B, 0x49}, {0x8C, 0x49},
      {0x8D, 0x49}, {0x91, 0x92}, {0x93, 0x4F}, {0x94, 0x99}, {0x95, 0x4F}, {0x96, 0x55},
      {0x97, 0x55}, {0xA0, 0x41}, {0xA1, 0x49}, {0xA2, 0x4F}, {0xA3, 0x55}, {0xA4, 0xA5},
  };
  for (const auto& pair : kNational) table[pair[0]] = pair[1];
  return table;
}

constexpr std::array<uint8_t, 256> kUpcase = MakeUpcaseTable();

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
  if (SharingInstalled()) ZepUnit().sharingInstalled = true;
  ZepUnit().today = Today();
}

void ZepDirectoryRefresh() {
  ZepUnit().zepDirectory = EnvDirectory("ZEP");
}

std::string EnvDirectory(std::string_view variable) {
  const char* value = std::getenv(std::string(variable).c_str());
  if (!value) return {};
  std::string directory(value);
  std::string::size_type last = directory.find_last_not_of(' ');
  directory.erase(last == std::string::npos ? 0 : last + 1);
  if (!directory.empty() && directory.back() != '\\' && directory.back() != '/') directory += '\\';
  if (directory.size() > kMaxDirectory) directory.resize(kMaxDirectory);
  return directory;
}

uint8_t UpcaseChar(uint8_t c) {
  return kUpcase[c];
}

std::string UpcaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(kUpcase[static_cast<uint8_t>(c)]);
  return out;
}

UpcasedText UpcaseShort(std::string_view text) {
  UpcasedText out;
  out.length = std::min(text.size(), out.chars.size());
  for (std::size_t i = 0; i < out.length; ++i)
    out.chars[i] = static_cast<char>(kUpcase[static_cast<uint8_t>(text[i])]);
  return out;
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
  if (text.size() > 8) text.resize(8);
  return text;
}

bool IsLeapYear(uint16_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

uint8_t DaysInMonth(int month, uint16_t year) {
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
  if (ZepUnit().sharingInstalled && !FileExists(dosName)) return false;
  return file.Open(dosName);
}

}  // namespace orv
