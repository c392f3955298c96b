// The form of a ZEPAREA.CFG: whether ZEP's 20-byte leading block is there,
// and whether its records are of 92 bytes or of the older 77.
//
// The size alone tells most files apart, but some sizes fit both forms: 77
// records of 92 bytes are 92 of 77, and with the leading block in one reading
// and not in the other there are more (27, 50, 77, 104, ... records of 92
// bytes). There the records decide: in the wrong reading some record's name
// is longer than its field, or a switch holds what ZEP never writes. When
// both readings look like records, or neither does, the form cannot be told,
// and the file must be neither read nor appended to in a guessed form.
//
// Every reader and writer of the file (the merge, both batch runs, the check
// and orvdump) takes the form from here, so that none reads it otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/record_file.h"
#include "zep/zep_area_record.h"

namespace orv {

struct ZepAreaShape {
  enum class Verdict {
    kWhole,   // a head (or none) and whole records
    kTorn,    // no form fits the size: the last record is cut
    kUntold,  // both forms fit, and the records do not tell which it is
  };
  Verdict verdict = Verdict::kWhole;
  std::size_t recordSize = ZepAreaRecord::kSize;  // kUntold: the current form's
  uint64_t headSize = 0;                          // 0, or the leading block's 20
  uint64_t records = 0;                           // whole records behind the head
  uint64_t tornBytes = 0;                         // kTorn: bytes of the cut record

  bool Whole() const { return verdict == Verdict::kWhole; }
};

// Why a file of the verdict kUntold is not read.
inline constexpr std::string_view kZepAreaFormUntold =
    "its size fits 92-byte and 77-byte records alike, and its records do not tell which";

// The form of a ZEPAREA.CFG. An empty file, and one of its leading block
// alone, are of the current form. A torn file is read as far as it goes in
// the current form, behind a leading block. Only where the size fits both
// forms are records read; the file's position stays.
ZepAreaShape DetectZepAreaRecordSize(RecordFile& file);
// The same for a file's bytes in memory.
ZepAreaShape DetectZepAreaRecordSize(std::span<const uint8_t> bytes);

}  // namespace orv
