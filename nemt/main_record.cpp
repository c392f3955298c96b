// NEMAIN.CFF read as NEMT writes it, in its three blocks.
#include "nemt/main_record.h"

#include <array>
#include <span>
#include <string>

#include "platform/record_file.h"

namespace orv {

// The name is appended directly, so nemtDirectory must end in its own separator. result is
// assigned only after all three reads, so a failed open leaves it untouched.
bool ReadNemtMain(std::string_view nemtDirectory, NemtMainRecord& result) {
  RecordFile file;
  if (!file.Open(std::string(nemtDirectory) + "NEMAIN.CFF", RecordFile::Mode::kRead)) return false;
  std::array<uint8_t, NemtMainRecord::kSize> blocks;
  const std::span<uint8_t> all(blocks);
  file.Read(all.subspan(0, NemtMainRecord::kHeadSize));
  file.Read(all.subspan(NemtMainRecord::kHeadSize, NemtMainRecord::kSecondSize));
  // Takes the rest, bytes 15 to 745, so the uninitialized buffer is full before decode.
  file.Read(all.subspan(NemtMainRecord::kHeadSize + NemtMainRecord::kSecondSize));
  file.Close();
  result = NemtMainRecord::decode(blocks.data());
  return true;
}

}  // namespace orv
