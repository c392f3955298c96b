// Splitting a fuzz input into its files, and the scratch directory the
// targets lay them out in, emptied between inputs.
#include "fuzz/fuzz_input.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// Cuts a fuzz input into views of its files, joins files back into such an input, and keeps the
// directory tree they are written to. A target splits its input, clears the process's one Scratch,
// writes the files with PutFile and may hold an Inside while the code under test runs. The views
// point into the input's own bytes, which must outlive the FuzzInput.
extern char** environ;

namespace orv::fuzz {

FuzzInput SplitInput(const uint8_t* data, std::size_t size, std::size_t maxFiles) {
  FuzzInput input;
  if (size == 0) return input;
  input.control = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Every file begins where the previous one ended; an input of only its
  // control byte holds no file at all.
  if (size == 1 || maxFiles == 0) return input;
  // One slot is kept back for the remainder: with maxFiles 3 at most two separators are consumed,
  // and a later one stays in the third file as data. A consumed separator at the very end leaves
  // an empty last file, not a missing one.
  while (input.files.size() + 1 < maxFiles) {
    const std::size_t end = rest.find(kFileSeparator);
    if (end == std::string_view::npos) break;
    input.files.push_back(rest.substr(0, end));
    rest.remove_prefix(end + kFileSeparator.size());
  }
  input.files.push_back(rest);
  return input;
}

std::string JoinInput(uint8_t control, const std::vector<std::string>& files) {
  std::string input(1, static_cast<char>(control));
  for (std::size_t i = 0; i < files.size(); ++i) {
    input += files[i];
    if (i + 1 < files.size()) input += kFileSeparator;
  }
  return input;
}

Scratch& Scratch::Get() {
  static Scratch scratch;
  return scratch;
}

Scratch::Scratch() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/orv-fuzz-XXXXXX";
  // mkdtemp writes the final name over the X's, so pattern is the real path only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

Scratch::~Scratch() {
  std::error_code error;
  std::filesystem::remove_all(root_, error);
}

// The old directory is opened before chdir, while "." still means that directory.
Scratch::Inside::Inside() : previous_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (chdir(Scratch::Get().root().c_str()) != 0) throw std::runtime_error("chdir failed");
}

Scratch::Inside::~Inside() {
  if (previous_ < 0) return;
  // A destructor must not throw, and going on in the wrong directory would put the fuzzer's own
  // files into the tree that Clear empties.
  if (fchdir(previous_) != 0) std::abort();
  close(previous_);
}

std::string Scratch::Dir(std::string_view name) {
  std::string path = root_ + "/" + std::string(name);
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return path;
}

void Scratch::Clear() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_, error))
    std::filesystem::remove_all(entry.path(), error);
}

void PutFile(const std::string& path, const std::string_view* content) {
  if (!content) {
    std::remove(path.c_str());
    return;
  }
  PutFile(path, *content);
}

void PutFile(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void QuietProcess() {
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  std::vector<std::string> drives;
  // The names are copied out first, because unsetenv changes the environ array that this loop
  // walks.
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("ORV_")) drives.emplace_back(entry.substr(0, entry.find('=')));
  }
  for (const std::string& name : drives) unsetenv(name.c_str());
}

std::map<std::string, std::string> Snapshot(const std::string& directory) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(directory, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[it->path().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

}  // namespace orv::fuzz
