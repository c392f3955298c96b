// What every fuzz target shares: how one fuzz input carries several files,
// and the scratch directory that the targets lay those files out in.
//
// An input is one control byte, then the files, each ended by the separator
// below (the last one may end with the input instead). A file that the input
// does not reach does not exist; an empty one exists and is empty. The seed
// writer joins its files the same way, so every seed starts from real
// records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// A property of the code under test that an input broke: the fuzzer keeps
// the input as a crash, the same as a sanitizer report.
#define ORV_FUZZ_CHECK(condition)                                                              \
  do {                                                                                         \
    if (!(condition)) {                                                                        \
      std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
      std::abort();                                                                            \
    }                                                                                          \
  } while (0)

namespace orv::fuzz {

inline constexpr std::string_view kFileSeparator = "\n@@ORV@@\n";

struct FuzzInput {
  uint8_t control = 0;
  std::vector<std::string_view> files;

  // The file at index, or null when the input does not reach it.
  const std::string_view* File(std::size_t index) const {
    return index < files.size() ? &files[index] : nullptr;
  }
};

// At most maxFiles files; the rest of the input belongs to the last one.
FuzzInput SplitInput(const uint8_t* data, std::size_t size, std::size_t maxFiles);
std::string JoinInput(uint8_t control, const std::vector<std::string>& files);

// A directory of the process's own below $TMPDIR (or /tmp), removed when the
// process ends.
class Scratch {
 public:
  static Scratch& Get();

  // The scratch directory as the working directory for one input, so that
  // names relative to it stay inside; the old one comes back afterwards, as
  // the fuzzer names its own files relative to it.
  class Inside {
   public:
    Inside();
    ~Inside();
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    int previous_;
  };

  const std::string& root() const { return root_; }
  // root() + "/" + name, created as a directory when it is missing.
  std::string Dir(std::string_view name);
  // Empties the directory tree, keeping only root().
  void Clear();

  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

 private:
  Scratch();
  ~Scratch();  // removes the tree
  std::string root_;
};

// Writes a file, or removes it when content is null.
void PutFile(const std::string& path, const std::string_view* content);
void PutFile(const std::string& path, std::string_view content);

// Sends standard output to /dev/null (the console lines of a run are noise
// to the fuzzer) and removes the variables that map DOS drives, so that no
// DOS name of an input reaches a host directory outside the scratch tree.
void QuietProcess();

// Every regular file below a directory with its bytes, keyed by host path.
std::map<std::string, std::string> Snapshot(const std::string& directory);

}  // namespace orv::fuzz
