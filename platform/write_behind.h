// WriteBehind: the system's part of writing a file, done by a thread of its
// own.
//
// A batch run computes its records and writes them out; copying them into
// the system's cache and starting the disk on them costs about as much
// again. The writer gathers the bytes in large blocks and hands each full
// block to its thread, so that the two overlap. Blocks reach the file in
// the order they were written. A thread is started only once a first block
// is full: a small file is written by the caller, when it drains. Where no
// thread can be started, the caller writes every block itself.
//
// The first write that fails is kept: every later call says so, and
// nothing more is written.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace orv {

class WriteBehind {
 public:
  // fd stays the caller's; it must stay open until Drain or destruction.
  explicit WriteBehind(int fd);
  // Waits for what was handed over; a failure is not reported.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Takes the bytes; false once any write has failed.
  bool Write(std::span<const uint8_t> bytes);
  // Writes all that was taken and waits until it is in the file; false when
  // any write failed. Writing may go on afterwards.
  bool Drain();

 private:
  // A few blocks per file are all the memory it takes: they are filled
  // again once written.
  static constexpr std::size_t kBlockSize = std::size_t{512} << 10;
  // Full blocks that may wait for the thread before the writer waits too.
  static constexpr std::size_t kBlocksAhead = 2;
  // Every so many bytes the thread starts the disk on what it wrote, so
  // that a final sync has little left to wait for.
  static constexpr uint64_t kWriteBackStep = uint64_t{8} << 20;

  struct Block {
    std::unique_ptr<uint8_t[]> bytes;
    std::size_t size = 0;
  };

  // Writes one block to the file; false on failure.
  bool WriteBlock(const Block& block);
  void HandOver();
  void Run();
  Block FreeBlock();

  const int fd_;
  Block current_;
  uint64_t writtenBack_ = 0;  // the thread's: bytes up to the last start of the disk
  uint64_t written_ = 0;      // the thread's: bytes it wrote

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> full_;   // handed over, not yet written
  std::vector<Block> free_;  // written, to be filled again
  bool busy_ = false;        // the thread is writing a block
  bool stop_ = false;
  bool synchronous_ = false;  // the writer's: no thread could be started
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace orv
