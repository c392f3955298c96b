// What the runs and the check take of the shape of the files they read and
// extend: ZEPAREA.CFG's two forms, with or without ZEP's leading block, where
// its size fits both; a ZEPEARCH.CTL whose last line has no line end; the
// numbers of the numbered FILES.BBS lists once an area is gone; an empty
// NEECHO.CFF read as the list of echoes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/main_settings.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/record_bytes.h"
#include "fixtures/temp_dir.h"
#include "zep/zep_area_record.h"
#include "zep/zep_area_shape.h"

namespace orv {
namespace {

using test::BbsTree;
using test::Bytes;
using test::NewArea;
using test::RunResult;

constexpr std::size_t kBlock = ZepAreaRecord::kLeadingBlockSize;

// ZEP alone, taking its areas from NEECHO.CFF, whose echoes are named as the
// sample records are.
struct ZepTree {
  explicit ZepTree(std::size_t echoes) {
    t.Groups({"PCFILES"});
    std::vector<test::EchoSpec> list;
    for (const ZepAreaRecord& r : test::SampleZepAreas(echoes))
      list.push_back({r.areaName.str(), "C:\\AREAS", "", 0});
    t.Echoes(list);
    MainSettings settings;
    settings.updateTargets = kUpdateZep;
    t.Orv(settings, {});
    t.Main();
    t.ZepCfg("BBSSYSTEM NEMT\r\nLOG N\r\n");
  }
  std::string zepArea() const { return t.zep + "/ZEPAREA.CFG"; }

