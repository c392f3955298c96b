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

#include <cstdint>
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
  // Automatic run: per key, the entries that hold its area (this run's
  // own included).
  std::vector<uint32_t>& Holds() { return holds_; }

  // The file to be written, in one of three ways.
  void StartReplacement(std::unique_ptr<FileReplacement> replacement, bool appending) {
    replacement_ = std::move(replacement);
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
    if (replacement_) replacement_->file().Write(bytes);
  }

  // One record or line, or with counts false a block that is no record.
  void Write(std::span<const uint8_t> bytes, bool counts = true) {
    if (counts) ++records_;
    if (replacement_) {
      replacement_->file().Write(bytes);
    } else if (inPlace_) {
      pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    }
  }
  // A line and its CR LF; `line` gains the line end.
  void WriteLine(std::string& line) {
    line += "\r\n";
    Write(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
  }
  template <typename Record>
  void WriteRecord(const Record& record) {
    uint8_t bytes[Record::kSize];
    record.encode(bytes);
    Write(bytes);
  }

  // Before anything is put in place: the replacement on its way to the
  // disk, together with the others, then on the disk.
  void StartWriteBack() {
    if (replacement_) replacement_->StartWriteBack();
  }
  void Sync() {
    if (replacement_) replacement_->Sync();
  }

  // A target written in place gets its new bytes now, in one write. When
  // that fails, an appended file is cut back to its old length.
  void WriteInPlace();

  // Puts the replacement in place, keeping the old file as its backup. An
  // appended file that got nothing new stays as it was.
  void Commit();

 private:
  bool open_ = false;
  std::string hostName_;
  uint64_t records_ = 0;
  std::unique_ptr<FileReplacement> replacement_;
  RecordFile* inPlace_ = nullptr;
  bool keepsOldContent_ = false;
  std::vector<uint8_t> pending_;
  std::vector<uint32_t> holds_;
};

}  // namespace orv
