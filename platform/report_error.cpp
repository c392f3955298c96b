#include "platform/report_error.h"

#include <string>
#include <utility>

#include "platform/console.h"

namespace orv {

namespace {

ErrorReporter& Slot() {
  static ErrorReporter reporter = ConsoleErrorReporter;
  return reporter;
}

}  // namespace

void ReportError(std::string_view text) {
  if (Slot()) Slot()(text);
}

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
  return std::exchange(Slot(), std::move(reporter));
}

void ConsoleErrorReporter(std::string_view text) {
  std::string line = "ERROR: ";
  line += text;
  Console::Standard().WriteLine(line);
}

}  // namespace orv
