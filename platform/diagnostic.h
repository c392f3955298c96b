// WriteDiagnostic: every line ORV writes on standard error goes through here.
//
// Standard output carries what the Parts print; standard error carries one
// line per fault or notice for the sysop's scripts and logs. Each line is
// written whole, after standard output is flushed, so the two streams stay
// in order on a terminal or in one log.
#pragma once

#include <string_view>

namespace orv {

// How much a line matters to whoever reads the log.
enum class Severity {
  kError,    // the run stopped, or left something undone
  kWarning,  // the run went on, but not as it should have
  kNotice,   // worth telling, nothing wrong
};

// Writes `line` and a line end on standard error.
void WriteDiagnostic(Severity severity, std::string_view line);

}  // namespace orv
