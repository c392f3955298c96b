#include "nemt/main_record.h"

#include <array>
#include <string>

#include "platform/record_file.h"

namespace orv {

bool ReadNemtMain(std::string_view nemtDirectory, NemtMainRecord& result) {
  RecordFile file;
  if (!file.Open(std::string(nemtDirectory) + "NEMAIN.CFF", RecordFile::Mode::kRead)) return false;
  std::array<uint8_t, NemtMainRecord::kHeadSize> head;
  std::array<uint8_t, NemtMainRecord::kSecondSize> second;
  std::array<uint8_t, NemtMainRecord::kSettingsSize> settings;
  file.Read(head);
  file.Read(second);
  file.Read(settings);
  file.Close();
  result = NemtMainRecord::decodeSettings(settings.data());
  return true;
}

}  // namespace orv
