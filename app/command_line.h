// ORV's command line: only the first argument counts, upper-cased before
// every comparison.
//
//   /? -? /H -H   the usage text (also --help)
//   /U... -U...   conversion run; the letters F P S C O after the first two
//                 characters choose the targets, anything else is ignored
//   /C -C         the configuration editor
//   other, none   the automatic run
#pragma once

#include <cstdint>
#include <optional>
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

}  // namespace orv
