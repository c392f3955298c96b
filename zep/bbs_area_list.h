// BbsAreaList: the file areas of the BBS program ZEP works on, read from
// that program's own area list, each with the ZEPAREA.CFG record it gets.
//
// The readers build the list in file order; MergeZepArea then gives every
// node the old ZEPAREA.CFG record of the same name, or a default record. The
// conversion run looks nodes up by their ZEPAREA.CFG name to carry ZEP's own
// values into the rebuilt file. Those two words are all a rebuild takes of
// an old record, so they are all the list keeps of it.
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

// Which ZEPAREA.CFG record a node has, when it is no old record of the
// list's own.
inline constexpr int32_t kNoZepRecord = -1;       // none yet: the unassigned mark
inline constexpr int32_t kDefaultZepRecord = -2;  // the default record of its name

struct BbsAreaNode {
  // The BBS area's name, the first field of its record in the BBS program's
  // list. Of that record the merge and the runs read nothing else, so only
  // the name is kept; its characters lie in the list's name store.
  const char* name = nullptr;
  uint8_t nameLength = 0;
  uint8_t kind = kKindSuperBbs;
  // No node before it has its ZEPAREA.CFG name (set by the merge).
  bool firstOfZepName = false;
  // The position of its old ZEPAREA.CFG record among the list's, or
  // kNoZepRecord, or kDefaultZepRecord.
  int32_t zepRecord = kNoZepRecord;

  std::string_view AreaName() const { return std::string_view(name, nameLength); }
};

struct BbsAreaList {
  std::vector<BbsAreaNode> nodes;  // the count is nodes.size()
  // Set by MergeZepArea when ZEPAREA.CFG is there but could not be opened,
  // or its form could not be told (the host file and the reason): the nodes
  // then lack their old records, and a ZEPAREA.CFG rebuilt from them would
  // lose every area's values.
  std::string zepAreaUnreadFile, zepAreaUnreadReason;

  // Adds a node of the kind and name at the end, without a ZEPAREA.CFG
  // record yet. Names are counted strings: at most 255 characters.
  BbsAreaNode& Append(BbsKind kind, std::string_view name);

  // The carried words of the node's ZEPAREA.CFG record: the old one's the
  // merge gave it; 0 for the default record and before the merge.
  ZepCarriedWords CarriedWords(const BbsAreaNode& node) const;
  // That record's areaName: the node's own name, which the merge matched
  // (a default record holds it as far as its field goes), or before the
  // merge the unassigned mark.
  std::string_view ZepName(const BbsAreaNode& node) const;
  // Gives the node the old record of its name (in place of the one it had).
  void GiveZepRecord(BbsAreaNode& node, const ZepCarriedWords& words);
  void ReserveZepRecords(std::size_t count) { carried_.reserve(count); }

  // The first node whose ZEPAREA.CFG areaName equals name exactly (case
  // counts), as a walk from the head finds it; null when none. Valid after
  // IndexZepNames, until the list changes.
  const BbsAreaNode* FindByZepName(std::string_view name) const;
  void IndexZepNames();
  // Takes an index of the nodes' ZEPAREA.CFG names made otherwise (the
  // merge's index of the BBS names, when each node's two names are one).
  void TakeZepNameIndex(TextIndex index);
  // The same for a walk that meets the names mostly in the list's own
  // order: the node at `next` is tried first, and `next` is left behind
  // the node found.
  const BbsAreaNode* FindByZepName(std::string_view name, std::size_t& next) const;
  // Asks early for what FindByZepName(name) will look at.
  void PrefetchZepName(std::string_view name) const;

 private:
  // The names, in blocks that never move while the list lives.
  std::vector<std::unique_ptr<char[]>> nameBlocks_;
  std::size_t nameBlockFree_ = 0;
  char* nameBlockEnd_ = nullptr;
  // What the old records the merge handed out carry; most lists match only
  // some.
  std::vector<ZepCarriedWords> carried_;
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
// A ZEPAREA.CFG that is there but does not open sets zepAreaUnreadFile.
void MergeZepArea();

// The 20 bytes a rebuilt ZEPAREA.CFG starts with.
struct LeadingBlock {
  std::array<uint8_t, ZepAreaRecord::kLeadingBlockSize> bytes{};
};

// The old file's leading block when its form has one (and it is at least 20
// bytes long); 20 zero bytes otherwise, so that no bytes of a record become
// the block. The file is positioned at its start. A file whose form cannot
// be told throws RuntimeError(100) with the reason.
LeadingBlock ReadLeadingBlock(RecordFile& file);
void WriteLeadingBlock(RecordFile& file, const LeadingBlock& block);

}  // namespace orv
