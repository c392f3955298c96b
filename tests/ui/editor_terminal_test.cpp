/*
 * Checks whether the editor may start on a given terminal and what it shows on a screen that is
 * too small. TerminalRefusal returns no value when the editor can start and a one-line reason when
 * it cannot, with 80 by 25 as the smallest size accepted.
 */
#include "ui/editor_terminal.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(EditorTerminalTest, RefusesWhatCannotShowOrFeedTheDialogs) {
  struct Case {
    const char* name;
    bool inputIsTerminal;
    std::optional<TerminalSize> size;
    const char* refusalHolds;  // null: the editor starts
  };
  const Case cases[] = {
      {"exactly 80 by 25", true, TerminalSize{80, 25}, nullptr},
      {"larger", true, TerminalSize{132, 50}, nullptr},
      {"size unknown", true, std::nullopt, nullptr},
      {"one column short", true, TerminalSize{79, 25}, "this one has 79 by 25"},
      {"one row short", true, TerminalSize{80, 24}, "this one has 80 by 24"},
      {"60 by 20", true, TerminalSize{60, 20}, "needs a terminal of 80 by 25"},
      {"input not a terminal", false, TerminalSize{80, 25}, "standard input is not one"},
      {"neither", false, TerminalSize{60, 20}, "standard input is not one"},
  };
  // An unknown size is no reason to refuse. The last case fails on both counts and expects the
  // message about the input, so the input has to be judged before the size.
  for (const Case& c : cases) {
    const std::optional<std::string> refusal = TerminalRefusal(c.inputIsTerminal, c.size);
    if (!c.refusalHolds) {
      EXPECT_FALSE(refusal.has_value()) << c.name << ": " << refusal.value_or("");
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.name;
    EXPECT_NE(refusal->find(c.refusalHolds), std::string::npos) << c.name << ": " << *refusal;
    EXPECT_EQ(refusal->find('\n'), std::string::npos) << c.name << ": one line";
  }
}

TEST(EditorTerminalTest, TheNoticeIsTwoCentredLines) {
  EXPECT_EQ(TooSmallNotice({60, 20}),
            "\x03The editor needs a screen of 80 by 25.\n\x03This one has 60 by 20.");
}

}  // namespace
}  // namespace orv
