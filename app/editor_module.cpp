// The loading of the configuration editor's module for orv /C
// (editor_module.h).
#include "app/editor_module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/counted.h"
#include "platform/dos_services.h"
#include "platform/process_end.h"

namespace orv {

namespace {

// The dynamic loader maps a module's segments without asking whether the
// file holds them all: a module cut short (a copy or an install broken off)
// would end orv with SIGBUS the moment the loader touches the missing part.
// So the file's length is held against its program headers first; whatever
// is not an ELF file of this machine's class is left to the loader to name.
// Returns the reason, or nothing when the file holds every segment.
std::string CutShort(const std::string& module) {
  std::ifstream file(module, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const auto size = static_cast<uint64_t>(file.tellg());
  ElfW(Ehdr) header;
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != (sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32) ||
      header.e_phentsize != sizeof(ElfW(Phdr))) {
    return {};
  }
  uint64_t needed = header.e_phoff + uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
  file.seekg(static_cast<std::streamoff>(header.e_phoff));
  for (int i = 0; i < header.e_phnum && needed <= size; ++i) {
    ElfW(Phdr) segment;
    if (!file.read(reinterpret_cast<char*>(&segment), sizeof segment)) break;
    if (segment.p_type == PT_LOAD)
      needed = std::max<uint64_t>(needed, segment.p_offset + segment.p_filesz);
  }
  if (needed <= size) return {};
  return module + ": the file is cut short (" + Counted(size, "byte") + " of " +
         std::to_string(needed) + ")";
}

std::vector<std::string> EditorModuleCandidates(const std::string& programPath) {
  const std::size_t slash = programPath.find_last_of('/');
  const std::string directory =
      slash == std::string::npos ? std::string("./") : programPath.substr(0, slash + 1);
  return {directory + kEditorModuleName, directory + "../lib/orv/" + kEditorModuleName};
}

}  // namespace

void RunEditorModule() {
  const std::vector<std::string> candidates = EditorModuleCandidates(ProgramPath());
  // The first that is there; when none is, the installed place, whose
  // absence the loader then names.
  std::string module = candidates.back();
  for (const std::string& candidate : candidates) {
    if (access(candidate.c_str(), F_OK) == 0) {
      module = candidate;
      break;
    }
  }
  // Every symbol bound now, so that a module that does not fit this orv
  // fails here with the name it lacks rather than in the middle of the
  // editor. The module stays loaded to the end of the process: what it
  // throws is caught after it returns.
  if (const std::string reason = CutShort(module); !reason.empty())
    throw ProgramStop(kErrorStopStatus, "cannot load the configuration editor: " + reason);
  void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    throw ProgramStop(kErrorStopStatus,
                      std::string("cannot load the configuration editor: ") + dlerror());
  }
  using Entry = void (*)();
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, kEditorModuleEntry));
  if (!entry) {
    throw ProgramStop(kErrorStopStatus, "cannot load the configuration editor: " + module +
                                            " is not ORV's editor (it has no " +
                                            kEditorModuleEntry + ")");
  }
  entry();
}

}  // namespace orv
