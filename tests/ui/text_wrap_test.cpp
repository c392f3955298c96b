/*
 * Checks WrapText, which breaks at blanks, at line feeds and, for a word wider than the row,
 * inside the word; a leading \x03 centres the rows.
 */
#include "ui/text_wrap.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

std::vector<std::string> Texts(const std::vector<TextRow>& rows) {
  std::vector<std::string> texts;
  for (const TextRow& row : rows) texts.push_back(std::string(row.indent, ' ') + row.text);
  return texts;
}

TEST(TextWrapTest, LongLinesBreakAtBlanksAndCentredRowsStayCentred) {
  // At width 35 the first row has 31 characters, so its indent is (35 - 31) / 2 = 2; the second
  // has 27 and gets 4.
  EXPECT_EQ(
      Texts(WrapText("\x03Path \"C:\\POP\" not exist! Do you want VUVUZUDA to create it?", 35)),
      (std::vector<std::string>{"  Path \"C:\\POP\" not exist! Do you",
                                "    want VUVUZUDA to create it?"}));
  EXPECT_EQ(Texts(WrapText("\x03Save Changes?", 35)),
            (std::vector<std::string>{"           Save Changes?"}));
  EXPECT_EQ(Texts(WrapText("one\ntwo words", 4)),
            (std::vector<std::string>{"one", "two", "word", "s"}));
  EXPECT_EQ(Texts(WrapText("", 10)), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace orv
