/*
 * Runs ParseCommandLine over a table of first arguments and compares the run mode and conversion
 * set. Help and editor switches must match whole, so "/H2" is an automatic run, while /U or -U
 * takes letters after it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace orv {
namespace {

struct Case {
  std::optional<std::string_view> argument;
  RunMode mode;
  // Bits added up: F is 1, P 2 and S 4, and O and C bring FSPOC to 31. A repeated letter counts
  // once.
  uint16_t targets;
};

TEST(CommandLineTest, FirstArgumentChoosesTheRun) {
  const Case cases[] = {
      {std::nullopt, RunMode::kAutomatic, 0},
      {"", RunMode::kAutomatic, 0},
      {"/?", RunMode::kUsage, 0},
      {"-?", RunMode::kUsage, 0},
      {"/h", RunMode::kUsage, 0},
      {"-h", RunMode::kUsage, 0},
      {"--help", RunMode::kUsage, 0},
      {"/H2", RunMode::kAutomatic, 0},
      {"/c", RunMode::kEditor, 0},
      {"-C", RunMode::kEditor, 0},
      {"/CX", RunMode::kAutomatic, 0},
      {"/u=fs", RunMode::kConversion, 1 | 4},
      {"/UPS", RunMode::kConversion, 2 | 4},
      {"/U=SSS", RunMode::kConversion, 4},
      {"-U=FSPOC", RunMode::kConversion, 31},
      {"/U", RunMode::kConversion, 0},
      {"/U=X", RunMode::kConversion, 0},
      {"/UF", RunMode::kConversion, 1},  // letters count from the third character on
      {"/XU=F", RunMode::kAutomatic, 0},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.argument);
    // Dereferencing an empty optional is undefined, so a missing argument gets its own text.
    const std::string shown = c.argument ? std::string(*c.argument) : "(none)";
    EXPECT_EQ(line.mode, c.mode) << shown;
    EXPECT_EQ(line.conversionSet, c.targets) << shown;
  }
}

}  // namespace
}  // namespace orv
