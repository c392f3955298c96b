#include "app/startup.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

#include "app/batch_run.h"
#include "app/command_line.h"
#include "app/report_error.h"
#include "config/configuration.h"
#include "platform/console.h"
#include "platform/process_end.h"
#include "zep/utilities.h"
#include "zep/zep_config.h"

namespace orv {

StartupState& TheStartupState() {
  static StartupState state;
  return state;
}

void WriteBanner() {
  Console& console = Console::Standard();
  console.Write("ORV 0.24 ");
  console.Write(" 14.03.94");
  console.WriteLine();
  console.WriteLine();
}

void WriteUsage() {
  static constexpr std::string_view kUsage[] = {
      "Usage: ORV <options>",
      "",
      "Options: /?        - This Text",
      "         /U=<PROG> - Convert NEMT-Config to <PROG>",
      "         /C        - Change Configuration",
      "",
      "Prog:    F - ZEP      (Version 1.52)",
      "         S - SuperBBS (Version 1.17)",
      "         P - ProBoard (Version 2.X)",
      "         O - Portal-of-Power (Version 0.62\xE2)",
      "         C - ZEPEARCH.CTL",
      "",
      "Examples:",
      "ORV /U=FSPOC    - Convert NEMT-Config to all supported programs",
      "",
      "ORV /C          - Change Configuration of ORV",
  };
  Console& console = Console::Standard();
  for (std::string_view line : kUsage) console.WriteLine(line);
}

namespace {

void Run(int argc, char** argv, const EditorEntry& editor) {
  ZepUnitInit();
  WriteBanner();
  SetErrorReporter(ConsoleErrorReporter);
  StartupState& state = TheStartupState();
  state.nemtDirectory = EnvDirectory("NEMT");

  std::optional<std::string_view> first;
  if (argc > 1) first = argv[1];
  const CommandLine commandLine = ParseCommandLine(first);
  if (commandLine.mode == RunMode::kUsage) {
    WriteUsage();
    return;
  }

  ZepDirectoryRefresh();
  LoadConfiguration(state.nemtDirectory);

  state.conversion = commandLine.mode == RunMode::kConversion;
  state.targets = state.conversion ? commandLine.conversionTargets
                                   : TheConfiguration().mainSettings.updateTargets;

  ReadZepConfig();
  ReadSlistConfig();

  if (commandLine.mode == RunMode::kEditor) {
    editor();
  } else {
    RunBatchUpdate(state.conversion, state.targets);
  }

  ReleaseConfiguration();
}

}  // namespace

int RunOrv(int argc, char** argv, const EditorEntry& editor) {
  int status = 0;
  try {
    Run(argc, argv, editor);
  } catch (const ProgramStop& stop) {
    status = stop.status();
  } catch (const RuntimeError& error) {
    Console::Standard().Flush();
    std::fprintf(stderr, "%s\n", error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    Console::Standard().Flush();
    std::fprintf(stderr, "Runtime error 203: heap overflow\n");
    status = 203;
  }
  Console::Standard().Flush();
  return status;
}

}  // namespace orv
