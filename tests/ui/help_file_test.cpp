/*
 * Checks the way of the help text from its source lines to a laid-out page. Parse splits the lines
 * into topics keyed by context and optional part, Find looks one up, and LayoutHelpTopic and
 * LayoutHelpPage wrap it to a width and collect its links. Load puts reading from disk in front of
 * this. The last test sends the shipped ORV.HLP through the same steps, so an edit of that file
 * can make it fail.
 */
#include "ui/help_file.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

#include "fixtures/temp_dir.h"
#include "ui/commands.h"

namespace orv {
namespace {

// Only the heads 2 and 32768 are good. One head has no number and 70000 does not fit the 16 bits
// of a context; the text under such a head is dropped, not added to the topic before it.
const std::vector<std::string> kSource = {
    "; the editor's help",
    "ignored before the first topic",
    ".topic 2 Main",
    "The desktop of the editor. Its menu opens with",
    "Alt-M.",
    "",
    " Alt-X  Leave the editor",
    "",
    "",
    ".topic 32768 Area Configuration",
    "Global settings.",
    ".topic x broken heads are skipped",
    "lost",
    ".topic 70000 too large",
    "lost too",
};

TEST(HelpFileTest, TopicsAreKeyedByContext) {
  const HelpFile file = HelpFile::Parse(kSource);
  EXPECT_EQ(file.TopicCount(), 2u);
  const HelpTopic* main = file.Find(hcMain);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->title, "Main");
  // The source keeps its own line breaks, since joining is left to the layout. The blank line
  // inside the topic stays, but the two before the next head are gone.
  EXPECT_EQ(main->source,
            (std::vector<std::string>{"The desktop of the editor. Its menu opens with", "Alt-M.",
                                      "", " Alt-X  Leave the editor"}));
  const HelpTopic* dialogs = file.Find(hcConfigDialogs);
  ASSERT_NE(dialogs, nullptr);
  EXPECT_EQ(dialogs->source, (std::vector<std::string>{"Global settings."}));
  EXPECT_EQ(file.Find(hcExit), nullptr);
}

TEST(HelpFileTest, ParagraphsWrapToTheWindowAndVerbatimLinesStay) {
  const HelpFile file = HelpFile::Parse(kSource);
  // At width 20 "The desktop of the" takes 18 columns, so "editor." starts a new line, and
  // "Alt-M." is joined on from the next source line. The line with a leading blank is not wrapped
  // but cut after 20 characters.
  EXPECT_EQ(LayoutHelpTopic(*file.Find(hcMain), 20),
            (std::vector<std::string>{"The desktop of the", "editor. Its menu", "opens with Alt-M.",
                                      "", " Alt-X  Leave the ed"}));
  HelpTopic longWord;
  longWord.source = {"abcdefghij xy"};
  // A word wider than the window is split into full pieces, here 4 + 4 + 2 letters. "ij xy" would
  // need 5 columns, so "xy" gets its own line.
  EXPECT_EQ(LayoutHelpTopic(longWord, 4), (std::vector<std::string>{"abcd", "efgh", "ij", "xy"}));
}

TEST(HelpFileTest, LoadsFromDiskAndFailsForAMissingFile) {
  test::TempDir dir;
  // The file has DOS line ends; if the carriage return were kept, the source line would not equal
  // "Leaving." below.
  test::WriteText(dir / "ORV.HLP", ".topic 105 Exit\r\nLeaving.\r\n");
  std::optional<HelpFile> file = HelpFile::Load(dir / "orv.hlp");  // DOS names ignore case
  ASSERT_TRUE(file.has_value());
  ASSERT_NE(file->Find(hcExit), nullptr);
  EXPECT_EQ(file->Find(hcExit)->source, (std::vector<std::string>{"Leaving."}));
  EXPECT_FALSE(HelpFile::Load(dir / "NONE.HLP").has_value());
  EXPECT_FALSE(HelpFile::Load("").has_value());
}

TEST(HelpFileTest, ReadsUtf8AndCodePage437Alike) {
  // The marks of the lists: \u25a0 is 254, \u221a is 251 in code page 437.
  const struct {
    const char* name;
    std::string bytes;
    std::string line;
  } cases[] = {
      {"utf-8", "\xE2\x96\xA0 marked (\xE2\x88\x9A) PC_UTIL", "\xFE marked (\xFB) PC_UTIL"},
      {"code page 437", "\xFE marked (\xFB) PC_UTIL", "\xFE marked (\xFB) PC_UTIL"},
      {"code page 437 that looks like utf-8 in part", "\xC4\xC4 \xFE", "\xC4\xC4 \xFE"},
      {"ascii", "plain", "plain"},
  };
  // In the third case C4 opens a two-byte UTF-8 sequence, but no continuation byte follows. The
  // bytes must then stay as they are, not be converted in part.
  for (const auto& c : cases) {
    test::TempDir dir;
    test::WriteText(dir / "ORV.HLP", ".topic 2 Main\n" + c.bytes + "\n");
    std::optional<HelpFile> file = HelpFile::Load(dir / "ORV.HLP");
    ASSERT_TRUE(file.has_value()) << c.name;
    ASSERT_NE(file->Find(hcMain), nullptr) << c.name;
    EXPECT_EQ(file->Find(hcMain)->source, (std::vector<std::string>{c.line})) << c.name;
  }
}

TEST(HelpFileTest, PartsOfAContextAndLinks) {
  const HelpFile file = HelpFile::Parse({
      ".topic 32768 Area Configuration",
      "The main settings.",
      "@32768:zep ZEP Parameter",
      "@2 Contents",
      "@x not a link, dropped",
      ".topic 32768:zep ZEP Parameter",
      "Switches.",
      ".topic 32768: an empty part is a broken head",
      "lost",
  });
  EXPECT_EQ(file.TopicCount(), 2u);
  ASSERT_NE(file.Find(hcConfigDialogs, kHelpZep), nullptr);
  EXPECT_EQ(file.Find(hcConfigDialogs, kHelpZep)->title, "ZEP Parameter");
  // A part the file lacks falls back to the context's own topic.
  EXPECT_EQ(file.Find(hcConfigDialogs, kHelpPop), file.Find(hcConfigDialogs));
  // The fallback needs a topic for the context itself. This source has none for hcMain, so the
  // result is null.
  EXPECT_EQ(file.Find(hcMain, kHelpPop), nullptr);
  const HelpPage page = LayoutHelpPage(*file.Find(hcConfigDialogs), 20);
  EXPECT_EQ(page.lines,
            (std::vector<std::string>{"The main settings.", "  ZEP Parameter", "  Contents"}));
  ASSERT_EQ(page.links.size(), 2u);
  EXPECT_EQ((std::make_tuple(page.links[0].line, page.links[0].context, page.links[0].name)),
            (std::make_tuple(std::size_t{1}, hcConfigDialogs, std::string(kHelpZep))));
  // The link to context 2 is kept although this source has no such topic: the layout does not
  // check targets. An empty name stands for the context's own topic.
  EXPECT_EQ((std::make_tuple(page.links[1].line, page.links[1].context, page.links[1].name)),
            (std::make_tuple(std::size_t{2}, hcMain, std::string())));
}

TEST(HelpFileTest, TheShippedHelpFileHasEveryEditorTopicAndFitsTheWindow) {
  std::optional<HelpFile> file = HelpFile::Load(std::string(ORV_SOURCE_DIR) + "/ui/ORV.HLP");
  ASSERT_TRUE(file.has_value());
  // This list is kept by hand. A topic is checked for its own page and for a link from the first
  // page only if it is entered here.
  const std::vector<std::pair<uint16_t, std::string>> topics = {
      {hcMain, ""},
      {hcExit, ""},
      {hcErrorBox, ""},
      {hcConfigDialogs, ""},
      {hcConfigDialogs, kHelpZep},
      {hcConfigDialogs, kHelpSbbs},
      {hcConfigDialogs, kHelpPb},
      {hcConfigDialogs, kHelpPop},
      {hcConfigDialogs, kHelpMagics},
      {hcConfigDialogs, kHelpInsertMagic},
  };
  std::set<std::pair<uint16_t, std::string>> linkedFromFirstPage;
  for (const HelpLink& link : LayoutHelpPage(*file->Find(hcMain), kHelpTextWidth).links) {
    linkedFromFirstPage.insert({link.context, link.name});
  }
  for (const auto& [context, part] : topics) {
    // Find falls back to the context's own topic when a part is missing, so the null check alone
    // would pass. Comparing the name is what catches a missing part.
    const HelpTopic* topic = file->Find(context, part);
    ASSERT_NE(topic, nullptr) << context << part;
    // Each dialog has its own page, not the context's.
    EXPECT_EQ(topic->name, part) << context << part;
    EXPECT_FALSE(topic->title.empty()) << context << part;
    // Verbatim lines must fit the help window, which does not wrap them.
    for (const std::string& line : topic->source) {
      if (!line.empty() && line.front() == ' ') {
        // The size in bytes serves as the width in columns because loading leaves one byte for
        // each character, in code page 437.
        EXPECT_LE(line.size(), kHelpTextWidth) << context << part << line;
      }
    }
    const HelpPage page = LayoutHelpPage(*topic, kHelpTextWidth);
    EXPECT_GT(page.lines.size(), 3u) << context << part;
    // Every link leads to a page of its own.
    for (const HelpLink& link : page.links) {
      const HelpTopic* target = file->Find(link.context, link.name);
      ASSERT_NE(target, nullptr) << page.lines[link.line];
      EXPECT_EQ(target->name, link.name) << page.lines[link.line];
    }
    if (context != hcMain) {
      EXPECT_TRUE(linkedFromFirstPage.count({context, part})) << context << part;
    }
  }
}

}  // namespace
}  // namespace orv
