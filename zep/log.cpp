// The readers' log: lines held in memory, appended to the log file by
// LogFlush, never begun anew over what the file holds.
#include "zep/log.h"

#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/process_end.h"
#include "platform/text_file.h"
#include "zep/utilities.h"

namespace orv {
namespace {

constexpr std::size_t kMaxLogLine = 255;
constexpr std::size_t kMaxLogFileName = 255;
// Below this much free memory the buffer goes to the file before it grows.
constexpr std::size_t kLogReserve = 1024;

bool NamesDirectory(std::string_view name) {
  return name.find_first_of(":\\/") != std::string_view::npos;
}

}  // namespace

LogBuffer& TheLogBuffer() {
  static LogBuffer buffer;
  return buffer;
}

void LogLine(std::string_view line) {
  LogBuffer& log = TheLogBuffer();
  std::string text(line.substr(0, kMaxLogLine));
  if (log.firstLine.empty()) {
    log.firstLine = std::move(text);
  } else if (log.lines.empty() || LargestFreeBlock() >= kLogReserve) {
    log.lines.push_back(std::move(text));
  } else {
    LogFlush();
    log.lines.clear();
    log.firstLine = std::move(text);
  }
}

bool LogFlush() {
  ZepUnitState& unit = ZepUnit();
  // The name stays changed, so a later flush finds the same file even when
  // ZEP has changed meanwhile.
  if (!NamesDirectory(unit.logFileName)) {
    unit.logFileName = unit.zepDirectory + unit.logFileName;
    if (unit.logFileName.size() > kMaxLogFileName) unit.logFileName.resize(kMaxLogFileName);
  }
  const LogBuffer& log = TheLogBuffer();
  if (log.firstLine.empty() || unit.dryRun) return true;

  TextWriter file;
  // A log that is there but cannot be appended to is never begun anew: that
  // would drop every line it holds.
  if (!file.Append(unit.logFileName) && !(file.OpenFoundNoFile() && file.Create(unit.logFileName)))
    return false;
  // The empty line sets each flush apart from the one before it.
  file.WriteLine("");
  file.WriteLine(log.firstLine);
  for (const std::string& line : log.lines) file.WriteLine(line);
  file.Close();
  return true;
}

void LogWarning(std::string_view message) {
  if (!ZepUnit().logEnabled) return;
  LogLine("? " + TimeText() + std::string(message));
}

void FatalStop(std::string_view consoleText, std::string_view logText, std::string diagnostic) {
  Console& console = Console::Standard();
  // The bell is ORV's own; the text may name a file.
  console.Bell();
  console.WriteLine(consoleText);
  if (ZepUnit().logEnabled) {
    LogLine("! " + TimeText() + std::string(logText));
    LogLine("+ " + TimeText() + "  Fatal Error occured, Program down...");
    if (!LogFlush()) {
      console.Bell();
      console.WriteLine("File Error writing LOGFILE: " + ZepUnit().logFileName);
    }
  }
  console.Flush();
  throw ProgramStop(kErrorStopStatus, std::move(diagnostic));
}

void ReleaseLogBuffer() {
  // Only the list: the first-line slot is no allocation of its own.
  std::vector<std::string>().swap(TheLogBuffer().lines);
}

}  // namespace orv
