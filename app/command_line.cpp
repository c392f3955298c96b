// The parsing of ORV's command line and the refusals of combinations that
// make no sense (command_line.h).
#include "app/command_line.h"

#include <string>

#include "config/main_settings.h"
#include "platform/cp437.h"
#include "zep/target.h"
#include "zep/utilities.h"

namespace orv {

// Turns the argument vector into an Arguments value and then judges it. ParseArguments sorts the
// long options from ORV's own argument in one pass and hands the latter to ParseCommandLine, which
// takes the target bits of a conversion run from UpdateSetFromLetters. RefusalOf works on the
// finished value, because it reads the mode found there.
uint16_t UpdateSetFromLetters(std::string_view text) {
  uint16_t updateSet = 0;
  // "=" and every other character are ignored.
  for (char c : text)
    if (const std::optional<Target> target = TargetOfLetter(c)) updateSet |= RowOf(*target).bit;
  return updateSet;
}

CommandLine ParseCommandLine(std::optional<std::string_view> firstArgument) {
  CommandLine result;
  if (!firstArgument) return result;
  const std::string arg = UpcaseText(*firstArgument);
  if (arg == "/?" || arg == "-?" || arg == "/H" || arg == "-H" || arg == "--HELP") {
    result.mode = RunMode::kUsage;
  } else if (arg.starts_with("/U") || arg.starts_with("-U")) {
    result.mode = RunMode::kConversion;
    // Skips the two characters of the switch: "/U=FS" leaves "=FS", of which F and S count. A bare
    // "/U" is still a conversion run, with an empty set.
    result.conversionSet = UpdateSetFromLetters(std::string_view(arg).substr(2));
  } else if (arg == "/C" || arg == "-C") {
    result.mode = RunMode::kEditor;
  }
  return result;
}

Arguments ParseArguments(int argc, const char* const* argv) {
  Arguments a;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Must be tested before the prefix test below, which "--" would pass too and so end up as an
    // unknown option. Once options is false, even "--check" is an ordinary argument.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg.starts_with("--")) {
      if (arg == "--dry-run") {
        a.dryRun = true;
      } else if (arg == "--help") {
        a.help = true;
      } else if (arg == "--version") {
        a.version = true;
      } else if (arg == "--check") {
        a.check = true;
      } else if (arg.starts_with("--check=")) {
        a.check = true;
        // "--check=" is 8 characters long. With nothing behind it checkLetters holds an empty
        // string, while a plain --check leaves it unset.
        a.checkLetters = std::string(arg.substr(8));
      } else if (arg == "--json") {
        a.json = true;
      } else if (a.unknown.empty()) {
        a.unknown = arg;
      }
    } else if (!a.first) {
      a.first = std::string(arg);
    } else if (a.further.empty()) {
      a.further = arg;
    }
  }
  // Waits for the end of the loop, since long options may stand before or after ORV's own
  // argument.
  a.commandLine = ParseCommandLine(a.first);
  return a;
}

namespace {

// What a command line asks for, as bits that the refusals name.
enum Use : unsigned {
  kDryRunUse = 1u << 0,
  kCheckUse = 1u << 1,
  kJsonUse = 1u << 2,
  kOwnArgumentUse = 1u << 3,  // any argument of ORV's own
  kConversionUse = 1u << 4,
  kEditorUse = 1u << 5,
};

// A combination refused: every bit of `all` is asked for, and none of
// `without`. The first that fits gives the reason.
struct Refusal {
  unsigned all;
  unsigned without;
  const char* reason;
};

// The order matters: "/U" and "/C" also set kOwnArgumentUse, so their rows stand before the
// general one. "--check /U=F" gives 2 + 8 + 16 = 26, which fits the first row (18) as well as the
// third (10).
constexpr Refusal kRefusals[] = {
    {kCheckUse | kConversionUse, 0,
     "--check changes nothing and takes no /U=; name the targets as --check=FSPOC"},
    {kCheckUse | kEditorUse, 0, "--check does not go with /C"},
    {kCheckUse | kOwnArgumentUse, 0,
     "--check takes no other argument; name the targets as --check=FSPOC"},
    {kDryRunUse | kEditorUse, 0, "--dry-run previews the batch runs only"},
    {kJsonUse, kCheckUse, "--json goes with --check"},
};

unsigned UsesOf(const Arguments& a) {
  unsigned uses = 0;
  if (a.dryRun) uses |= kDryRunUse;
  if (a.check) uses |= kCheckUse;
  if (a.json) uses |= kJsonUse;
  if (a.first) uses |= kOwnArgumentUse;
  if (a.commandLine.mode == RunMode::kConversion) uses |= kConversionUse;
  if (a.commandLine.mode == RunMode::kEditor) uses |= kEditorUse;
  return uses;
}

}  // namespace

std::string RefusalOf(const Arguments& arguments) {
  if (!arguments.further.empty())
    return "only one argument besides the long options: " + arguments.further + " is one too many";
  // An unknown long option is not judged here; it stays in `unknown` for the caller.
  const unsigned uses = UsesOf(arguments);
  for (const Refusal& refusal : kRefusals)
    if ((uses & refusal.all) == refusal.all && (uses & refusal.without) == 0) return refusal.reason;
  return {};
}

}  // namespace orv
