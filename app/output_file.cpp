// The writing of one target file: buffered into its replacement, held for
// an in-place write, or only counted; and its commit (output_file.h).
#include "app/output_file.h"

#include <algorithm>
#include <cstring>

#include "platform/process_end.h"

namespace orv {

// Handles a full buffer and puts the finished file in place. A replacement empties its buffer into
// the file, an in-place target keeps growing it, and a dry run hands out the same bytes again.
// Commit does not flush, so Sync must come before it.
uint8_t* OutputFile::AppendBeyond(std::size_t size, bool counts) {
  if (counts) ++records_;
  if (!replacement_ && !inPlace_) {
    // Only counted: the bytes are filled and forgotten.
    if (size_ < size) Grow(size);
    return buffer_.get();
  }
  if (replacement_) Flush();
  // Doubling keeps the copying rare as an in-place target grows; the first buffer has at least
  // kBufferSize.
  if (used_ + size > size_) Grow(std::max({used_ + size, 2 * size_, kBufferSize}));
  room_ = size_;
  uint8_t* at = buffer_.get() + used_;
  used_ += size;
  return at;
}

void OutputFile::Grow(std::size_t size) {
  std::unique_ptr<uint8_t[]> larger(new uint8_t[size]);
  if (used_ > 0) std::memcpy(larger.get(), buffer_.get(), used_);
  buffer_ = std::move(larger);
  size_ = size;
}

void OutputFile::WriteInPlace() {
  if (!inPlace_) return;
  const bool regular = inPlace_->IsRegular();
  // Taken before the write, as the length to cut back to if it fails.
  const uint64_t oldSize = keepsOldContent_ && regular ? inPlace_->Size() : 0;
  try {
    if (!keepsOldContent_ && regular) inPlace_->Truncate(0);
    inPlace_->WriteThrough(std::span(buffer_.get(), used_));
    inPlace_->Close();
  } catch (const RuntimeError&) {
    if (keepsOldContent_ && regular) {
      try {
        inPlace_->Truncate(oldSize);
      } catch (const RuntimeError&) {
      }
    }
    inPlace_->CloseQuietly();
    throw;
  }
  inPlace_ = nullptr;
}

bool OutputFile::Commit() {
  bool committed = true;
  // Blocks appended with counts false do not raise records_, so alone they do not replace an
  // appended file.
  if (replacement_ && !(keepsOldContent_ && records_ == 0)) {
    committed = replacement_->Commit();
    backupMissed_ = replacement_->BackupMissed();
    busyErrno_ = replacement_->BusyErrno();
  }
  replacement_.reset();
  return committed;
}

}  // namespace orv
