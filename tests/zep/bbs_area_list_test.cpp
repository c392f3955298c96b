#include "zep/bbs_area_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/record_file.h"
#include "zep/log.h"
#include "zep/slist_config.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

using test::Bytes;

struct Node {
  uint8_t kind;
  std::string name;
};

// A record unlike the default in every field, so that a node that took it
// shows, and with `carried` in both carried words to tell records apart.
ZepAreaRecord Record(const std::string& name, uint16_t carried) {
  ZepAreaRecord r;
  r.areaName.assign(name);
  r.passwordFreq = 1;
  r.sortMode = 3;
  r.deleteFlags = 2;
  r.headerNumber = 4;
  r.noListHeader = 1;
  r.slistSet = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  r.announceSet = 0x8001;
  r.carriedWord1 = carried;
  r.carriedWord2 = static_cast<uint16_t>(carried + 1000);
  return r;
}

// What a record of the old form carries: nothing from offset 77 on.
ZepAreaRecord OldForm(ZepAreaRecord r) {
  r.announceSet = 0;
  r.carriedWord1 = 0;
  r.carriedWord2 = 0;
  return r;
}

Bytes Encoded(const ZepAreaRecord& r, std::size_t size = ZepAreaRecord::kSize) {
  Bytes bytes(size);
  r.encode(bytes.data(), size);
  return bytes;
}

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// Compares what the node keeps of its record: the name, and the words a
// rebuild carries (which tell the test's records apart).
void ExpectRecord(const BbsAreaNode& node, const ZepAreaRecord& expected) {
  const BbsAreaList& list = TheBbsAreaList();
  EXPECT_EQ(list.ZepName(node), expected.areaName.view()) << "node " << node.AreaName();
  EXPECT_EQ(list.CarriedWords(node).word1, expected.carriedWord1) << "node " << node.AreaName();
  EXPECT_EQ(list.CarriedWords(node).word2, expected.carriedWord2) << "node " << node.AreaName();
}

class BbsAreaListTest : public testing::Test {
 protected:
  BbsAreaListTest() : savedUnit_(ZepUnit()) { ZepUnit().zepDirectory = tmp_.prefix(); }
  ~BbsAreaListTest() override {
    ClearBbsAreaList();
    ZepUnit() = savedUnit_;
  }

  // Nodes as a reader leaves them: kind and BBS name, the unassigned mark as
  // the ZEPAREA.CFG name.
  void SetNodes(const std::vector<Node>& nodes) {
    ClearBbsAreaList();
    for (const Node& node : nodes)
      TheBbsAreaList().Append(static_cast<BbsKind>(node.kind), node.name);
  }
  void WriteZepArea(const Bytes& bytes) { test::WriteFile(tmp_ / "zeparea.cfg", bytes); }
  void WriteZepArea(const std::vector<ZepAreaRecord>& records) {
    Bytes bytes;
    for (const ZepAreaRecord& r : records) Append(bytes, Encoded(r));
    WriteZepArea(bytes);
  }
  const BbsAreaNode& At(std::size_t i) const { return TheBbsAreaList().nodes.at(i); }

  test::TempDir tmp_;

 private:
  ZepUnitState savedUnit_;
};

// Names fill blocks of their own; a list growing past many of them, and
// moving its nodes as it grows, keeps every name whole.
TEST_F(BbsAreaListTest, NamesStayWholeAsTheListGrows) {
  BbsAreaList list;
  std::vector<std::string> names;
  for (int i = 0; i < 3000; ++i) {
    names.push_back(std::to_string(i) + std::string(static_cast<std::size_t>(i % 120), 'n'));
    list.Append(kKindRa, names.back());
  }
  list.Append(kKindRa, "");
  list.Append(kKindRa, std::string(300, 'L'));
  ASSERT_EQ(list.nodes.size(), names.size() + 2);
  for (std::size_t i = 0; i < names.size(); ++i) ASSERT_EQ(list.nodes[i].AreaName(), names[i]);
  EXPECT_EQ(list.nodes[names.size()].AreaName(), "");
  EXPECT_EQ(list.nodes.back().AreaName(), std::string(255, 'L'));  // a counted string's most
  EXPECT_EQ(list.ZepName(list.nodes.back()), std::string(1, kUnassignedMark));
  EXPECT_EQ(list.CarriedWords(list.nodes.back()).word1, 0);
  EXPECT_EQ(list.CarriedWords(list.nodes.back()).word2, 0);
}

