// ORV's start-up: the banner, the command line, the configuration, then
// the run it asks for, each handed what it needs (startup.h).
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
#include "platform/standard_output.h"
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
  console.Write(ORV_VERSION_LINE " ");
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
      "                     Status 0 in step, 1 not in step, 2 not all checked",
      "         --json    - With --check: one JSON document for monitoring",
      "         --version - Show the version line",
      "         --help    - This Text",
      "",
      "Long options count wherever they stand; one argument of ORV's own.",
  };
  Console& console = Console::Standard();
  for (std::string_view line : kLongOptions) console.WriteLine(line);
}

// What standard output carries, for the status when it cannot be written.
enum class OutputRole { kOther, kBatchRun, kCheck, kEditor };
OutputRole outputRole = OutputRole::kOther;

// A command line ORV cannot take: the reason and how to call ORV.
[[noreturn]] void Refuse(const std::string& reason) {
  WriteDiagnostic(Severity::kError, "orv: " + reason);
  WriteDiagnostic(Severity::kError,
                  "orv: usage: orv [--dry-run] [/U=<PROG> | /C | /?], "
                  "orv --check[=<PROG>] [--json], orv --help, orv --version");
  throw ProgramStop(kUsageErrorStatus);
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
// targets. Its status is the check's; whatever stops it is status 2, since
// the check could not be made.
void RunCheckMode(const Arguments& options) {
  uint16_t targets = 0;
  if (options.checkLetters) {
    targets = UpdateSetFromLetters(UpcaseText(*options.checkLetters));
    if (targets == 0) {
      WriteDiagnostic(Severity::kError, "orv: --check=" + *options.checkLetters +
                                            " names no target (letters F, S, P, O, C)");
      throw ProgramStop(kUsageErrorStatus);
    }
  }
  outputRole = OutputRole::kCheck;
  constexpr int kNotChecked = 2;
  int status = kNotChecked;
  std::string reason;
  try {
    StartupState& state = TheStartupState();
    ZepDirectoryRefresh();
    LoadConfiguration(state.nemtDirectory, EchoLoad::kOverriddenOnly);
    if (!options.checkLetters) targets = TheConfiguration().mainSettings.updateTargets;
    ReadZepConfig();
    status = RunCheck(
        {state.nemtDirectory, TheConfiguration(), Console::Standard(), targets, state.dryRun},
        options.checkLetters.has_value(), options.json);
    ReleaseConfiguration();
  } catch (const ProgramStop& stop) {
    // Its own message is on the console (standard error, with --json).
    reason = stop.diagnostic().empty() ? "the check stopped" : stop.diagnostic();
    WriteDiagnostic(Severity::kError, "orv: " + reason);
  } catch (const RuntimeError& error) {
    reason = error.what();
    WriteDiagnostic(Severity::kError, reason);
  }
  if (!reason.empty()) {
    if (options.json) WriteCheckNotMade(reason);
    throw ProgramStop(kNotChecked);
  }
  if (status != 0) throw ProgramStop(status);
}

void Run(int argc, char** argv, const EditorEntry& editor) {
  const Arguments options = ParseArguments(argc, argv);
  const bool usage = options.help || options.commandLine.mode == RunMode::kUsage;
  if (options.version && options.unknown.empty() && options.further.empty()) {
    Console::Standard().WriteLine(ORV_VERSION_LINE "  14.03.94");
    return;
  }
  ZepUnitInit();
  // A JSON document is all that standard output holds; what would be said
  // on the console goes to standard error.
  const bool json = options.check && options.json && !usage;
  if (!json) WriteBanner();
  SetErrorReporter(json ? ErrorReporter([](std::string_view text) {
    WriteDiagnostic(Severity::kWarning, "orv: " + Cp437ToUtf8(text));
  })
                        : ErrorReporter(ConsoleErrorReporter));
  StartupState& state = TheStartupState();
  state.nemtDirectory = EnvDirectory("NEMT");
  state.dryRun = options.dryRun;
  ZepUnit().dryRun = options.dryRun;

  if (!options.unknown.empty()) {
    WriteDiagnostic(Severity::kError, "orv: unknown option " + options.unknown);
    WriteUsage();
    throw ProgramStop(kUsageErrorStatus);
  }
  if (!options.further.empty()) Refuse(RefusalOf(options));
  if (usage) {
    WriteUsage();
    if (options.help) WriteLongOptionsList();
    return;
  }
  if (const std::string refusal = RefusalOf(options); !refusal.empty()) Refuse(refusal);
  if (options.check) {
    RunCheckMode(options);
    return;
  }
  const CommandLine& commandLine = options.commandLine;

  // One editor at a time on a NEMT directory; batch runs take a lock of
  // their own when they start.
  RunLock editorLock;
  if (commandLine.mode == RunMode::kEditor) TakeEditorLock(state.nemtDirectory, editorLock);

  ZepDirectoryRefresh();
  // A batch run looks echoes up only for their overrides.
  LoadConfiguration(state.nemtDirectory, commandLine.mode == RunMode::kEditor
                                             ? EchoLoad::kEvery
                                             : EchoLoad::kOverriddenOnly);

  state.conversion = commandLine.mode == RunMode::kConversion;
  state.updateSet =
      state.conversion ? commandLine.conversionSet : TheConfiguration().mainSettings.updateTargets;

  ReadZepConfig();
  ReadSlistConfig();

  if (commandLine.mode == RunMode::kEditor) {
    outputRole = OutputRole::kEditor;
    editor();
  } else {
    if (!state.dryRun) outputRole = OutputRole::kBatchRun;
    RunBatchUpdate({state.nemtDirectory, TheConfiguration(), Console::Standard(), state.updateSet,
                    state.dryRun},
                   state.conversion);
  }

  ReleaseConfiguration();
}

// Standard output that could not be written (a full disk, a closed pipe)
// is a failure of the run, never a silent success: the reason on standard
// error, and a status other than 0.
bool outputFailureTold = false;

int FinishStandardOutput(int status, int err) {
  if (err < 0 || outputFailureTold) return status;
  outputFailureTold = true;
  std::string line = "orv: cannot write standard output: " +
                     (err > 0 ? SystemReason(err) : std::string("write error"));
  switch (outputRole) {
    case OutputRole::kCheck:
      status = 2;
      break;
    case OutputRole::kBatchRun:
      if (status == 0) {
        line += "; the run's changes are in place all the same";
        status = kErrorStopStatus;
      }
      break;
    case OutputRole::kOther:
    case OutputRole::kEditor:
      if (status == 0) status = kErrorStopStatus;
      break;
  }
  WriteDiagnostic(Severity::kError, line);
  return status;
}

}  // namespace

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
  return FinishStandardOutput(status, StandardOutputFailure());
}

int CloseRunOutput(int status) {
  // The toolkit of the editor may still write to the terminal as the
  // process ends: its standard output stays open.
  if (outputRole == OutputRole::kEditor) return status;
  return FinishStandardOutput(status, CloseStandardOutput());
}

}  // namespace orv
