/*
 * Checks how SLIST.CFG becomes the global list: whole records in file order, their raw bytes kept,
 * a partial tail dropped, and the file's presence recorded apart from the entries. A test writes
 * the file into a temporary ZEP directory, calls ReadSlistConfig and inspects TheSlistList. List
 * and unit state outlive a test, so the fixture resets both.
 */
#include "zep/slist_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "zep/utilities.h"

namespace orv {
namespace {

// One SLIST.CFG record: byte 0 and the bytes behind the name are filled with
// a pattern so that a reader that drops or shifts them shows.
test::Bytes SlistRecord(const std::string& name, uint8_t fill) {
  test::Bytes record(SlistEntry::kSize, fill);
  record[0] = 0x5A;
  // The name is a counted string: "Games" puts 5 in byte 1 and its letters in bytes 2 to 6.
  record[1] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), record.begin() + 2);
  record.back() = 0xEE;
  return record;
}

class SlistConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedUnit_ = ZepUnit();
    ZepUnit().zepDirectory = dir_.prefix();
  }
  void TearDown() override {
    TheSlistList() = SlistList{};
    ZepUnit() = savedUnit_;
  }

  void WriteSlist(const std::vector<test::Bytes>& records, std::size_t tail = 0) {
    test::Bytes bytes;
    for (const test::Bytes& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
    bytes.insert(bytes.end(), tail, 0x41);
    test::WriteFile(dir_ / "slist.cfg", bytes);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const SlistEntry& e : TheSlistList().entries) names.push_back(e.Name());
    return names;
  }

  test::TempDir dir_;
  ZepUnitState savedUnit_;
};

TEST_F(SlistConfigTest, ReadsRecordsInFileOrderAndKeepsTheirBytes) {
  const test::Bytes first = SlistRecord("Uploads of the week", 0x11);
  // The empty name is followed by 0x22 bytes, which show up in Names() if the length byte is
  // ignored.
  WriteSlist({first, SlistRecord("", 0x22), SlistRecord("Games", 0x33)});
  ReadSlistConfig();
  EXPECT_TRUE(TheSlistList().present);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Uploads of the week", "", "Games"}));
  const auto& record = TheSlistList().entries[0].record;
  EXPECT_TRUE(std::equal(record.begin(), record.end(), first.begin(), first.end()));
}

TEST_F(SlistConfigTest, PartialLastRecordIsDropped) {
  // The shortest and the longest tail that still fall short of a whole record.
  for (std::size_t tail : {std::size_t{1}, SlistEntry::kSize - 1}) {
    SCOPED_TRACE(tail);
    WriteSlist({SlistRecord("One", 0), SlistRecord("Two", 0)}, tail);
    ReadSlistConfig();
    EXPECT_TRUE(TheSlistList().present);
    EXPECT_EQ(Names(), (std::vector<std::string>{"One", "Two"}));
  }
}

TEST_F(SlistConfigTest, EmptyOrTooShortFileIsPresentWithoutEntries) {
  WriteSlist({}, 100);
  ReadSlistConfig();
  EXPECT_TRUE(TheSlistList().present);
  EXPECT_TRUE(TheSlistList().entries.empty());
}

TEST_F(SlistConfigTest, MissingFileLeavesListEmptyAndAbsent) {
  // Fills the list first, so the second read has to clear old entries and not merely add none.
  WriteSlist({SlistRecord("Stale", 0)});
  ReadSlistConfig();
  ASSERT_EQ(TheSlistList().entries.size(), 1u);
  std::remove((dir_ / "slist.cfg").c_str());
  ReadSlistConfig();
  EXPECT_FALSE(TheSlistList().present);
  EXPECT_TRUE(TheSlistList().entries.empty());
}

TEST_F(SlistConfigTest, FoundWithoutRegardToCase) {
  // The other tests write the name in lower case; this one needs a lookup that ignores case where
  // the file system does not.
  test::WriteFile(dir_ / "SLIST.CFG", SlistRecord("Upper", 0));
  ReadSlistConfig();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Upper"}));
}

TEST_F(SlistConfigTest, ReleaseFreesEntriesAndKeepsPresence) {
  WriteSlist({SlistRecord("One", 0)});
  ReadSlistConfig();
  ReleaseSlistList();
  EXPECT_TRUE(TheSlistList().entries.empty());
  // The flag tells whether the file was found, which stays known after the entries are gone.
  EXPECT_TRUE(TheSlistList().present);
}

}  // namespace
}  // namespace orv
