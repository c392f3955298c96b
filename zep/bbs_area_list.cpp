// The BBS area list and its merge with ZEPAREA.CFG: the name index, which
// leads each name to its first node, and each area's record.
#include "zep/bbs_area_list.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/bytes.h"
#include "platform/record_reader.h"
#include "zep/log.h"
#include "zep/slist_config.h"
#include "zep/utilities.h"
#include "zep/zep_area_shape.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

bool IsRaKind(uint8_t kind) {
  return kind == kKindRa || kind == kKindRa2;
}

// The kinds a reader can set; only their nodes get a default record.
bool IsKnownKind(uint8_t kind) {
  switch (kind) {
    case kKindSuperBbs:
    case kKindRa:
    case kKindRa2:
    case kKindCtl:
    case kKindNemt:
    case kKindProBoard:
      return true;
  }
  return false;
}

// The BBS area names of the list, each leading to the first node that
// carries it, so that a record finds the node a walk from the head would
// find. An RA area without a name takes no record, so it is left out. The
// texts are the nodes' own, which do not move while the merge runs.
struct BbsNameOf {
  const BbsAreaList* list;
  std::string_view operator()(std::size_t i) const { return list->nodes[i].AreaName(); }
};

bool LeftOutOfBbsNames(const BbsAreaNode& node) {
  return IsRaKind(node.kind) && node.AreaName().empty();
}

// Marks each node that is the first of its BBS name as the first of its
// ZEPAREA.CFG name, which it is where the two names are one (see
// MergeZepArea).
TextIndex IndexBbsNames(BbsAreaList& list) {
  TextIndex index;
  index.Reserve(list.nodes.size());
  const BbsNameOf nameOf{&list};
  const std::size_t count = list.nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kLookAhead < count) index.Prefetch(list.nodes[i + kLookAhead].AreaName());
    BbsAreaNode& node = list.nodes[i];
    node.firstOfZepName = !LeftOutOfBbsNames(node) && index.Add(i, node.AreaName(), nameOf);
  }
  return index;
}

struct ZepNameOf {
  const BbsAreaList* list;
  std::string_view operator()(std::size_t i) const { return list->ZepName(list->nodes[i]); }
};

// Gives each record of the old file to the node of its name, by the index
// of the BBS names. A record is looked up by the name in its bytes; of one
// that a node takes only the carried words are read, as records of areas
// the list no longer holds are dropped.
void MergeRecords(RecordFile& file, BbsAreaList& list, const TextIndex& bbsNames) {
  constexpr std::size_t kNameOffset = OffsetOf(kZepAreaLayout, "areaName");
  constexpr std::size_t kNameCapacity = decltype(ZepAreaRecord::areaName)::kCapacity;
  const ZepAreaShape shape = DetectZepAreaRecordSize(file);
  // Records read in a guessed form would hand areas the values of others.
  if (shape.verdict == ZepAreaShape::Verdict::kUntold) {
    list.zepAreaUnreadFile = file.HostName();
    list.zepAreaUnreadReason = kZepAreaFormUntold;
    return;
  }
  // A torn last record holds no whole area and is passed over; the records
  // before it are still good.
  const std::size_t recordSize = shape.recordSize;
  const uint64_t count = shape.records;
  if (count == 0) return;
  file.Seek(shape.headSize);

  list.ReserveZepRecords(static_cast<std::size_t>(std::min<uint64_t>(count, list.nodes.size())));
  RecordReader reader(file, recordSize, RecordReader::Tail::kIgnored);
  const BbsNameOf nameOf{&list};
  while (const uint8_t* bytes = reader.Next()) {
    if (const uint8_t* ahead = reader.Peek(kLookAhead))
      bbsNames.Prefetch(CountedTextView(ahead + kNameOffset, kNameCapacity));
    const std::size_t at =
        bbsNames.Find(CountedTextView(bytes + kNameOffset, kNameCapacity), nameOf);
    // Two records of one name both reach the same node; the later stays.
    if (at != TextIndex::npos)
      list.GiveZepRecord(list.nodes[at], ZepCarriedWords::Of(bytes, recordSize));
  }
}

}  // namespace

BbsAreaNode& BbsAreaList::Append(BbsKind kind, std::string_view name) {
  constexpr std::size_t kNameBlockSize = 64 * 1024;
  name = name.substr(0, 255);
  if (nameBlockFree_ < name.size()) {
    nameBlocks_.push_back(std::make_unique_for_overwrite<char[]>(kNameBlockSize));
    nameBlockEnd_ = nameBlocks_.back().get();
    nameBlockFree_ = kNameBlockSize;
  }
  // An empty name before the first block still points somewhere.
  static constexpr char kNoText[] = "";
  char* const text = nameBlockEnd_;
  if (!name.empty()) std::memcpy(text, name.data(), name.size());
  nameBlockEnd_ += name.size();
  nameBlockFree_ -= name.size();

  BbsAreaNode& node = nodes.emplace_back();
  node.kind = kind;
  node.name = text ? text : kNoText;
  node.nameLength = static_cast<uint8_t>(name.size());
  return node;
}

ZepCarriedWords BbsAreaList::CarriedWords(const BbsAreaNode& node) const {
  if (node.zepRecord >= 0) return carried_[static_cast<std::size_t>(node.zepRecord)];
  return {};
}