  BbsTree t;
};

// One form of the file: the record size and whether the leading block is
// there.
struct Form {
  std::size_t recordSize;
  bool withBlock;
};

void PrintTo(const Form& form, std::ostream* os) {
  *os << form.recordSize << (form.withBlock ? "_behind_the_block" : "");
}

// Every count up to 160 whose size, in that form, fits the other form too,
// and the counts beside each.
std::set<std::size_t> AmbiguousCountsAndTheirNeighbours(const Form& form) {
  const std::size_t other =
      form.recordSize == ZepAreaRecord::kSize ? ZepAreaRecord::kOldSize : ZepAreaRecord::kSize;
  std::set<std::size_t> counts;
  for (std::size_t count = 1; count <= 160; ++count) {
    const std::size_t size = (form.withBlock ? kBlock : 0) + count * form.recordSize;
    if (size % other == 0 || (size - kBlock) % other == 0)
      counts.insert({count - 1, count, count + 1});
  }
  return counts;
}

class ZepAreaForms : public ::testing::TestWithParam<Form> {};

TEST_P(ZepAreaForms, BothRunsAndTheCheckReadEachFormAsItIs) {
  const Form form = GetParam();
  const std::set<std::size_t> counts = AmbiguousCountsAndTheirNeighbours(form);
  ASSERT_FALSE(counts.empty());
  for (const std::size_t count : counts) {
    SCOPED_TRACE(std::to_string(count) + " records");
    ZepTree tree(count);
    const Bytes block = form.withBlock ? Bytes(kBlock, 0x5A) : Bytes{};
    const Bytes old = test::ZepAreaBytes(test::SampleZepAreas(count), form.recordSize, block);
    test::WriteFile(tree.zepArea(), old);

    // The check finds every echo.
    RunResult r = tree.t.Run({"--check"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("  ZEPAREA.CFG: " + std::to_string(count) + " entries, in step\n"),
              std::string::npos)
        << r.out;

    // The automatic run appends a record of the file's own form.
    tree.t.NewAreas({NewArea("NEW_AREA", "PCFILES", "", "C:\\NEW")});
    r = tree.t.Run();
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    Bytes appended = test::ReadFile(tree.zepArea());
    ASSERT_EQ(appended.size(), old.size() + form.recordSize);
    EXPECT_TRUE(std::equal(old.begin(), old.end(), appended.begin()));
    EXPECT_EQ(ZepAreaRecord::decode(appended.data() + old.size(), form.recordSize).areaName.str(),
              "NEW_AREA");

    // The conversion keeps the leading block and ZEP's carried words, which
    // the older form has not.
    test::WriteFile(tree.zepArea(), old);
    r = tree.t.Run({"/U=F"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const Bytes rebuilt = test::ReadFile(tree.zepArea());
    ASSERT_EQ(rebuilt.size(), kBlock + count * ZepAreaRecord::kSize);
    EXPECT_EQ(Bytes(rebuilt.begin(), rebuilt.begin() + kBlock),
              form.withBlock ? block : Bytes(kBlock, 0));
    const std::vector<Bytes> records = test::SplitRecords(rebuilt, ZepAreaRecord::kSize, kBlock);
    for (std::size_t i = 0; i < records.size(); ++i) {
      const ZepAreaRecord record = ZepAreaRecord::decode(records[i].data());
      const bool carried = form.recordSize == ZepAreaRecord::kSize;
      EXPECT_EQ(record.carriedWord1, carried ? i + 1 : 0u) << i;
      EXPECT_EQ(record.carriedWord2, carried ? 1001 + i : 0u) << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachForm, ZepAreaForms,
                         ::testing::Values(Form{ZepAreaRecord::kSize, false},
                                           Form{ZepAreaRecord::kSize, true},
                                           Form{ZepAreaRecord::kOldSize, false},
                                           Form{ZepAreaRecord::kOldSize, true}));

// A size that fits both forms, with records that fit both readings: no run
// guesses, and the check does not count them.
TEST(ZepAreaFormUntold, NoRunGuessesAndTheCheckDoesNotCount) {
  ZepTree tree(3);
  const Bytes zeros(kBlock + 77 * ZepAreaRecord::kSize, 0);  // also 20 + 92 * 77
  test::WriteFile(tree.zepArea(), zeros);
  const std::string reason = std::string(kZepAreaFormUntold);

  RunResult r = tree.t.Run({"--check"});
  EXPECT_NE(r.status, 0);
  EXPECT_NE((r.out + r.err).find(reason), std::string::npos) << r.out << r.err;
  EXPECT_EQ(r.out.find("Every target is in step"), std::string::npos) << r.out;

  tree.t.NewAreas({NewArea("NEW_AREA", "PCFILES", "", "C:\\NEW")});
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"/U=F"}}) {
    SCOPED_TRACE(args.empty() ? "automatic run" : "conversion");
    r = tree.t.Run(args);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(
        r.out.find("ERROR: ZEPAREA.CFG not updated (" + tree.zepArea() + ": " + reason + ")\n"),
        std::string::npos)
        << r.out;
    EXPECT_EQ(r.err, "orv: " + tree.zepArea() + ": " + reason + "; ZEPAREA.CFG not updated\n");
    EXPECT_EQ(test::ReadFile(tree.zepArea()), zeros);
    EXPECT_TRUE(test::Exists(tree.t.autoFile()));
  }
}

// The automatic run appends to a control file whatever its last line ends
// in; each appended area is a line of its own, and the check counts them.
TEST(CtlLastLine, AppendedLinesNeverRunOnFromTheLastOne) {
  struct Case {
    const char* name;
    std::string old;
    std::string kept;  // what of it comes before the appended line
  };
  const std::string line = "C:\\OLD 5 OLD_AREA";
  const std::vector<Case> cases = {
      {"ended by CR LF", line + "\r\n", line + "\r\n"},
      {"no line end", line, line + "\r\n"},
      {"a CR alone", line + "\r", line + "\r\n"},
      {"a LF alone", line + "\n", line + "\n"},
      {"ended by 0x1A", line + "\x1A", line + "\r\n"},
      {"0x1A after its line end, then bytes", line + "\r\n\x1Ajunk", line + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsTree t;
    t.Groups({"PCFILES"});
    t.Echoes({{"OLD_AREA", "C:\\OLD", "", 0}, {"NEW_AREA", "C:\\NEW", "", 0}});
    MainSettings settings;
    settings.updateTargets = kUpdateCtl;
    t.Orv(settings, {});
    t.Main();
    test::WriteText(t.sbbs + "/ZEPEARCH.CTL", c.old);
    RunResult r = t.Run({"--check"});
    EXPECT_NE(r.out.find("  ZEPEARCH.CTL: 1 entry, 1 missing,"), std::string::npos) << r.out;

    t.NewAreas({NewArea("NEW_AREA", "PCFILES", "New", "C:\\NEW")});
    r = t.Run();
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    const Bytes ctl = test::ReadFile(t.sbbs + "/ZEPEARCH.CTL");
    EXPECT_EQ(std::string(ctl.begin(), ctl.end()), c.kept + "C:\\NEW 0 NEW_AREA_-_New\r\n");
    r = t.Run({"--check"});
    EXPECT_NE(r.out.find("  ZEPEARCH.CTL: 2 entries, "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Missing:"), std::string::npos) << r.out;
  }
}

// With numbered lists a new area's list comes after the highest number an
// area of the target uses, so that it shares no list with one that is still
// there after another was removed.
TEST(NumberedLists, NewAreasNeverShareTheListOfAnAreaStillThere) {
  struct Case {
    const char* name;
    uint16_t mode;
    std::vector<std::string> lists;  // those of the existing areas
    std::string first, second;       // the numbers the two new areas get
  };
  const std::vector<Case> cases = {
      {"an area removed", 1, {"L:\\LISTS\\FILES001.BBS", "L:\\LISTS\\FILES003.BBS"}, "004", "005"},
      {"none removed, lists of their own: the count",
       1,
       {"C:\\A\\FILES.BBS", "C:\\B\\FILES.BBS", "L:\\LISTS\\FILES002.BBS"},
       "004",
       "005"},
      {"named in another case",
       1,
       {"l:\\lists\\files009.bbs", "L:\\LISTS\\FILES001.BBS"},
       "010",
       "011"},
      {"lists elsewhere do not count", 1, {"L:\\OTHER\\FILES050.BBS"}, "002", "003"},
      {"mode 2, an area removed",
       2,
       {"L:\\LISTS\\FILES001.BBS", "L:\\LISTS\\FILES003.BBS"},
       "004",
       "005"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BbsTree t;
    t.Groups({"PCFILES"});
    t.Echoes({});
    MainSettings settings;
    settings.updateTargets = kUpdateSuperBbs | kUpdateProBoard;
    settings.filesBbsMode = c.mode;
    settings.altDirectory.assign("L:\\LISTS");
    t.Orv(settings, {});
    t.Main();
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    std::vector<SuperBbsAreaRecord> sbbs;
    std::vector<ProBoardAreaRecord> pb;
    for (std::size_t i = 0; i < c.lists.size(); ++i) {
      SuperBbsAreaRecord s;
      s.name.assign("OLD_" + std::to_string(i));
      s.listPath.assign(c.lists[i]);
      sbbs.push_back(s);
      ProBoardAreaRecord p;
      p.name = "OLD_" + std::to_string(i);
      p.listPath = c.lists[i];
      pb.push_back(p);
    }
    test::WriteFile(t.sbbs + "/zepearch.bbs", test::RecordBytes(sbbs));
    test::WriteFile(t.proboard + "/FILECFG.PRO", test::RecordBytes(pb));
    t.NewAreas({NewArea("NEW_ONE", "PCFILES", "", "C:\\ONE"),
                NewArea("NEW_TWO", "PCFILES", "", "C:\\TWO")});
    const RunResult r = t.Run();
    EXPECT_EQ(r.status, 0) << r.out << r.err;

    const std::vector<Bytes> sbbsAfter =
        test::SplitRecords(test::ReadFile(t.sbbs + "/zepearch.bbs"), SuperBbsAreaRecord::kSize);
    const std::vector<Bytes> pbAfter =
        test::SplitRecords(test::ReadFile(t.proboard + "/FILECFG.PRO"), ProBoardAreaRecord::kSize);
    ASSERT_EQ(sbbsAfter.size(), c.lists.size() + 2);
    ASSERT_EQ(pbAfter.size(), c.lists.size() + 2);
    const std::size_t n = c.lists.size();
    for (const auto& [at, number] : {std::pair{n, c.first}, std::pair{n + 1, c.second}}) {
      const std::string expected = "L:\\LISTS\\FILES" + number + ".BBS";
      EXPECT_EQ(SuperBbsAreaRecord::decode(sbbsAfter[at].data()).listPath.str(), expected);
      EXPECT_EQ(ProBoardAreaRecord::decode(pbAfter[at].data()).listPath, expected);
    }
  }
}

// The check reads NEECHO.CFF as the conversion does: an empty or torn list of
// echoes is a read error, never a tree in step with no echo.
TEST(EchoList, EmptyOrTornIsAReadErrorForTheCheckAsForTheConversion) {
  for (const Bytes& echoes : {Bytes{}, Bytes(2, 0), Bytes(3 + 100, 0)}) {
    SCOPED_TRACE(echoes.size());
    BbsTree t;
    t.Groups({"PCFILES"});
    MainSettings settings;
    settings.updateTargets = kUpdateSuperBbs;
    t.Orv(settings, {});
    t.Main();
    test::WriteFile(t.sbbs + "/zepearch.bbs", {});
    test::WriteFile(t.nemt + "/NEECHO.CFF", echoes);
    const std::string error = "Runtime error 100: disk read error (" + t.nemt +
                              "/NEECHO.CFF: the file ends inside a record)\n";
    for (const char* mode : {"--check", "/U=S"}) {
      SCOPED_TRACE(mode);
      const RunResult r = t.Run({mode});
      EXPECT_NE(r.status, 0);
      EXPECT_NE(r.err.find(error), std::string::npos) << r.err;
      EXPECT_EQ(r.out.find("in step"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace orv
