/*
 * Turns the command line into one run and its outcome into an exit status. RunOrv calls Run, which
 * takes the long options off, sets up the error reporter and the shared StartupState, and then
 * goes one of four ways: usage text, check, editor or batch update. The last three load the
 * configuration first and release it at the end. Deeper code stops a run by throwing, and RunOrv
 * turns what it catches into a diagnostic and a status. The NEMT directory must be in StartupState
 * before the configuration is loaded.
 */
#include "app/startup.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string_view>

#include "app/batch_run.h"
#include "app/check_run.h"
#include "app/command_line.h"
#include "config/configuration.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/diagnostic.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/report_error.h"
#include "platform/run_lock.h"
#include "zep/utilities.h"
#include "zep/zep_config.h"

namespace orv {

// Created at the first call; later callers get the same object, so what Run stores here is what
// RunCheckMode reads.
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

// After the usage text, for --help: the long options it does not list.
void WriteLongOptionsList() {
  static constexpr std::string_view kLongOptions[] = {
      "",
      "Long:    --dry-run - Show what a batch run would do, change no file",
      "         --check   - Tell what each target lacks (--check=<PROG>: those)",
      "         --json    - With --check: one JSON document for monitoring",
      "         --version - Show the version line",
      "         --help    - This Text",
  };
  Console& console = Console::Standard();
  for (std::string_view line : kLongOptions) console.WriteLine(line);
}

// Long options stand before ORV's own argument and are taken off first, as
// Linux tools take them; "--" ends them.
struct LongOptions {
  bool dryRun = false;
  bool help = false;
  bool version = false;
  bool check = false;
  std::optional<std::string> checkLetters;  // --check=FSPOC
  bool json = false;
  std::string unknown;    // the first option not known, if any
  int firstArgument = 1;  // index of ORV's own first argument
};

// Goes through argv until something is not a long option. For "orv --dry-run /U=F" it stops at
// index 2, which becomes firstArgument; with "--" between the two it is 3. When nothing is left,
// firstArgument is not below argc, and callers must test that before they index argv.
LongOptions TakeLongOptions(int argc, char** argv) {
  LongOptions options;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // ORV's own arguments begin with a slash, so the first of them ends the loop, and a long
    // option behind it is not looked at here.
    if (!arg.starts_with("--")) break;
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--dry-run") {
      options.dryRun = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--check") {
      options.check = true;
    } else if (arg.starts_with("--check=")) {
      options.check = true;
      options.checkLetters = std::string(arg.substr(8));
    } else if (arg == "--json") {
      options.json = true;
    } else if (options.unknown.empty()) {
      // Only noted here, since the banner and the error reporter are not set up yet; Run reports
      // it later.
      options.unknown = arg;
    }
  }
  options.firstArgument = i;
  return options;
}

// An empty NEMT directory stands for the current one. Only kBusy stops the run; with no host path,
// or any other outcome, the editor starts all the same.
void TakeEditorLock(const std::string& nemtDirectory, RunLock& lock) {
  const std::string host = HostPath(nemtDirectory.empty() ? "." : nemtDirectory);
  if (host.empty() || lock.LockForEditor(host) != RunLock::Outcome::kBusy) return;
  Console::Standard().WriteLine("Another ORV /C runs on this NEMT directory! Aborting...");
  throw ProgramStop(kErrorStopStatus, lock.HostName() + ": locked by another editor");
}

// orv --check: the configuration a batch run reads, then the look at the
// targets. Its status is the check's.
void RunCheckMode(const LongOptions& options, int argc) {
  if (options.firstArgument < argc) {
    WriteDiagnostic(Severity::kError,
                    "orv: --check takes no other argument; name the targets as --check=FSPOC");
    throw ProgramStop(kUsageErrorStatus);
  }
  uint16_t targets = 0;
  if (options.checkLetters) {
    // The letters are upper-cased first, so --check=fs means the same as --check=FS. This is
    // settled before any configuration is read, so a mistyped set stops at once.
    targets = UpdateSetFromLetters(UpcaseText(*options.checkLetters));
    if (targets == 0) {
      WriteDiagnostic(Severity::kError, "orv: --check=" + *options.checkLetters +
                                            " names no target (letters F, S, P, O, C)");
      throw ProgramStop(kUsageErrorStatus);
    }
  }
  StartupState& state = TheStartupState();
  ZepDirectoryRefresh();
  LoadConfiguration(state.nemtDirectory, EchoLoad::kOverriddenOnly);
  // Without letters the targets are those stored in the settings, so this line has to come after
  // LoadConfiguration.
  if (!options.checkLetters) targets = TheConfiguration().mainSettings.updateTargets;
  ReadZepConfig();
  const int status = RunCheck(targets, options.json);
  // Released before the throw below, because nothing in this function runs after it. Run returns
  // no value, so a status other than 0 reaches RunOrv as a ProgramStop.
  ReleaseConfiguration();
  if (status != 0) throw ProgramStop(status);
}

