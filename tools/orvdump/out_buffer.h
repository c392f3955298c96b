// Buffered standard output for orvdump: a dump of a large file is millions
// of small pieces, so they are gathered here and written in large blocks.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace orv::dump {

// Two hex digits per byte, with a blank between bytes when `spaced`.
void AppendHex(std::string& out, const uint8_t* bytes, std::size_t size, bool spaced);

class OutBuffer {
 public:
  explicit OutBuffer(std::FILE* out) : out_(out) { text_.reserve(kFlushSize + 4096); }
  ~OutBuffer() { Flush(); }
  OutBuffer(const OutBuffer&) = delete;
  OutBuffer& operator=(const OutBuffer&) = delete;

  void Put(std::string_view text) { text_.append(text); }
  void Put(char c) { text_.push_back(c); }
  void PutNumber(uint64_t value);
  // `width` blanks minus what `text` takes, at least one.
  void PutPadded(std::string_view text, std::size_t width);
  void PutHex(const uint8_t* bytes, std::size_t size, bool spaced) {
    AppendHex(text_, bytes, size, spaced);
  }

  // A code page 437 text as UTF-8. Control codes and DEL would act on a
  // terminal, so they are shown as "\xNN".
  void PutCp437(std::string_view cp437);

  // What has gathered, for a writer that appends to it itself (the JSON
  // form's); it may be emptied by a flush between records.
  std::string& text() { return text_; }

  // Writes out what has gathered once it is worth a write; called between
  // records, so that memory stays small however large the file.
  void MaybeFlush() {
    if (text_.size() >= kFlushSize) Flush();
  }
  // False when a write failed (a closed pipe, a full disk).
  bool Flush();
  bool failed() const { return failed_; }
  // The system's reason of the failed write, 0 when none was given.
  int error() const { return error_; }

 private:
  static constexpr std::size_t kFlushSize = 256 * 1024;
  std::FILE* out_;
  std::string text_;
  bool failed_ = false;
  int error_ = 0;
};

// The reason of the first failed write to standard output, for the line
// that tells of it when the output is closed.
int& StandardOutputError();

}  // namespace orv::dump
