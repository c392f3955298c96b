// The reporter slot, the console's form of it and the stop for a file that
// cannot be read.
#include "platform/report_error.h"

#include <string>
#include <utility>

#include "platform/console.h"
#include "platform/process_end.h"

namespace orv {

namespace {

ErrorReporter& Slot() {
  static ErrorReporter reporter = ConsoleErrorReporter;
  return reporter;
}

}  // namespace

// With an empty reporter installed the text is dropped; calling it would throw
// std::bad_function_call.
void ReportError(std::string_view text) {
  if (Slot()) Slot()(text);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  return std::exchange(Slot(), std::move(reporter));
}

void StopUnreadable(std::string_view fileName, const std::string& failure) {
  ReportError(std::string(fileName) + " could not be read! Aborting...");
  throw ProgramStop(kErrorStopStatus, "cannot open " + failure);
}

void ConsoleErrorReporter(std::string_view text) {
  std::string line = "ERROR: ";
  line += text;
  Console::Standard().WriteLine(line);
}

}  // namespace orv
