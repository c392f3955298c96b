#include "ui/help_locator.h"

#include "platform/dos_services.h"
#include "platform/record_file.h"

#ifndef ORV_DATA_DIR
#define ORV_DATA_DIR "/usr/local/share/orv"
#endif

namespace orv {

namespace {

// The directory part of a path with its separator, as a prefix.
std::string DirectoryPrefix(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

std::vector<std::string> HelpDirectories() {
  std::vector<std::string> directories = {""};
  // The DOS version is 3 or higher, so the program's own path is known.
  const std::string program = ProgramPath();
  if (!program.empty()) directories.push_back(DirectoryPrefix(program));
  directories.push_back(std::string(ORV_DATA_DIR) + "/");
  return directories;
}

std::string FindHelpFile(const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    const std::string name = directory + kHelpFileName;
    if (FileExists(name)) return name;
  }
  return {};
}

std::string FindHelpFile() {
  return FindHelpFile(HelpDirectories());
}

}  // namespace orv
