// The log buffer of the area-list readers and its log file.
//
// Lines are kept in memory and reach the log file only through LogFlush,
// which runs at a fatal stop (or when memory gets short). Each flush appends
// an empty line and then every buffered line, with CR LF line ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orv {

struct LogBuffer {
  std::string firstLine;           // empty: the buffer is empty
  std::vector<std::string> lines;  // further lines, in arrival order
};

LogBuffer& TheLogBuffer();

// Adds one line (cut to 255 characters).
void LogLine(std::string_view line);
// Writes the buffer to the log file; false when the file could neither be
// appended to nor created. The buffer is not emptied.
bool LogFlush();
// "? " + time + message into the buffer, when LOG is enabled.
void LogWarning(std::string_view message);
// Bell and the console text; with LOG enabled the "!" and "+" lines and a
// flush; then the run ends (throws ProgramStop with the error-stop status
// and the diagnostic for standard error).
[[noreturn]] void FatalStop(std::string_view consoleText, std::string_view logText,
                            std::string diagnostic = {});
// Frees the buffer's lines without writing them.
void ReleaseLogBuffer();

}  // namespace orv
