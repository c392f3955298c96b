/*
 * Turns the first argument into a run mode and, for a conversion, a mask of target bits.
 * ParseCommandLine upper-cases the argument before UpdateSetFromLetters sees it, which matters
 * because that function matches capitals alone.
 */
#include "app/command_line.h"

#include <string>

#include "config/main_settings.h"
#include "platform/cp437.h"
#include "zep/utilities.h"

namespace orv {

uint16_t UpdateSetFromLetters(std::string_view text) {
  uint16_t updateSet = 0;
  for (char c : text) {
    switch (c) {
      case 'F':
        updateSet |= kUpdateZep;
        break;
      case 'P':
        updateSet |= kUpdateProBoard;
        break;
      case 'S':
        updateSet |= kUpdateSuperBbs;
        break;
      case 'C':
        updateSet |= kUpdateCtl;
        break;
      case 'O':
        updateSet |= kUpdatePortal;
        break;
      default:
        break;  // "=" and every other character are ignored
    }
  }
  // Repeated letters change nothing, and text without a known letter gives 0.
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
    // For "/u=fs" the text left is "=FS", which gives kUpdateZep | kUpdateSuperBbs.
    result.conversionSet = UpdateSetFromLetters(std::string_view(arg).substr(2));
  } else if (arg == "/C" || arg == "-C") {
    result.mode = RunMode::kEditor;
  }
  return result;
}

}  // namespace orv
