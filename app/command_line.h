// ORV's command line.
//
// Long options (--dry-run, --check, --json, --help, --version) count
// wherever they stand; "--" ends them. Of the other arguments only the
// first is ORV's own, upper-cased before every comparison:
//
//   /? -? /H -H   the usage text (also --help)
//   /U... -U...   conversion run; the letters F P S C O after the first two
//                 characters choose the targets, anything else is ignored
//   /C -C         the configuration editor
//   other, none   the automatic run
//
// A second argument of ORV's own, and every combination that makes no
// sense, is refused before any file is read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

enum class RunMode { kUsage, kAutomatic, kConversion, kEditor };

struct CommandLine {
  RunMode mode = RunMode::kAutomatic;
  // Conversion run only: the target bits of the letters given.
  uint16_t conversionSet = 0;
};

CommandLine ParseCommandLine(std::optional<std::string_view> firstArgument);

// The target bits named by the letters in text (already upper-cased).
uint16_t UpdateSetFromLetters(std::string_view text);

// The whole command line, as it was given.
struct Arguments {
  bool dryRun = false;
  bool help = false;
  bool version = false;
  bool check = false;
  std::optional<std::string> checkLetters;  // --check=FSPOC
  bool json = false;
  std::string unknown;               // the first long option not known, if any
  std::optional<std::string> first;  // ORV's own argument
  std::string further;               // the first argument after it, if any
  CommandLine commandLine;           // what ORV's own argument asks for
};

Arguments ParseArguments(int argc, const char* const* argv);

// Why the options and ORV's own argument cannot go together; empty when
// they can. The help and the version line are not asked about: they are
// shown whatever else is given.
std::string RefusalOf(const Arguments& arguments);

}  // namespace orv
