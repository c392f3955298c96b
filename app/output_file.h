// OutputFile: one target file of a batch run, and the three ways it is
// written.
//
// replacement  the new content goes into a file beside the target (the old
//              content copied first when the run appends), which takes the
//              target's place only when every target of the run is complete
//              and on the disk;
// in place     where the target cannot be replaced (a device, a file in a
//              directory ORV may not write), the new bytes are held in memory
//              and written in one write once every replacement is synced;
// dry          nothing is written, only counted (a dry run, or nothing to
//              append).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/record_file.h"
#include "platform/replace_file.h"

namespace orv {

class OutputFile {
 public:
  bool IsOpen() const { return open_; }
  const std::string& HostName() const { return hostName_; }
  uint64_t Records() const { return records_; }

  // The file to be written, in one of three ways.
  void StartReplacement(std::unique_ptr<FileReplacement> replacement, bool appending) {
    replacement_ = std::move(replacement);
    // The buffer here gathers the bytes: the file's own would copy them once
    // more.
    replacement_->file().LeaveUnbuffered();
    keepsOldContent_ = appending;
    open_ = true;
  }
  // inPlace is the file opened for writing; appending keeps what it holds.
  void StartInPlace(RecordFile& inPlace, bool appending) {
    inPlace_ = &inPlace;
    keepsOldContent_ = appending;
    open_ = true;
  }
  // Open, but nothing is written: a dry run, or nothing to append.
  void StartDry() { open_ = true; }
  void SetHostName(std::string hostName) { hostName_ = std::move(hostName); }

  // The old content, ahead of what the run appends.
  void CopyOld(std::span<const uint8_t> bytes) {
    Flush();
    if (replacement_) replacement_->file().Write(bytes);
  }

  // Room for one record or line of `size` bytes behind what is written, for
  // the caller to fill at once; with counts false a block that is no
  // record. The bytes gather in a buffer that goes out a large piece at a
  // time (a target written in place keeps them all).
  uint8_t* Append(std::size_t size, bool counts = true) {
    if (used_ + size > room_) return AppendBeyond(size, counts);
    if (counts) ++records_;
    uint8_t* at = buffer_.get() + used_;
    used_ += size;
    return at;
  }
  void Write(std::span<const uint8_t> bytes, bool counts = true) {
    if (!bytes.empty()) std::memcpy(Append(bytes.size(), counts), bytes.data(), bytes.size());
  }
  template <typename Record>
  void WriteRecord(const Record& record) {
    record.encode(Append(Record::kSize));
  }

  // Before anything is put in place: the replacement on its way to the
  // disk, together with the others, then on the disk.
  void StartWriteBack() {
    Flush();
    if (replacement_) replacement_->StartWriteBack();
  }
  void Sync() {
    Flush();
    if (replacement_) replacement_->Sync();
  }

  // A target written in place gets its new bytes now, in one write. When
  // that fails, an appended file is cut back to its old length.
  void WriteInPlace();

  // Whether the target is written through a replacement (the file as it is
  // then needs no descriptor of its own kept open).
  bool Replaces() const { return replacement_ != nullptr; }

  // Puts the replacement in place, keeping the old file as its backup. An
  // appended file that got nothing new stays as it was. False when another
  // program held the target open for longer than the replacement waits
  // (BusyErrno() tells why): the target stays as it was.
  bool Commit();
  int BusyErrno() const { return busyErrno_; }
  // Commit put the new content in place without the backup.
  bool BackupMissed() const { return backupMissed_; }

 private:
  // Append when the buffer is full: it goes into the replacement first, or
  // grows (in place), or only counts (dry).
  uint8_t* AppendBeyond(std::size_t size, bool counts);
  // A buffer of that size, with what the old one holds.
  void Grow(std::size_t size);
  // What the buffer holds goes into the replacement.
  void Flush() {
    if (!replacement_) return;
    if (used_ > 0) replacement_->file().Write(std::span(buffer_.get(), used_));
    used_ = 0;
  }

  // A replacement's bytes go out this much at a time: a larger buffer costs
  // more in pages touched for the first time than it saves in write calls.
  static constexpr std::size_t kBufferSize = std::size_t{256} << 10;

  bool open_ = false;
  std::string hostName_;
  uint64_t records_ = 0;
  std::unique_ptr<FileReplacement> replacement_;
  RecordFile* inPlace_ = nullptr;
  bool keepsOldContent_ = false;
  bool backupMissed_ = false;
  int busyErrno_ = 0;
  // The bytes not yet written (in place: all of them). Left uninitialised,
  // so that a small target costs only the memory it fills.
  std::unique_ptr<uint8_t[]> buffer_;
  std::size_t size_ = 0;  // of the buffer
  std::size_t used_ = 0;
  std::size_t room_ = 0;  // what Append may fill without a look; 0 while only counted
};

}  // namespace orv
