// BbsAreaList: the file areas of the BBS program ZEP works on, read from
// that program's own area list, each with the ZEPAREA.CFG record it gets.
//
// The readers build the list in file order; MergeZepArea then gives every
// node the old ZEPAREA.CFG record of the same name, or a default record. The
// conversion run looks nodes up by their ZEPAREA.CFG name to carry ZEP's own
// values into the rebuilt file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"
#include "platform/text_index.h"
#include "zep/zep_area_record.h"

namespace orv {

// The BBS kind of a node, which tells the layout of its BBS area record.
enum BbsKind : uint8_t {
  kKindSuperBbs = 0,
  kKindRa = 2,
  kKindRa2 = 3,  // handled like kKindRa; no reader sets it
  kKindCtl = 4,
  kKindNemt = 5,
  kKindProBoard = 6,
};

// The areaName a reader puts into a node until the merge assigns a record.
inline constexpr char kUnassignedMark = '\xF8';

inline constexpr std::size_t kBbsAreaRecordSize = 253;

struct BbsAreaNode {
  ZepAreaRecord zepArea;
  uint8_t kind = kKindSuperBbs;
  // The BBS program's record; its first field is the area name as a counted
  // string in every kind.
  std::array<uint8_t, kBbsAreaRecordSize> bbsRecord{};

  std::string_view AreaName() const {
    return std::string_view(reinterpret_cast<const char*>(&bbsRecord[1]),
                            std::min<std::size_t>(bbsRecord[0], kBbsAreaRecordSize - 1));
  }
};

struct BbsAreaList {
  std::vector<BbsAreaNode> nodes;  // the count is nodes.size()

  // The first node whose ZEPAREA.CFG areaName equals name exactly (case
  // counts), as a walk from the head finds it; null when none. Valid after
  // IndexZepNames, until the list changes.
  const BbsAreaNode* FindByZepName(std::string_view name) const;
  void IndexZepNames();
  // Asks early for what FindByZepName(name) will look at.
  void PrefetchZepName(std::string_view name) const;

 private:
  TextIndex zepNameIndex_;
};

BbsAreaList& TheBbsAreaList();

// Frees every node.
void ClearBbsAreaList();
// ClearBbsAreaList, then the SLIST list.
void ReleaseAreaLists();
// ReleaseAreaLists, the exclude patterns and the log buffer (not written).
void ReleaseAll();

// Reads ZEP directory + "zeparea.cfg" into the list: the first node whose BBS
// area name equals a record's areaName (exactly; RA names must not be empty)
// takes the record. Every node still unassigned then gets the default record.
void MergeZepArea();

// The 20 bytes a rebuilt ZEPAREA.CFG starts with.
struct LeadingBlock {
  std::array<uint8_t, ZepAreaRecord::kLeadingBlockSize> bytes{};
};

// The old file's leading block when it has one (its size is not a whole
// number of records and at least 20 bytes); 20 zero bytes otherwise, so that
// no bytes of a record become the block. The file is positioned at its start.
LeadingBlock ReadLeadingBlock(RecordFile& file);
void WriteLeadingBlock(RecordFile& file, const LeadingBlock& block);

}  // namespace orv
