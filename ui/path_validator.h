// PathValidator: the test of a path typed into an input line.
//
// The batch runs later write files into the directory the path names, so
// the directory must exist and take a new file. What is wrong is put to the
// user as a question:
//   an illegal drive     "Path "D" contains an illegal drive! Please change
//                        it!"  No accepts the input; Yes and Esc refuse it.
//   a missing directory  "Path "D" not exist! Do you want VUVUZUDA to create
//                        it?"  No accepts, Esc refuses; Yes creates it level
//                        by level and still refuses this once, so that the
//                        next confirmation finds it and accepts.
// wholeIsDirectory: the whole input names the directory; otherwise it is a
// file path and the part up to its last backslash is tested. An empty
// directory, and a single backslash, are accepted without a test.
//
// A path a DOS program reads (a magic's path) is a DOS name: tested
// upper-cased, created along its backslashes. A path that ORV opens itself
// (where PORTAL.OKF goes) may also be a host path, one that starts with a
// slash, as everywhere else in ORV: it is tested and created as it is
// written, without upper-casing, level by level along its separators.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv {

// The name of the write-test file.
inline constexpr std::string_view kWriteTestFile = "$ZEP$.$$$";

// Whether a file can be created in the DOS directory (a bare drive such as
// C: stands for its root; the empty name for the current drive's root). A
// test file of that name that is there already is left alone: the
// directory's write permission answers instead.
bool IsWritable(std::string_view directory);

// A host path: it starts with a slash.
inline bool IsHostPath(std::string_view path) {
  return !path.empty() && path.front() == '/';
}

// The directory a path validator tests for the input; a host path keeps
// its case where host paths are taken.
std::string TestedDirectory(std::string_view input, bool wholeIsDirectory, bool hostPaths = false);

class PathValidator {
 public:
  // Shows the centred question with Yes and No; answers cmYes, cmNo or, for
  // Esc, cmCancel.
  using Confirm = std::function<uint16_t(const std::string& text)>;
  // Shows an error.
  using Report = std::function<void(const std::string& text)>;

  PathValidator(bool wholeIsDirectory, Confirm confirm, Report report);

  // The path is one ORV opens itself: host paths are taken as written.
  void TakeHostPaths() { hostPaths_ = true; }

  bool IsValid(std::string_view input);

 private:
  bool IsValidHostDirectory(std::string directory);
  // Creates the directory level by level; reports the level that fails.
  void Create(const std::string& directory);
  void CreateHost(const std::string& directory);

  bool wholeIsDirectory_;
  bool hostPaths_ = false;
  Confirm confirm_;
  Report report_;
};

}  // namespace orv
