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
#include <memory>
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

struct BbsAreaNode {
  ZepAreaRecord zepArea;
  uint8_t kind = kKindSuperBbs;
  uint8_t nameLength = 0;
  // The BBS area's name, the first field of its record in the BBS program's
  // list. Of that record the merge and the runs read nothing else, so only
  // the name is kept; its characters lie in the list's name store.
  const char* name = nullptr;

  std::string_view AreaName() const { return std::string_view(name, nameLength); }
};

struct BbsAreaList {
  std::vector<BbsAreaNode> nodes;  // the count is nodes.size()

  // Adds a node of the kind and name at the end, with the unassigned mark as
  // its ZEPAREA.CFG name. Names are counted strings: at most 255 characters.
  BbsAreaNode& Append(BbsKind kind, std::string_view name);

  // The first node whose ZEPAREA.CFG areaName equals name exactly (case
  // counts), as a walk from the head finds it; null when none. Valid after
  // IndexZepNames, until the list changes.
  const BbsAreaNode* FindByZepName(std::string_view name) const;
  void IndexZepNames();
  // Asks early for what FindByZepName(name) will look at.
  void PrefetchZepName(std::string_view name) const;

 private:
  // The names, in blocks that never move while the list lives.
  std::vector<std::unique_ptr<char[]>> nameBlocks_;
  std::size_t nameBlockFree_ = 0;
  char* nameBlockEnd_ = nullptr;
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
