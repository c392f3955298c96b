#include "platform/write_behind.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace orv {

WriteBehind::WriteBehind(int fd) : fd_(fd) {}

WriteBehind::~WriteBehind() {
  {
    // What still waits is given up: a file that is not drained is not kept.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool WriteBehind::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty() && !failed_.load(std::memory_order_relaxed)) {
    if (!current_.bytes) current_ = FreeBlock();
    const std::size_t n = std::min(bytes.size(), kBlockSize - current_.size);
    std::memcpy(current_.bytes.get() + current_.size, bytes.data(), n);
    current_.size += n;
    bytes = bytes.subspan(n);
    if (current_.size == kBlockSize) HandOver();
  }
  return !failed_.load(std::memory_order_relaxed);
}

bool WriteBehind::Drain() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return full_.empty() && !busy_; });
  }
  // The thread is idle now; the last, partial block is written here.
  if (current_.bytes && current_.size > 0 && !failed_ && !WriteBlock(current_)) failed_ = true;
  current_.size = 0;
  return !failed_;
}

WriteBehind::Block WriteBehind::FreeBlock() {
  std::unique_lock lock(mutex_);
  // The writer keeps pace with the disk instead of piling up blocks.
  changed_.wait(lock, [this] { return full_.size() < kBlocksAhead || failed_; });
  if (!free_.empty()) {
    Block block = std::move(free_.back());
    free_.pop_back();
    block.size = 0;
    return block;
  }
  lock.unlock();
  return Block{std::make_unique_for_overwrite<uint8_t[]>(kBlockSize), 0};
}

void WriteBehind::HandOver() {
  if (!synchronous_) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread(&WriteBehind::Run, this);
      } catch (const std::system_error&) {
        synchronous_ = true;  // no thread to be had: the writer writes itself
      }
    }
    if (!synchronous_) {
      full_.push_back(std::move(current_));
      lock.unlock();
      changed_.notify_all();
      current_ = Block{};
      return;
    }
  }
  if (!failed_ && !WriteBlock(current_)) failed_ = true;
  current_.size = 0;
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !full_.empty(); });
    if (stop_) return;
    Block block = std::move(full_.front());
    full_.pop_front();
    busy_ = true;
    lock.unlock();
    // After a failure the blocks are only passed over.
    const bool written = !failed_ && WriteBlock(block);
    lock.lock();
    busy_ = false;
    if (!written) failed_ = true;
    free_.push_back(std::move(block));
    changed_.notify_all();
  }
}

bool WriteBehind::WriteBlock(const Block& block) {
  std::size_t done = 0;
  while (done < block.size) {
    const ssize_t n = ::write(fd_, block.bytes.get() + done, block.size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  written_ += block.size;
  if (written_ - writtenBack_ >= kWriteBackStep) {
#ifdef SYNC_FILE_RANGE_WRITE
    // Only advice: the system passes over pages already clean or on their
    // way, and a disk error shows in the final sync.
    sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    writtenBack_ = written_;
  }
  return true;
}

}  // namespace orv
