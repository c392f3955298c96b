// ReportError: the slot that holds the current error reporter.
//
// Start-up installs the console form, which writes "ERROR: " and the text as
// one line; the configuration editor installs its error box while it runs.
#pragma once

#include <functional>
#include <string_view>

namespace orv {

using ErrorReporter = std::function<void(std::string_view text)>;

void ReportError(std::string_view text);
// Installs a reporter; returns the one it replaces.
ErrorReporter SetErrorReporter(ErrorReporter reporter);
// The console form.
void ConsoleErrorReporter(std::string_view text);

// A file the run needs that is there but could not be opened (no access, an
// I/O error; anything but a file that is missing): "<name> could not be
// read! Aborting..." is reported, and the run ends in an error stop whose
// line on standard error is "cannot open " and `failure` ("<host file>:
// <reason>"). Nothing is changed by then.
[[noreturn]] void StopUnreadable(std::string_view fileName, const std::string& failure);

}  // namespace orv
