// WriteDiagnostic: every line ORV writes on standard error goes through here.
//
// Standard output carries the runs' own lines; standard error carries one
// line per fault or notice for the sysop's scripts and logs. Each line is
// written whole, after standard output is flushed, so the two streams stay
// in order on a terminal or in one log.
//
// Under systemd, where standard error is the journal (JOURNAL_STREAM names
// it), each line starts with the kernel-style priority that journald takes
// off and files the line under: "<3>" error, "<4>" warning, "<5>" notice, so
// that "journalctl -p err" shows ORV's errors. Elsewhere the line is as given,
// but for what a file or a host name brings in: its control codes go out as
// their DOS glyphs, and bytes that are not UTF-8 as "\xNN".
#pragma once

#include <string_view>

namespace orv {

// How much a line matters to whoever reads the log.
enum class Severity {
  kError,    // the run stopped, or left something undone
  kWarning,  // the run went on, but not as it should have
  kNotice,   // worth telling, nothing wrong
};

// Writes `line` (UTF-8) and a line end on standard error.
void WriteDiagnostic(Severity severity, std::string_view line);

}  // namespace orv
