#include "app/output_file.h"

#include "platform/process_end.h"

namespace orv {

uint8_t* OutputFile::AppendBeyond(std::size_t size, bool counts) {
  if (counts) ++records_;
  if (!replacement_ && !inPlace_) {
    // Only counted: the bytes are filled and forgotten.
    if (buffer_.size() < size) buffer_.resize(size);
    return buffer_.data();
  }
  if (replacement_) Flush();
  if (used_ + size > buffer_.size())
    buffer_.resize(std::max({used_ + size, 2 * buffer_.size(), kBufferSize}));
  room_ = buffer_.size();
  uint8_t* at = buffer_.data() + used_;
  used_ += size;
  return at;
}

void OutputFile::WriteInPlace() {
  if (!inPlace_) return;
  const bool regular = inPlace_->IsRegular();
  const uint64_t oldSize = keepsOldContent_ && regular ? inPlace_->Size() : 0;
  try {
    if (!keepsOldContent_ && regular) inPlace_->Truncate(0);
    inPlace_->WriteThrough(std::span(buffer_.data(), used_));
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

void OutputFile::Commit() {
  if (replacement_ && !(keepsOldContent_ && records_ == 0)) replacement_->Commit();
  replacement_.reset();
}

}  // namespace orv