TEST_F(BbsAreaListTest, MergeGivesEachAreaItsRecordOrTheDefault) {
  SetNodes(
      {Node{kKindSuperBbs, "Utils"}, Node{kKindSuperBbs, "Games"}, Node{kKindSuperBbs, "Tools"}});
  WriteZepArea({Record("Games", 7), Record("UTILS", 9), Record("Other", 5)});
  MergeZepArea();

  ExpectRecord(At(0), DefaultZepAreaRecord("Utils"));  // case counts
  ExpectRecord(At(1), Record("Games", 7));
  ExpectRecord(At(2), DefaultZepAreaRecord("Tools"));
  // The record of no area is dropped: nobody carries its values.
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Other"), nullptr);
  EXPECT_EQ(TheBbsAreaList().FindByZepName("UTILS"), nullptr);
}

TEST_F(BbsAreaListTest, MergeReadsEveryFileForm) {
  // The leading block looks like the start of a record of "Area 0", so a
  // merge that does not skip it misplaces every record after it.
  Bytes block = Encoded(Record("Area 0", 99));
  block.resize(ZepAreaRecord::kLeadingBlockSize);
  std::vector<ZepAreaRecord> records;
  for (uint16_t i = 0; i < 10; ++i) records.push_back(Record("Area " + std::to_string(i), i + 1));
  Bytes torn = Encoded(Record("Torn", 50));
  torn.resize(40);

  struct Case {
    const char* name;
    std::size_t recordSize;
    bool leadingBlock;
    bool tornTail;
    std::size_t fileSize;
  };
  const Case cases[] = {
      {"current records", 92, false, false, 920},
      {"leading block and current records", 92, true, false, 940},
      {"old records", 77, false, false, 770},
      {"leading block and old records", 77, true, false, 790},
      {"torn last record", 92, true, true, 980},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes file;
    if (c.leadingBlock) Append(file, block);
    for (const ZepAreaRecord& r : records) Append(file, Encoded(r, c.recordSize));
    if (c.tornTail) Append(file, torn);
    ASSERT_EQ(file.size(), c.fileSize);
    WriteZepArea(file);

    std::vector<Node> nodes;
    for (const ZepAreaRecord& r : records) nodes.push_back(Node{kKindSuperBbs, r.areaName.str()});
    nodes.push_back(Node{kKindSuperBbs, "Torn"});
    SetNodes(nodes);
    MergeZepArea();

    for (std::size_t i = 0; i < records.size(); ++i)
      ExpectRecord(At(i), c.recordSize == 77 ? OldForm(records[i]) : records[i]);
    ExpectRecord(At(10), DefaultZepAreaRecord("Torn"));
  }
}

TEST_F(BbsAreaListTest, SameNamesMeetTheFirstAreaAndTheLastRecord) {
  SetNodes(
      {Node{kKindSuperBbs, "Twice"}, Node{kKindSuperBbs, "Twice"}, Node{kKindSuperBbs, "Once"}});
  WriteZepArea({Record("Once", 1), Record("Twice", 2), Record("Once", 3)});
  MergeZepArea();

  ExpectRecord(At(0), Record("Twice", 2));
  ExpectRecord(At(1), DefaultZepAreaRecord("Twice"));
  ExpectRecord(At(2), Record("Once", 3));
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Twice"), &At(0));
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Once"), &At(2));
}

