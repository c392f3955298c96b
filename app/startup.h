// ORV's entry point: banner, command line, configuration, then one run mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace orv {

// Start-up state, set once and never reset.
struct StartupState {
  std::string nemtDirectory;  // NEMT as a directory prefix, or empty
  bool conversion = false;
  uint16_t updateSet = 0;  // the batch run's target set (UpdateBit)
  bool dryRun = false;     // --dry-run: read and check, change nothing
};

StartupState& TheStartupState();

// The configuration editor, supplied by the program that links it.
using EditorEntry = std::function<void()>;

// Runs ORV with its command line and returns the process's exit status.
// Every stop (ORV's own and the runtime I/O errors) ends here.
int RunOrv(int argc, char** argv, const EditorEntry& editor);

// Closes standard output at the process's end and returns the exit status:
// a close that fails (where the writes did not) fails the run as a failed
// write does. Nothing may be written to standard output afterwards.
int CloseRunOutput(int status);

// Exit status of a command line that ORV cannot take.
inline constexpr int kUsageErrorStatus = 2;

void WriteBanner();
void WriteUsage();

}  // namespace orv