void Run(int argc, char** argv, const EditorEntry& editor) {
  const LongOptions options = TakeLongOptions(argc, argv);
  // Answered before the banner and before any set-up. With an unknown option beside it the run
  // goes on, so that the option is reported below.
  if (options.version && options.unknown.empty()) {
    Console::Standard().WriteLine("ORV 0.24  14.03.94");
    return;
  }
  ZepUnitInit();
  // A JSON document is all that standard output holds; what would be said
  // on the console goes to standard error.
  const bool json = options.check && options.json;
  if (!json) WriteBanner();
  // Chosen before the first step that may report something, so that under --json no such message
  // gets in between the parts of the document.
  SetErrorReporter(json ? ErrorReporter([](std::string_view text) {
    WriteDiagnostic(Severity::kWarning, "orv: " + Cp437ToUtf8(text));
  })
                        : ErrorReporter(ConsoleErrorReporter));
  StartupState& state = TheStartupState();
  state.nemtDirectory = EnvDirectory("NEMT");
  state.dryRun = options.dryRun;
  // The Zep unit has a flag of its own beside the one in StartupState. Both are set here, ahead of
  // the Zep calls further down.
  ZepUnit().dryRun = options.dryRun;

  if (!options.unknown.empty()) {
    WriteDiagnostic(Severity::kError, "orv: unknown option " + options.unknown);
    WriteUsage();
    throw ProgramStop(kUsageErrorStatus);
  }
  if (options.json && !options.check) {
    WriteDiagnostic(Severity::kError, "orv: --json goes with --check");
    throw ProgramStop(kUsageErrorStatus);
  }
  // Comes before the usage and mode choice below, so --check wins over --help when both are given.
  if (options.check) {
    RunCheckMode(options, argc);
    return;
  }
  // Stays empty when the long options used up the command line; ParseCommandLine then decides what
  // a bare "orv" means.
  std::optional<std::string_view> first;
  if (options.firstArgument < argc) first = argv[options.firstArgument];
  const CommandLine commandLine =
      options.help ? CommandLine{RunMode::kUsage, 0} : ParseCommandLine(first);
  if (commandLine.mode == RunMode::kUsage) {
    WriteUsage();
    if (options.help) WriteLongOptionsList();
    return;
  }
  if (options.dryRun && commandLine.mode == RunMode::kEditor) {
    WriteDiagnostic(Severity::kError, "orv: --dry-run previews the batch runs only");
    throw ProgramStop(kUsageErrorStatus);
  }

  // One editor at a time on a NEMT directory; batch runs take a lock of
  // their own when they start.
  RunLock editorLock;
  // Taken before LoadConfiguration, so that the editor works on settings read under the lock. The
  // lock object belongs to Run and so outlasts the call of editor().
  if (commandLine.mode == RunMode::kEditor) TakeEditorLock(state.nemtDirectory, editorLock);

  ZepDirectoryRefresh();
  // A batch run looks echoes up only for their overrides.
  LoadConfiguration(state.nemtDirectory, commandLine.mode == RunMode::kEditor
                                             ? EchoLoad::kEvery
                                             : EchoLoad::kOverriddenOnly);

  // A conversion takes its targets from the command line, for example F and S from /U=FS.
  // Otherwise they come from the stored settings, which is why this follows LoadConfiguration.
  state.conversion = commandLine.mode == RunMode::kConversion;
  state.updateSet =
      state.conversion ? commandLine.conversionSet : TheConfiguration().mainSettings.updateTargets;

  ReadZepConfig();
  ReadSlistConfig();

  if (commandLine.mode == RunMode::kEditor) {
    editor();
  } else {
    RunBatchUpdate(state.conversion, state.updateSet, state.dryRun);
  }

  ReleaseConfiguration();
}

}  // namespace

// The status stays 0 unless something is thrown. A ProgramStop brings its own status and perhaps a
// text, and a RuntimeError has its code used as the status.
int RunOrv(int argc, char** argv, const EditorEntry& editor) {
  int status = 0;
  try {
    Run(argc, argv, editor);
  } catch (const ProgramStop& stop) {
    status = stop.status();
    if (!stop.diagnostic().empty()) {
      WriteDiagnostic(Severity::kError, "orv: " + stop.diagnostic());
    }
  } catch (const RuntimeError& error) {
    WriteDiagnostic(Severity::kError, error.what());
    status = error.code();
  } catch (const std::bad_alloc&) {
    WriteDiagnostic(Severity::kError, "Runtime error 203: heap overflow");
    status = 203;
  }
  // Reached after a caught stop as well as after a normal end, so console text still held back
  // goes out before the status is returned.
  Console::Standard().Flush();
  return status;
}

}  // namespace orv
