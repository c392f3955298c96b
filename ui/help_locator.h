// Where the editor finds ORV.HLP: the current directory first, then the
// directory the program itself was started from, then the installed data
// directory.
#pragma once

#include <string>
#include <vector>

namespace orv {

inline constexpr const char* kHelpFileName = "ORV.HLP";

// The directories searched, in order, each as a prefix that the file name
// is appended to (empty: the current directory).
std::vector<std::string> HelpDirectories();

// The first of dir + "ORV.HLP" that exists; empty when none does.
std::string FindHelpFile(const std::vector<std::string>& directories);
std::string FindHelpFile();

}  // namespace orv