// The lookup that tries a node first finds what the plain lookup finds,
// from wherever it starts: a later node of a name already seen, a node
// whose ZEPAREA.CFG name is not its BBS name, a name no node has.
TEST_F(BbsAreaListTest, LookupFromAHintFindsTheFirstNodeOfTheName) {
  const std::string longName = std::string(70, 'L');
  SetNodes({Node{kKindSuperBbs, "A"}, Node{kKindSuperBbs, "B"}, Node{kKindSuperBbs, "A"},
            Node{kKindProBoard, longName}, Node{kKindSuperBbs, std::string(60, 'L')},
            Node{1, "Odd"}, Node{kKindSuperBbs, "C"}});
  for (bool sameNames : {false, true}) {
    SCOPED_TRACE(sameNames ? "names the same" : "names not the same");
    // Without the long and the unknown node every ZEPAREA.CFG name is the
    // BBS name.
    if (sameNames)
      SetNodes({Node{kKindSuperBbs, "A"}, Node{kKindSuperBbs, "B"}, Node{kKindSuperBbs, "A"},
                Node{kKindSuperBbs, "C"}});
    WriteZepArea({Record("B", 1), Record("A", 2)});
    MergeZepArea();
    const BbsAreaList& list = TheBbsAreaList();
    const std::string mark(1, kUnassignedMark);
    for (const std::string& name :
         {std::string("A"), std::string("B"), std::string("C"), std::string(60, 'L'), longName,
          mark, std::string("Odd"), std::string("None")}) {
      for (std::size_t start = 0; start <= list.nodes.size() + 1; ++start) {
        std::size_t next = start;
        const BbsAreaNode* found = list.FindByZepName(name, next);
        EXPECT_EQ(found, list.FindByZepName(name)) << name << " from " << start;
        const std::size_t behind =
            found ? static_cast<std::size_t>(found - list.nodes.data()) + 1 : start;
        EXPECT_EQ(next, behind) << name << " from " << start;
      }
    }
  }
}

