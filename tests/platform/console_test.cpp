/*
 * Checks byte for byte what a console sends to its stream, under the four mixes of the terminal
 * and UTF-8 flags. ConsoleOutput lends a temporary file to the console; a test writes through
 * console(), then Output() reads the whole file back for one comparison. Column state is asked
 * between the writes, since off a terminal it decides whether a line end is still due.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace orv {
namespace {

// A console on a temporary file; Output() tells what reached it.
class ConsoleOutput {
 public:
  // Members are built in the order they are declared, so file_ has to stay above console_: the
  // other way round the console would be handed a pointer not yet set.
  ConsoleOutput(bool terminal, bool utf8)
      : file_(std::tmpfile()), console_(file_, terminal, utf8) {}
  ~ConsoleOutput() { std::fclose(file_); }

  Console& console() { return console_; }
  std::string Output() {
    // Bytes the console still holds would be missing from the file without this.
    console_.Flush();
    std::rewind(file_);
    std::string bytes;
    // An int keeps the byte 0xFF apart from EOF.
    for (int c; (c = std::fgetc(file_)) != EOF;) bytes += static_cast<char>(c);
    std::fseek(file_, 0, SEEK_END);
    return bytes;
  }

 private:
  std::FILE* file_;
  Console console_;
};

TEST(ConsoleTest, CodePage437BecomesUtf8OnlyUnderUtf8) {
  ConsoleOutput utf8(false, true);
  utf8.console().WriteLine("\xFE Updating SuperBBS-Config...");
  utf8.console().Bell();
  // Split in two because a hex escape takes in every hex digit that follows: "\x07E" would be one
  // escape.
  utf8.console().Write(
      "\x07"
      "ERROR: \x81");
  EXPECT_EQ(utf8.Output(),
            "\xE2\x96\xA0 Updating SuperBBS-Config...\n\x07\x07"
            "ERROR: \xC3\xBC");

  ConsoleOutput raw(false, false);
  raw.console().WriteLine("\xFE Updating SuperBBS-Config...");
  raw.console().Write("\x81");
  EXPECT_EQ(raw.Output(), "\xFE Updating SuperBBS-Config...\n\x81");
}

TEST(ConsoleTest, ProgressLineOnATerminal) {
  ConsoleOutput out(true, true);
  Console& console = out.console();
  console.Write("Echo: PC_UTIL");
  console.ToColumnOne();
  EXPECT_TRUE(console.AtColumnOne());
  // The second echo is two characters shorter than the first, so without the erase "IL" would stay
  // on the row.
  console.ClearToEndOfRow();
  console.Write("Echo: GAMES");
  console.ToColumnOne();
  console.ClearToEndOfRow();
  EXPECT_EQ(out.Output(), "Echo: PC_UTIL\r\x1b[KEcho: GAMES\r\x1b[K");
}

TEST(ConsoleTest, ProgressLineOffATerminalPutsEveryEchoOnItsOwnLine) {
  ConsoleOutput out(false, true);
  Console& console = out.console();
  EXPECT_TRUE(console.AtColumnOne());
  console.ToColumnOne();  // already at column 1: nothing
  console.Write("Echo: PC_UTIL");
  EXPECT_FALSE(console.AtColumnOne());
  console.Bell();
  EXPECT_FALSE(console.AtColumnOne()) << "the bell does not move the cursor";
  console.ToColumnOne();
  console.ClearToEndOfRow();
  console.Write("Echo: GAMES");
  console.ToColumnOne();
  console.ToColumnOne();
  console.WriteLine("Done.");
  console.ToColumnOne();
  console.Write("line\n");
  console.ToColumnOne();
  EXPECT_EQ(out.Output(), "Echo: PC_UTIL\x07\nEcho: GAMES\nDone.\nline\n");
}

// A string literal is ORV's own text and goes out as written; any other text
// may come from a file, and none of its bytes may act on the terminal.
TEST(ConsoleTest, OutsideTextIsShownWithoutItsControlCodes) {
  // The length is given because the text holds a NUL, where a plain C string would end.
  const std::string outside = std::string("T\x1b]0;X\x07\r\x08\0\x7f\x9b\xe1\n", 14);
  const struct {
    const char* name;
    bool terminal;
    bool utf8;
    std::string shown;
  } cases[] = {
      {"UTF-8: the DOS glyphs", true, true,
       "T\xE2\x86\x90]0;X\xE2\x80\xA2\xE2\x99\xAA\xE2\x97\x98 \xE2\x8C\x82\xC2\xA2\xC3\x9F"
       "\xE2\x97\x99"},
      {"raw to a file: C1 bytes are code page 437", false, false, "T?]0;X?????\x9b\xe1?"},
      {"raw to a terminal: C1 bytes too", true, false, "T?]0;X??????\xe1?"},
  };
  for (const auto& k : cases) {
    ConsoleOutput out(k.terminal, k.utf8);
    Console& console = out.console();
    console.Write("\x07");
    console.Write(outside);
    EXPECT_FALSE(console.AtColumnOne()) << k.name << ": its line end is shown, not written";
    console.WriteLine(std::string_view("plain"));
    EXPECT_EQ(out.Output(), "\x07" + k.shown + "plain\n") << k.name;
  }
}

}  // namespace
}  // namespace orv
