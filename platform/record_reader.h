// RecordReader: the fixed-size records of a file, read in large blocks.
//
// Reading record by record through the stream costs a call per record; the
// reader fills a buffer with as many whole records as fit and hands them
// out one after the other. It starts at the file's current position and
// reads past the stream (RecordFile::ReadAt), so that the bytes come into
// its buffer once instead of through the stream's; the stream's position
// stays where the reader found it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/process_end.h"
#include "platform/record_file.h"

namespace orv {

class RecordReader {
 public:
  enum class Tail {
    kFails,    // a cut last record is a disk read error (runtime error 100)
    kIgnored,  // a cut last record is passed over
  };

  RecordReader(RecordFile& file, std::size_t recordSize, Tail tail = Tail::kFails)
      : file_(file), size_(recordSize), tail_(tail) {
    offset_ = file.Position();
    remaining_ = file.Size() - offset_;
    const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / recordSize);
    // Left uninitialised: each read fills what it hands out.
    bufferSize_ = perBlock * recordSize;
    buffer_ = std::make_unique_for_overwrite<uint8_t[]>(bufferSize_);
  }

  // The whole records still to come.
  uint64_t RecordsLeft() const { return (remaining_ + (end_ - next_)) / size_; }

  // The record `ahead` records after the one Next gives next, when it is
  // already in the buffer; null otherwise. For looking ahead only.
  const uint8_t* Peek(std::size_t ahead) const {
    const std::size_t at = next_ + ahead * size_;
    return at + size_ <= end_ ? buffer_.get() + at : nullptr;
  }

  // The next record, or null at the end of the file.
  const uint8_t* Next() {
    if (next_ == end_ && !Fill()) return nullptr;
    const uint8_t* record = buffer_.get() + next_;
    next_ += size_;
    return record;
  }

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  bool Fill() {
    next_ = end_ = 0;
    if (remaining_ < size_) {
      // A cut last record fails as a short read does; what there is of it
      // is read first, so that a failing read gives its own reason.
      if (remaining_ > 0 && tail_ == Tail::kFails) ReadWhole(size_);
      return false;
    }
    const uint64_t whole = remaining_ - remaining_ % size_;
    const std::size_t bytes = static_cast<std::size_t>(std::min<uint64_t>(whole, bufferSize_));
    ReadWhole(bytes);
    remaining_ -= bytes;
    end_ = bytes;
    return true;
  }

  // Reads `bytes` at the reader's offset; a file that has become shorter
  // than its size said is cut inside a record.
  void ReadWhole(std::size_t bytes) {
    if (file_.ReadAt(offset_, std::span<uint8_t>(buffer_.get(), bytes)) != bytes)
      throw RuntimeError(kDiskReadError, file_.HostName(), kEndsInsideARecord);
    offset_ += bytes;
  }

  RecordFile& file_;
  const std::size_t size_;
  const Tail tail_;
  uint64_t offset_ = 0;  // where the next block begins in the file
  uint64_t remaining_ = 0;
  std::unique_ptr<uint8_t[]> buffer_;
  std::size_t bufferSize_ = 0;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace orv
