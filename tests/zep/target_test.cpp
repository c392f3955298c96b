#include "zep/target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "zep/utilities.h"

namespace orv {
namespace {

// Each order names every target exactly once: a rank given twice would
// leave a target out of a run's writing or of its commit.
TEST(TargetTableTest, EveryOrderTakesEveryTargetOnce) {
  for (const auto& order : {kWriteOrder, kCommitOrder}) {
    std::set<Target> seen(order.begin(), order.end());
    EXPECT_EQ(seen.size(), kTargetCount);
  }
  for (std::size_t i = 0; i < kTargetCount; ++i)
    EXPECT_EQ(IndexOf(kTargetTable[i].target), i) << "the table's rows follow the enum";
}

// The orders the runs have always taken: an area's entries S, C, F, O, P;
// the replacements put in place S, C, F, P, O.
TEST(TargetTableTest, OrdersAreTheRunsOwn) {
  const auto letters = [](const std::array<Target, kTargetCount>& order) {
    std::string out;
    for (Target target : order) out += RowOf(target).letter;
    return out;
  };
  EXPECT_EQ(letters(kWriteOrder), "SCFOP");
  EXPECT_EQ(letters(kCommitOrder), "SCFPO");
}

TEST(TargetTableTest, LettersAndBitsNameOneTargetEach) {
  uint16_t all = 0;
  for (const TargetRow& row : kTargetTable) {
    EXPECT_EQ(row.bit & (row.bit - 1), 0) << row.letter << ": one bit";
    EXPECT_EQ(all & row.bit, 0) << row.letter << ": a bit of its own";
    all |= row.bit;
    EXPECT_EQ(TargetOfLetter(row.letter), row.target);
  }
  for (char c : std::string("fpsco=AZ 1")) EXPECT_FALSE(TargetOfLetter(c)) << c;
}

TEST(TargetTableTest, RecordSizesFollowTheShape) {
  const struct {
    Target target;
    std::size_t fixed;
  } cases[] = {
      {Target::kSuperBbs, SuperBbsAreaRecord::kSize},
      {Target::kProBoard, ProBoardAreaRecord::kSize},
      {Target::kPortal, PortalOkRecord::kSize},
      {Target::kCtl, 0},  // lines
      {Target::kZep, 0},  // the file tells 92 or 77
  };
  for (const auto& c : cases)
    EXPECT_EQ(FixedRecordSize(c.target), c.fixed) << RowOf(c.target).letter;
  // The writers make ZEP's whole record, of which an older file takes 77.
  EXPECT_EQ(RowOf(Target::kZep).recordSize, ZepAreaRecord::kSize);
}

// A list of fixed records is whole only in whole records; the automatic run
// appends to no other and the check reads no other.
TEST(TargetTableTest, FixedTargetsAreWholeInWholeRecords) {
  for (Target target : {Target::kSuperBbs, Target::kProBoard, Target::kPortal}) {
    const uint64_t size = RowOf(target).recordSize;
    EXPECT_TRUE(FixedTargetShapeOf(target, 0).Whole());
    EXPECT_EQ(FixedTargetShapeOf(target, 3 * size).records, 3u);
    EXPECT_FALSE(FixedTargetShapeOf(target, 3 * size - 1).Whole()) << RowOf(target).letter;
    EXPECT_FALSE(FixedTargetShapeOf(target, 1).Whole()) << RowOf(target).letter;
  }
}

class TargetPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SBBS", "C:\\SBBS", 1);
    setenv("PROBOARD", "D:\\PB\\", 1);
    savedZep_ = ZepUnit().zepDirectory;
    ZepUnit().zepDirectory = "E:\\ZEP\\";
  }
  void TearDown() override {
    unsetenv("SBBS");
    unsetenv("PROBOARD");
    ZepUnit().zepDirectory = savedZep_;
  }
  std::string savedZep_;
};

TEST_F(TargetPlaceTest, EachTargetLivesInItsProgramsDirectory) {
  MainSettings settings;
  const struct {
    Target target;
    const char* portalPath;
    const char* dosName;
  } cases[] = {
      {Target::kSuperBbs, "", "C:\\SBBS\\zepearch.bbs"},
      {Target::kCtl, "", "C:\\SBBS\\ZEPEARCH.CTL"},
      {Target::kProBoard, "", "D:\\PB\\FILECFG.PRO"},
      {Target::kZep, "", "E:\\ZEP\\ZEPAREA.CFG"},
      // Without a Portal directory the file is the working directory's.
      {Target::kPortal, "", "PORTAL.OKF"},
      {Target::kPortal, "F:\\POP", "F:\\POP\\PORTAL.OKF"},
  };
  for (const auto& c : cases) {
    settings.portalPath.assign(c.portalPath);
    EXPECT_EQ(TargetDosName(c.target, settings), c.dosName);
  }
}

}  // namespace
}  // namespace orv
