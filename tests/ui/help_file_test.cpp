#include "ui/help_file.h"

#include <gtest/gtest.h>

#include "fixtures/temp_dir.h"
#include "ui/commands.h"

namespace orv {
namespace {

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
  EXPECT_EQ(LayoutHelpTopic(*file.Find(hcMain), 20),
            (std::vector<std::string>{"The desktop of the", "editor. Its menu", "opens with Alt-M.",
                                      "", " Alt-X  Leave the ed"}));
  HelpTopic longWord;
  longWord.source = {"abcdefghij xy"};
  EXPECT_EQ(LayoutHelpTopic(longWord, 4), (std::vector<std::string>{"abcd", "efgh", "ij", "xy"}));
}

TEST(HelpFileTest, LoadsFromDiskAndFailsForAMissingFile) {
  test::TempDir dir;
  test::WriteText(dir / "ORV.HLP", ".topic 105 Exit\r\nLeaving.\r\n");
  std::optional<HelpFile> file = HelpFile::Load(dir / "orv.hlp");  // DOS names ignore case
  ASSERT_TRUE(file.has_value());
  ASSERT_NE(file->Find(hcExit), nullptr);
  EXPECT_EQ(file->Find(hcExit)->source, (std::vector<std::string>{"Leaving."}));
  EXPECT_FALSE(HelpFile::Load(dir / "NONE.HLP").has_value());
  EXPECT_FALSE(HelpFile::Load("").has_value());
}

TEST(HelpFileTest, TheShippedHelpFileHasEveryEditorTopicAndFitsTheWindow) {
  std::optional<HelpFile> file = HelpFile::Load(std::string(ORV_SOURCE_DIR) + "/ui/ORV.HLP");
  ASSERT_TRUE(file.has_value());
  for (uint16_t context : {hcMain, hcExit, hcErrorBox, hcConfigDialogs}) {
    const HelpTopic* topic = file->Find(context);
    ASSERT_NE(topic, nullptr) << context;
    EXPECT_FALSE(topic->title.empty()) << context;
    // Verbatim lines must fit the help window, which does not wrap them.
    for (const std::string& line : topic->source) {
      if (!line.empty() && line.front() == ' ') {
        EXPECT_LE(line.size(), kHelpTextWidth) << context << line;
      }
    }
    EXPECT_GT(LayoutHelpTopic(*topic, kHelpTextWidth).size(), 3u) << context;
  }
}

}  // namespace
}  // namespace orv
