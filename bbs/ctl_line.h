// ZEPEARCH.CTL: a text file of one line per file area, CR LF ended,
//
//   <path> <security> <name>
//
// split at blanks; the name carries '_' for its blanks. A line of two fields
// is a path and a name, a line of one field a path that names the area too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// One line as the readers of the control file understand it.
struct CtlArea {
  std::string path;  // without a trailing backslash
  uint16_t security = 0;
  std::string name;      // underscores back to blanks
  std::string listPath;  // FILES.BBS in the area's directory
};
CtlArea ParseCtlLine(std::string_view line);

// The same line's fields as they stand in it: the directory (with a
// trailing backslash), the security text (empty in a line of one or two
// fields) and the name (underscores for its blanks), each cut to the room
// its SuperBBS field has.
struct CtlFields {
  std::string_view path;
  std::string_view security;
  std::string_view name;
};
CtlFields SplitCtlLine(std::string_view line);

// The line of an area, without its line end, put into `line` in place of
// what it held. The security is the text as stored (an empty one gives two
// blanks in a row); the name's blanks become '_'. Nothing is cut.
void MakeCtlLine(std::string_view path, std::string_view security, std::string_view name,
                 std::string& line);
// The same line's length, and the line put at `out`, which has room for it.
std::size_t CtlLineSize(std::string_view path, std::string_view security, std::string_view name);
void PutCtlLine(std::string_view path, std::string_view security, std::string_view name, char* out);

}  // namespace orv