std::string_view BbsAreaList::ZepName(const BbsAreaNode& node) const {
  // An old record's name is the node's (it fits the field, or it would not
  // have matched); the default record holds it as far as its field goes.
  if (node.zepRecord >= 0 || node.zepRecord == kDefaultZepRecord)
    return node.AreaName().substr(0, decltype(ZepAreaRecord::areaName)::kCapacity);
  return std::string_view(&kUnassignedMark, 1);
}

void BbsAreaList::GiveZepRecord(BbsAreaNode& node, const ZepCarriedWords& words) {
  if (node.zepRecord >= 0) {
    carried_[static_cast<std::size_t>(node.zepRecord)] = words;
    return;
  }
  node.zepRecord = static_cast<int32_t>(carried_.size());
  carried_.push_back(words);
}

const BbsAreaNode* BbsAreaList::FindByZepName(std::string_view name) const {
  const std::size_t at = zepNameIndex_.Find(name, ZepNameOf{this});
  return at == TextIndex::npos || at >= nodes.size() ? nullptr : &nodes[at];
}

const BbsAreaNode* BbsAreaList::FindByZepName(std::string_view name, std::size_t& next) const {
  if (next < nodes.size() && nodes[next].firstOfZepName && ZepName(nodes[next]) == name)
    return &nodes[next++];
  const BbsAreaNode* found = FindByZepName(name);
  if (found) next = static_cast<std::size_t>(found - nodes.data()) + 1;
  return found;
}

void BbsAreaList::IndexZepNames() {
  zepNameIndex_.Clear();
  zepNameIndex_.Reserve(nodes.size());
  // The first node of a name stays.
  const ZepNameOf nameOf{this};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (i + kLookAhead < nodes.size()) zepNameIndex_.Prefetch(ZepName(nodes[i + kLookAhead]));
    nodes[i].firstOfZepName = zepNameIndex_.Add(i, ZepName(nodes[i]), nameOf);
  }
}

void BbsAreaList::TakeZepNameIndex(TextIndex index) {
  zepNameIndex_ = std::move(index);
}

void BbsAreaList::PrefetchZepName(std::string_view name) const {
  zepNameIndex_.Prefetch(name);
}

BbsAreaList& TheBbsAreaList() {
  static BbsAreaList list;
  return list;
}

void ClearBbsAreaList() {
  // A fresh list gives its nodes' memory back, and its index with them.
  TheBbsAreaList() = BbsAreaList{};
}

void ReleaseAreaLists() {
  ClearBbsAreaList();
  ReleaseSlistList();
}

void ReleaseAll() {
  ReleaseAreaLists();
  ReleaseExcludePatterns();
  ReleaseLogBuffer();
}

void MergeZepArea() {
  BbsAreaList& list = TheBbsAreaList();
  TextIndex bbsNames = IndexBbsNames(list);
  RecordFile file;
  // A missing ZEPAREA.CFG is no error: every area then gets its default.
  if (OpenFileChecked(file, ZepUnit().zepDirectory + "zeparea.cfg")) {
    if (!list.nodes.empty()) MergeRecords(file, list, bbsNames);
    file.CloseQuietly();
  } else if (!file.OpenFoundNoFile()) {
    list.zepAreaUnreadFile = file.OpenFailedName();
    list.zepAreaUnreadReason = file.OpenFailureReason();
  }
  // A node counts as unassigned by its record's name: an old record named
  // like the mark leaves it so too.
  const std::string_view mark(&kUnassignedMark, 1);
  // As a rule each node's ZEPAREA.CFG name is then its BBS name: the merge
  // gives a node only a record of that name, and its default record holds
  // the name whole unless it is longer than the field. When that holds for
  // every node, and the BBS names' index left none out, it finds for each
  // name the node the ZEPAREA.CFG names' index would, and serves as that
  // (and the first node of each BBS name is the first of its ZEPAREA.CFG
  // name).
  bool sameNames = true;
  for (BbsAreaNode& node : list.nodes) {
    if (IsKnownKind(node.kind) && list.ZepName(node) == mark) node.zepRecord = kDefaultZepRecord;
    if (sameNames) sameNames = !LeftOutOfBbsNames(node) && list.ZepName(node) == node.AreaName();
  }
  if (sameNames) {
    list.TakeZepNameIndex(std::move(bbsNames));
  } else {
    list.IndexZepNames();
  }
}

LeadingBlock ReadLeadingBlock(RecordFile& file) {
  LeadingBlock block;
  const ZepAreaShape shape = DetectZepAreaRecordSize(file);
  if (shape.verdict == ZepAreaShape::Verdict::kUntold)
    throw RuntimeError(kDiskReadError, file.HostName(), std::string(kZepAreaFormUntold));
  // Only a file of a form with the block has one; in any other file the
  // first 20 bytes belong to a record.
  if (shape.headSize > 0 && file.Size() >= ZepAreaRecord::kLeadingBlockSize) {
    file.Seek(0);
    file.Read(std::span<uint8_t>(block.bytes));
  }
  return block;
}

void WriteLeadingBlock(RecordFile& file, const LeadingBlock& block) {
  file.Write(std::span<const uint8_t>(block.bytes));
}

}  // namespace orv
