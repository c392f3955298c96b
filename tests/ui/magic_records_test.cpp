/*
 * Checks how portal magics pass between the configuration and their dialog record. StoreMagic
 * writes the edited fields into a magic and normalises them, NewMagic makes one from the area
 * defaults, LoadNoMagic fills the record when there is no magic, and MagicLines builds the list.
 */
#include "ui/magic_records.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(MagicRecordsTest, StoringPadsTheKeysAndCleansThePath) {
  // Keys are filled up with zeros to eight characters. The path is upper-cased and loses a
  // trailing backslash, so a lone backslash ends up empty.
  const struct {
    const char* keys;
    const char* path;
    const char* storedKeys;
    const char* storedPath;
  } cases[] = {
      {"11", "c:\\pop\\magic.txt", "11000000", "C:\\POP\\MAGIC.TXT"},
      {"", "c:\\pop\\", "00000000", "C:\\POP"},
      {"10101010", "", "10101010", ""},
      {"1", "\\", "10000000", ""},
  };
  for (const auto& c : cases) {
    MagicsRecord record;
    record.keys.assign(c.keys);
    record.magicPath.assign(c.path);
    record.level.assign("5");
    record.freeArea = 2;
    PortalMagic magic;
    magic.magicName.assign("KEEP");
    StoreMagic(record, magic);
    EXPECT_EQ(magic.keys.str(), c.storedKeys) << c.keys;
    EXPECT_EQ(magic.magicPath.str(), c.storedPath) << c.path;
    EXPECT_EQ(magic.level.str(), "5");
    EXPECT_EQ(magic.freeArea, 2);
    EXPECT_EQ(magic.magicName.str(), "KEEP");  // the name is not the dialog's
  }
}

TEST(MagicRecordsTest, ANewMagicHasTheDefaultsAndAnUpperCaseName) {
  const AreaParams defaults = MakeDefaultAreaParams();
  const PortalMagic magic = NewMagic("abc-this-name-is-far-too-long", defaults);
  // The name is cut to its first 20 characters.
  EXPECT_EQ(magic.magicName.str(), "ABC-THIS-NAME-IS-FAR");
  EXPECT_EQ(magic.magicPath.str(), "");
  EXPECT_EQ(magic.level.str(), "0");
  EXPECT_EQ(magic.keys.str(), "00000000");
  EXPECT_EQ(magic.taskNumber.str(), "0");
  EXPECT_EQ(magic.nodeStatus, 0);
  MagicsRecord shown;
  // The record starts with a path so that the check below proves that LoadNoMagic clears old
  // values.
  shown.magicPath.assign("X");
  LoadNoMagic(defaults, shown);
  EXPECT_EQ(shown.magicPath.str(), "");
  EXPECT_EQ(shown.keys.str(), "00000000");
}

TEST(MagicRecordsTest, TheFirstMagicsLineIsMarked) {
  std::vector<MagicNode> magics(2);
  magics[0].magic.magicName.assign("FILES");
  magics[1].magic.magicName.assign("NEWS");
  EXPECT_EQ(MagicLines(magics)->Lines(), (std::vector<std::string>{"\xFE FILES", "  NEWS"}));
  EXPECT_TRUE(MagicLines({})->Empty());
}

}  // namespace
}  // namespace orv
