/*
 * Checks how the program's arguments become a run. One table feeds a single argument to
 * ParseCommandLine and compares the run mode and the set of conversion targets. The other feeds a
 * whole argv to ParseArguments, which sorts long options from the one plain argument, and passes
 * the result on to RefusalOf for the message about combinations that do not go together.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
namespace {

// An argument of nullopt means none was given. targets is a bit set: F is 1, P is 2 and S is 4,
// while O and C share the remaining 8 and 16, so FSPOC gives 31.
struct Case {
  std::optional<std::string_view> argument;
  RunMode mode;
  uint16_t targets;
};

TEST(CommandLineTest, FirstArgumentChoosesTheRun) {
  // The help and editor switches must match as a whole, so /H2 and /CX fall back to the automatic
  // run, whereas /U needs only its prefix. Unknown letters add no bit and repeated ones count
  // once: /U=SSS is 4, and /U=X is still a conversion.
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
    const std::string shown = c.argument ? std::string(*c.argument) : "(none)";
    EXPECT_EQ(line.mode, c.mode) << shown;
    EXPECT_EQ(line.conversionSet, c.targets) << shown;
  }
}

TEST(CommandLineTest, LongOptionsCountWhereverTheyStand) {
  struct Case {
    std::vector<const char*> args;
    bool dryRun, check;
    const char* first;  // nullptr: none
    std::string refusal;
  };
  // A bare -- ends the long options, so the --dry-run behind it becomes the plain argument.
  const Case cases[] = {
      {{"/U=FS", "--dry-run"}, true, false, "/U=FS", ""},
      {{"--dry-run", "/U=FS"}, true, false, "/U=FS", ""},
      {{"--check=S", "--json"}, false, true, nullptr, ""},
      {{"--", "--dry-run"}, false, false, "--dry-run", ""},
      {{"/U=S", "--check"},
       false,
       true,
       "/U=S",
       "--check changes nothing and takes no /U=; name the targets as --check=FSPOC"},
      {{"-c", "--check"}, false, true, "-c", "--check does not go with /C"},
      {{"/C", "--dry-run"}, true, false, "/C", "--dry-run previews the batch runs only"},
      {{"/X", "/Y"},
       false,
       false,
       "/X",
       "only one argument besides the long options: /Y is one too many"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv = {"orv"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Arguments a = ParseArguments(static_cast<int>(argv.size()), argv.data());
    // Reads two arguments without a check, so a new row needs at least two.
    const std::string shown = std::string(c.args[0]) + " " + c.args[1];
    EXPECT_EQ(a.dryRun, c.dryRun) << shown;
    EXPECT_EQ(a.check, c.check) << shown;
    EXPECT_EQ(a.first.has_value(), c.first != nullptr) << shown;
    // EXPECT does not stop the test, so this guard keeps a missing argument from being
    // dereferenced.
    if (c.first && a.first) {
      EXPECT_EQ(*a.first, c.first) << shown;
    }
    EXPECT_EQ(RefusalOf(a), c.refusal) << shown;
  }
}

}  // namespace
}  // namespace orv
