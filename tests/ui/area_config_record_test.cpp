/*
 * Checks the record that carries part of the main settings out for editing and back, and the rule
 * that decides whether the edited values are taken over.
 */
#include "ui/area_config_record.h"

#include <gtest/gtest.h>

#include "ui/commands.h"

namespace orv {
namespace {

TEST(AreaConfigRecordTest, CarriesTheFirstFourFieldsAndLeavesThePortalPath) {
  MainSettings settings;
  settings.deleteAutoFile = 3;  // bits the check box does not show survive
  settings.updateTargets = kUpdateZep | kUpdatePortal;
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("C:\\LISTS");
  settings.portalPath.assign("C:\\POP");

  AreaConfigRecord record = AreaConfigRecord::From(settings);
  EXPECT_EQ(record.deleteAutoFile, 3);
  EXPECT_EQ(record.updateTargets, kUpdateZep | kUpdatePortal);
  EXPECT_EQ(record.filesBbsMode, 1);
  EXPECT_EQ(record.altDirectory.str(), "C:\\LISTS");

  record.deleteAutoFile = 2;
  record.updateTargets = kUpdateCtl;
  record.filesBbsMode = 0;
  record.altDirectory.assign("D:\\X");
  // The portal path differs from the one the record was made from; a store that brought back
  // C:\POP would undo that change.
  MainSettings back = settings;
  back.portalPath.assign("D:\\OTHER");
  record.StoreInto(back);
  // Encoding shows the result at its byte offsets: three 16-bit values fill 0 to 5, and a text of
  // up to 67 characters with its length byte fills 6 to 73, so the next starts at 74.
  uint8_t bytes[MainSettings::kSize];
  back.encode(bytes);
  EXPECT_EQ(GetU16(bytes + 0), 2);
  EXPECT_EQ(GetU16(bytes + 2), kUpdateCtl);
  EXPECT_EQ(GetU16(bytes + 4), 0);
  EXPECT_EQ(ReadCountedText(bytes + 6, 67), "D:\\X");
  EXPECT_EQ(ReadCountedText(bytes + 74, 67), "D:\\OTHER");
}

TEST(AreaConfigRecordTest, EscThrowsChangesAwayOnlyWhileNothingWasStored) {
  struct Case {
    const char* name;
    uint16_t command;
    bool modified;
    bool takesBack;
  };
  const Case cases[] = {
      {"OK, unchanged configuration", cmOK, false, true},
      {"OK after a store", cmOK, true, true},
      {"Esc first", cmCancel, false, false},
      {"Esc after a parameter dialog stored", cmCancel, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TakesAreaConfigBack(c.command, c.modified), c.takesBack) << c.name;
  }
}

}  // namespace
}  // namespace orv
