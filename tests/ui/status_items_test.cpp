/*
 * Checks the status line as a function of help context and width. LayoutStatusLine yields the
 * padded text and the cell range and command of each item, while StatusCommand answers which
 * command a key gives in a context. The tests pass plain values and share no state.
 */
#include "ui/status_items.h"

#include <gtest/gtest.h>

#include "ui/commands.h"

namespace orv {
namespace {

TEST(StatusItemsTest, TheHelpContextChoosesTheKeys) {
  struct Case {
    uint16_t context;
    std::string line;
  };
  // 7999 and 8000 pin the boundary where F10 and F1 replace Alt-X; 65535 is the largest uint16_t.
  const Case cases[] = {
      {hcNoContext, " Alt-X Exit \xB3 " ORV_VERSION_LINE " "},
      {hcMain, " Alt-X Exit \xB3 " ORV_VERSION_LINE " "},
      {hcErrorBox, " Alt-X Exit \xB3 " ORV_VERSION_LINE " "},
      {7999, " Alt-X Exit \xB3 " ORV_VERSION_LINE " "},
      {8000, " F10 Ok  F1 Help \xB3 " ORV_VERSION_LINE " "},
      {hcConfigDialogs, " F10 Ok  F1 Help \xB3 " ORV_VERSION_LINE " "},
      {65535, " F10 Ok  F1 Help "},  // no hint in the last context
  };
  for (const Case& c : cases) {
    const StatusLayout layout = LayoutStatusLine(c.context, 80);
    ASSERT_EQ(layout.text.size(), 80u);
    EXPECT_EQ(layout.text.substr(0, c.line.size()), c.line) << c.context;
    EXPECT_EQ(layout.text.find_first_not_of(' ', c.line.size()), std::string::npos) << c.context;
  }
}

TEST(StatusItemsTest, ItemsKnowTheirCellsAndCommands) {
  const StatusLayout layout = LayoutStatusLine(hcConfigDialogs, 80);
  ASSERT_EQ(layout.items.size(), 2u);
  EXPECT_EQ(layout.items[0].begin, 0u);
  // The end is one past the last cell: eight characters fill cells 0 to 7, so the next item begins
  // at 8.
  EXPECT_EQ(layout.items[0].end, 8u);  // " F10 Ok "
  EXPECT_EQ(layout.items[0].highlightBegin, 1u);
  EXPECT_EQ(layout.items[0].highlightEnd, 4u);  // "F10"
  EXPECT_EQ(layout.items[0].command, cmOK);
  EXPECT_EQ(layout.items[1].begin, 8u);
  EXPECT_EQ(layout.items[1].end, 17u);  // " F1 Help "
  EXPECT_EQ(layout.items[1].command, cmHelp);
}

TEST(StatusItemsTest, KeysAreCommandsOnlyWhereTheLineOffersThem) {
  EXPECT_EQ(StatusCommand(hcMain, StatusKey::kAltX), cmExitEditor);
  EXPECT_EQ(StatusCommand(hcMain, StatusKey::kF1), std::nullopt);  // F1 on the desktop
  EXPECT_EQ(StatusCommand(hcMain, StatusKey::kF10), std::nullopt);
  EXPECT_EQ(StatusCommand(hcConfigDialogs, StatusKey::kF10), cmOK);
  EXPECT_EQ(StatusCommand(hcConfigDialogs, StatusKey::kF1), cmHelp);
  EXPECT_EQ(StatusCommand(hcConfigDialogs, StatusKey::kAltX), std::nullopt);
}

TEST(StatusItemsTest, ANarrowLineDropsWhatDoesNotFit) {
  // F1 Help would end at cell 17, past 12, so it is dropped whole and blanks fill the rest.
  EXPECT_EQ(LayoutStatusLine(hcConfigDialogs, 12).text, " F10 Ok     ");
  EXPECT_EQ(LayoutStatusLine(hcConfigDialogs, 12).items.size(), 1u);
  // The hint is cut instead: 12 cells of item and 2 of separator leave 6 for it.
  EXPECT_EQ(LayoutStatusLine(hcMain, 20).text, " Alt-X Exit \xB3 ORV 0.");
}

// A box (the error box's context) offers Alt-X as the desktop does.
TEST(StatusItemsTest, ABoxOffersAltX) {
  const StatusLayout box = LayoutStatusLine(hcErrorBox, 30);
  // Seven blanks fit only an eight-character version: 12 + 2 + 8 + 1 + 7 = 30.
  EXPECT_EQ(box.text, " Alt-X Exit \xB3 " ORV_VERSION_LINE " " + std::string(7, ' '));
  ASSERT_EQ(box.items.size(), 1u);
  EXPECT_EQ(box.items[0].command, cmExitEditor);
}

}  // namespace
}  // namespace orv
