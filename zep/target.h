// The five targets ORV writes, each described once: the letter the command
// line and --check=FSPOC name it by, its bit in an update set, its file's
// name, how the console names it, the shape of its entries and where it
// lives. Every run, the command line, the writers and orvdump read these
// facts here; the orders the runs take the targets in are columns of the
// same table.
//
// The table lives beside ZEP's side because that is the lowest layer that
// knows every target's record and place (ZEP's directory among them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/main_settings.h"
#include "platform/record_shape.h"
#include "zep/zep_area_record.h"

namespace orv {

// The targets, in the order the runs open them, the check looks at them and
// the dry run reports them.
enum class Target : uint8_t { kSuperBbs, kProBoard, kCtl, kPortal, kZep };
inline constexpr std::size_t kTargetCount = 5;

// How a target's entries lie in its file.
enum class TargetShape : uint8_t {
  kRecords,  // records of one fixed size from the first byte on
  kLines,    // lines of text (ZEPEARCH.CTL)
  kZepArea,  // ZEPAREA.CFG: the file's own size and records tell its form
};

struct TargetRow {
  Target target;
  char letter;           // as /U and --check=FSPOC name it
  uint16_t bit;          // in an update set (UpdateBit)
  const char* fileName;  // as "ERROR: <file> not updated" names it
  const char* shown;     // as "Updating", "Already in" and the check name it
  TargetShape shape;
  std::size_t recordSize;  // a whole record as the writers make it; 0 for lines
  const char* unit;        // what the dry run counts
  // The place of the target in the order an area's entries are written,
  // and in the order the replacements are put in place.
  uint8_t writeRank;
  uint8_t commitRank;
};

inline constexpr std::array<TargetRow, kTargetCount> kTargetTable = {{
    {Target::kSuperBbs, 'S', kUpdateSuperBbs, "zepearch.bbs", "SuperBBS-Config",
     TargetShape::kRecords, SuperBbsAreaRecord::kSize, "record", 0, 0},
    {Target::kProBoard, 'P', kUpdateProBoard, "FILECFG.PRO", "Proboard-Config",
     TargetShape::kRecords, ProBoardAreaRecord::kSize, "record", 4, 3},
    {Target::kCtl, 'C', kUpdateCtl, "ZEPEARCH.CTL", "ZEPEARCH.CTL", TargetShape::kLines, 0, "line",
     1, 1},
    {Target::kPortal, 'O', kUpdatePortal, "PORTAL.OKF", "Portal-OK-File", TargetShape::kRecords,
     PortalOkRecord::kSize, "record", 3, 4},
    {Target::kZep, 'F', kUpdateZep, "ZEPAREA.CFG", "ZEP-Config", TargetShape::kZepArea,
     ZepAreaRecord::kSize, "record", 2, 2},
}};

constexpr const TargetRow& RowOf(Target target) {
  return kTargetTable[static_cast<std::size_t>(target)];
}
constexpr std::size_t IndexOf(Target target) {
  return static_cast<std::size_t>(target);
}

// The size of a target's records where it is the same in every file: 0 for
// ZEPEARCH.CTL, whose entries are lines, and for ZEPAREA.CFG, whose size
// the file's own tells.
constexpr std::size_t FixedRecordSize(Target target) {
  return RowOf(target).shape == TargetShape::kRecords ? RowOf(target).recordSize : 0;
}

// The shape of a target file of fixed records (kRecords) of that size:
// records from the first byte on. A BBS program writes whole records, so
// one that ends inside a record was cut or is no such list: the automatic
// run does not append to it (its new records would land at shifted offsets
// and the program would read them torn) and the check does not read it;
// both leave it out with kPartialRecord.
constexpr RecordShape FixedTargetShapeOf(Target target, uint64_t size) {
  return FixedShapeOf(size, 0, RowOf(target).recordSize);
}
// Why a torn target (of fixed records, or a torn ZEPAREA.CFG) is left out.
inline constexpr const char* kPartialRecord = "ends in a partial record";

// The target of a letter (upper case), if any.
std::optional<Target> TargetOfLetter(char letter);

namespace detail {
template <uint8_t TargetRow::*Rank>
constexpr std::array<Target, kTargetCount> OrderBy() {
  std::array<Target, kTargetCount> order{};
  for (const TargetRow& row : kTargetTable) order[row.*Rank] = row.target;
  return order;
}
}  // namespace detail

// The order each area's entries go to the targets.
inline constexpr std::array<Target, kTargetCount> kWriteOrder =
    detail::OrderBy<&TargetRow::writeRank>();
// The order the replacements take their targets' places.
inline constexpr std::array<Target, kTargetCount> kCommitOrder =
    detail::OrderBy<&TargetRow::commitRank>();

// Where the target lives, as a DOS name: SuperBBS's list and the control
// file in SBBS's directory, ProBoard's in PROBOARD's, Portal's in the
// configured Portal directory (the working directory when none is set),
// ZEPAREA.CFG in ZEP's.
std::string TargetDosName(Target target, const MainSettings& settings);

}  // namespace orv