// Every record reaches the first node of its name, the later of two records
// of a name staying, whatever the order of the file against the list's: the
// same order, a record missing or gone from the list, names twice, the
// order turned round.
TEST_F(BbsAreaListTest, MergeGivesEachRecordToTheFirstNodeOfItsNameInAnyOrder) {
  const std::vector<std::string> names = {"A", "B", "C", "B", "D", "E", "F", "G", "H", "I", "J"};
  struct Case {
    const char* name;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {"same order", names},
      {"every other one gone", {"A", "X1", "C", "X2", "D", "X3", "F", "X4", "H", "X5", "J"}},
      {"one missing", {"A", "B", "D", "E", "F", "G", "H", "I", "J"}},
      {"one more in front", {"X", "A", "B", "C", "B", "D", "E", "F", "G", "H", "I", "J"}},
      {"turned round", {"J", "I", "H", "G", "F", "E", "D", "B", "C", "B", "A"}},
      {"a name twice", {"A", "B", "B", "C", "D", "D", "E", "F", "G", "H", "I", "J"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Node> nodes;
    for (const std::string& name : names) nodes.push_back(Node{kKindSuperBbs, name});
    SetNodes(nodes);
    std::vector<ZepAreaRecord> records;
    for (std::size_t i = 0; i < c.records.size(); ++i)
      records.push_back(Record(c.records[i], static_cast<uint16_t>(i + 1)));
    WriteZepArea(records);
    MergeZepArea();

    // What a walk from the head gives each node.
    std::vector<uint16_t> expected(names.size(), 0);
    for (const ZepAreaRecord& r : records) {
      const auto first = std::find(names.begin(), names.end(), r.areaName.str());
      if (first != names.end())
        expected[static_cast<std::size_t>(first - names.begin())] = r.carriedWord1;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(TheBbsAreaList().CarriedWords(At(i)).word1, expected[i]) << "node " << i;
  }
}

TEST_F(BbsAreaListTest, RaAreasWithoutNameTakeNoRecord) {
  SetNodes({Node{kKindRa, ""}, Node{kKindRa2, ""}, Node{kKindSuperBbs, ""}, Node{kKindRa, ""}});
  WriteZepArea({Record("", 4)});
  MergeZepArea();

  ExpectRecord(At(0), DefaultZepAreaRecord(""));
  ExpectRecord(At(1), DefaultZepAreaRecord(""));
  // Any other kind matches an empty name like any other name.
  ExpectRecord(At(2), Record("", 4));
  ExpectRecord(At(3), DefaultZepAreaRecord(""));
  // By its ZEPAREA.CFG name the first RA area is found, not the first area
  // that took a record.
  EXPECT_EQ(TheBbsAreaList().FindByZepName(""), &At(0));
}

// A node of a kind no reader sets keeps the unassigned mark as its
// ZEPAREA.CFG name, and is found by that name, not by its BBS name.
TEST_F(BbsAreaListTest, UnknownKindKeepsTheMarkAsItsZepName) {
  const std::string mark(1, kUnassignedMark);
  SetNodes({Node{kKindSuperBbs, "Area"}, Node{1, "Odd"}, Node{kKindSuperBbs, "Odd"}});
  MergeZepArea();
  EXPECT_EQ(TheBbsAreaList().ZepName(At(1)), mark);
  EXPECT_EQ(TheBbsAreaList().FindByZepName(mark), &At(1));
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Odd"), &At(2));
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Area"), &At(0));
}

TEST_F(BbsAreaListTest, NameLongerThanTheRecordsNeverMatches) {
  const std::string longName = std::string(60, 'L') + std::string(20, 'X');
  SetNodes({Node{kKindProBoard, longName}});
  WriteZepArea({Record(longName, 8)});  // stored cut to 60
  MergeZepArea();

  ExpectRecord(At(0), DefaultZepAreaRecord(longName.substr(0, 60)));
  EXPECT_EQ(TheBbsAreaList().FindByZepName(longName.substr(0, 60)), &At(0));
}

TEST_F(BbsAreaListTest, WithoutZepAreaEveryKindGetsItsDefault) {
  const uint8_t kinds[] = {kKindSuperBbs, kKindRa, kKindRa2, kKindCtl, kKindNemt, kKindProBoard};
  std::vector<Node> nodes;
  for (uint8_t kind : kinds) nodes.push_back(Node{kind, "Kind " + std::to_string(kind)});
  SetNodes(nodes);
  MergeZepArea();

  for (const BbsAreaNode& node : TheBbsAreaList().nodes) {
    ExpectRecord(node, DefaultZepAreaRecord(node.AreaName()));
    EXPECT_NE(TheBbsAreaList().ZepName(node), std::string(1, kUnassignedMark));
  }
}

// An area named like the unassigned mark takes its old record and then,
// since its record still reads as unassigned, the default one.
TEST_F(BbsAreaListTest, RecordNamedLikeTheMarkGivesWayToTheDefault) {
  const std::string mark(1, kUnassignedMark);
  SetNodes({Node{kKindSuperBbs, mark}, Node{kKindSuperBbs, "Kept"}});
  WriteZepArea({Record(mark, 5), Record("Kept", 6)});
  MergeZepArea();
  ExpectRecord(At(0), DefaultZepAreaRecord(mark));
  ExpectRecord(At(1), Record("Kept", 6));
}

TEST_F(BbsAreaListTest, EmptyListStaysEmpty) {
  WriteZepArea({Record("Area", 1)});
  ClearBbsAreaList();
  MergeZepArea();
  EXPECT_TRUE(TheBbsAreaList().nodes.empty());
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Area"), nullptr);
}

TEST_F(BbsAreaListTest, ClearForgetsNodesAndNames) {
  SetNodes({Node{kKindSuperBbs, "Area"}});
  MergeZepArea();
  ASSERT_NE(TheBbsAreaList().FindByZepName("Area"), nullptr);
  ClearBbsAreaList();
  EXPECT_TRUE(TheBbsAreaList().nodes.empty());
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Area"), nullptr);
}

TEST_F(BbsAreaListTest, LeadingBlockIsCarriedOnlyWhenPresent) {
  Bytes pattern(1000);
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<uint8_t>(i + 1);
  LeadingBlock first20;
  std::copy(pattern.begin(), pattern.begin() + 20, first20.bytes.begin());
  const LeadingBlock zeros;

  struct Case {
    const char* name;
    std::size_t size;
    bool carried;
  };
  const Case cases[] = {
      {"empty file", 0, false},
      {"shorter than the block", 10, false},
      {"current records only", 920, false},
      {"block and current records", 940, true},
      {"old records only", 770, false},
      {"block and old records", 790, true},
      {"block and a torn record", 50, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteZepArea(Bytes(pattern.begin(), pattern.begin() + c.size));
    RecordFile file;
    ASSERT_TRUE(file.Open(tmp_ / "zeparea.cfg", RecordFile::Mode::kRead));
    EXPECT_EQ(ReadLeadingBlock(file).bytes, (c.carried ? first20 : zeros).bytes);
  }
}

TEST_F(BbsAreaListTest, WriteLeadingBlockWritesItsTwentyBytes) {
  LeadingBlock block;
  for (std::size_t i = 0; i < block.bytes.size(); ++i)
    block.bytes[i] = static_cast<uint8_t>(0xF0 - i);
  RecordFile file;
  ASSERT_TRUE(file.Open(tmp_ / "new.cfg", RecordFile::Mode::kCreate));
  WriteLeadingBlock(file, block);
  file.Close();
  EXPECT_EQ(test::ReadFile(tmp_ / "new.cfg"), Bytes(block.bytes.begin(), block.bytes.end()));
}

TEST_F(BbsAreaListTest, ReleaseFreesTheUnitsLists) {
  const LogBuffer savedLog = TheLogBuffer();
  const SlistList savedSlist = TheSlistList();
  const std::string savedFirst = TheZepConfig().firstExcludePattern;
  const std::vector<std::string> savedPatterns = TheZepConfig().excludePatterns;
  auto fill = [&] {
    SetNodes({Node{kKindSuperBbs, "Area"}});
    TheSlistList().entries.resize(2);
    TheZepConfig().firstExcludePattern = "*.BAK";
    TheZepConfig().excludePatterns = {"*.TMP"};
    TheLogBuffer().firstLine = "? 10:00:00  first";
    TheLogBuffer().lines = {"? 10:00:01  second"};
  };

  fill();
  ReleaseAreaLists();
  EXPECT_TRUE(TheBbsAreaList().nodes.empty());
  EXPECT_TRUE(TheSlistList().entries.empty());
  EXPECT_EQ(TheZepConfig().firstExcludePattern, "*.BAK");
  EXPECT_EQ(TheLogBuffer().lines.size(), 1u);

  fill();
  ReleaseAll();
  EXPECT_TRUE(TheBbsAreaList().nodes.empty());
  EXPECT_TRUE(TheSlistList().entries.empty());
  EXPECT_TRUE(TheZepConfig().firstExcludePattern.empty());
  EXPECT_TRUE(TheZepConfig().excludePatterns.empty());
  EXPECT_TRUE(TheLogBuffer().lines.empty());
  EXPECT_TRUE(test::ListDir(tmp_.path()).empty()) << "the log is not written";

  TheLogBuffer() = savedLog;
  TheSlistList() = savedSlist;
  TheZepConfig().firstExcludePattern = savedFirst;
  TheZepConfig().excludePatterns = savedPatterns;
}

}  // namespace
}  // namespace orv
