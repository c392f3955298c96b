// The opening of the batch run's targets: rebuilt, or copied and looked
// through for what they hold; and the leaving out of one that cannot be
// (target_files.h).
#include "app/target_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <span>
#include <utility>

#include "app/numbered_lists.h"
#include "platform/cp437.h"
#include "platform/diagnostic.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "zep/area_list_readers.h"
#include "zep/bbs_area_list.h"
#include "zep/utilities.h"
#include "zep/zep_area_shape.h"
#include "zep/zep_config.h"

namespace orv {

namespace {

// Bytes of a target read at a time while it is copied and looked through.
constexpr std::size_t kCopyBlock = 256 * 1024;

// A host path as an absolute, lexically normal one, so that names built
// from different directories ("./ZEPEARCH.CTL", "zepearch.ctl") compare.
std::string Absolute(const std::string& hostPath) {
  if (hostPath.empty()) return hostPath;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(hostPath, error);
  return error ? hostPath : path.lexically_normal().string();
}

// Adds of `text` what `line` has room for up to `limit` characters.
void AppendUpTo(std::string& line, std::string_view text, std::size_t limit) {
  if (line.size() < limit) line.append(text.substr(0, limit - line.size()));
}

}  // namespace

void TargetFiles::Open(Target target, const std::string& name) {
  if (!conversion_) {
    OpenToAppendOrLeaveOut(target, name);
  } else if (target == Target::kZep) {
    OpenZepToRebuild(name);
  } else {
    OpenToRebuild(target, name);
  }
  if (Of(target).IsOpen())
    console_.WriteLine(std::string("\xFE Updating ") + RowOf(target).shown + "...");
}

void TargetFiles::LeaveOut(Target target, const std::string& where, const std::string& why) {
  leftOut_ = true;
  console_.WriteLine("ERROR: " + std::string(RowOf(target).fileName) + " not updated (" +
                     Utf8ToCp437(where) + ": " + why + ")");
  console_.Flush();
  WriteDiagnostic(Severity::kError,
                  "orv: " + where + ": " + why + "; " + RowOf(target).fileName + " not updated");
}

void TargetFiles::LeaveOutAtCommit(Target target, int err) {
  LeaveOut(target, Of(target).HostName(), SystemReason(err));
}

void TargetFiles::OpenToAppend(Target target, const std::string& name) {
  OutputFile& output = Of(target);
  RecordFile& file = FileOf(target);
  const RecordFile::Mode mode =
      dryRun_ ? RecordFile::Mode::kRead : RecordFile::Mode::kReadWriteAtEnd;
  if (!file.Open(name, mode)) {
    LeaveOut(target, file.OpenFailedName(), file.OpenFailureReason());
    return;
  }
  output.SetHostName(file.HostName());
  if (dryRun_ && access(file.HostName().c_str(), W_OK) != 0) {
    LeaveOut(target, file.HostName(), SystemReason(errno));
    file.CloseQuietly();
    return;
  }
  const bool regular = file.IsRegular();
  const std::size_t recordSize = FixedRecordSize(target);
  // An existing target must hold whole records (zep/target.h).
  if (regular && recordSize > 0) {
    const RecordShape shape = FixedTargetShapeOf(target, file.Size());
    if (!shape.Whole()) {
      LeaveOut(target, file.HostName(), kPartialRecord);
      file.CloseQuietly();
      return;
    }
    oldRecords_[IndexOf(target)] = shape.records;
  }
  // With no new area the file stays as it is.
  if (newAreas_.empty()) {
    output.StartDry();
    return;
  }
  if (!BeginReplacement(target, name, true)) return;
  if (regular) CopyAndLookThrough(target, 0, recordSize);
  // A file the run holds open is never renamed over: a share refuses it.
  if (output.Replaces()) file.CloseQuietly();
}

void TargetFiles::OpenToAppendOrLeaveOut(Target target, const std::string& name) {
  try {
    if (target == Target::kZep) {
      OpenZepToAppend(name);
    } else {
      OpenToAppend(target, name);
    }
  } catch (const RuntimeError& error) {
    // A target that cannot be read through is left out like one that is
    // missing; a replacement that cannot be written ends the run.
    if (error.code() != kDiskReadError) throw;
    Of(target) = OutputFile{};
    Holds(target).clear();
    FileOf(target).CloseQuietly();
    LeaveOut(target, error.file(), error.reason());
  }
}

bool TargetFiles::BeginReplacement(Target target, const std::string& name, bool appending) {
  OutputFile& output = Of(target);
  RecordFile& file = FileOf(target);
  if (dryRun_) {
    output.StartDry();
    return true;
  }
  auto replacement = std::make_unique<FileReplacement>();
  // Only a run that holds the lock every writer of the target takes may
  // clear what killed runs left beside it.
  if (replacement->Begin(name, sweepLeftovers_ ? FileReplacement::Leftovers::kRemove
                                               : FileReplacement::Leftovers::kKeep)) {
    // What the target held before the run stays beside it, one generation.
    replacement->KeepBackup();
    output.SetHostName(replacement->TargetHostName());
    output.StartReplacement(std::move(replacement), appending);
    return true;
  }
  const int err = replacement->BeginErrno();
  const FileReplacement::Refusal refusal = replacement->BeginRefusal();
  const std::string host =
      replacement->TargetHostName().empty() ? name : replacement->TargetHostName();
  if (refusal == FileReplacement::Refusal::kIsDirectory) {
    LeaveOut(target, host, SystemReason(err));
    return false;
  }
  // A device, or a file in a directory ORV may not write: written in place,
  // when the file itself may be written.
  if (refusal == FileReplacement::Refusal::kDevice ||
      refusal == FileReplacement::Refusal::kDirectoryRefused) {
    if (!file.IsOpen() && !file.Open(name, RecordFile::Mode::kReadWriteAtEnd)) {
      LeaveOut(target, file.OpenFailedName(),
               refusal == FileReplacement::Refusal::kDevice ? file.OpenFailureReason()
                                                            : SystemReason(err));
      return false;
    }
    output.SetHostName(file.HostName());
    output.StartInPlace(file, appending);
    return true;
  }
  if (replacement->TargetHostName().empty()) {
    LeaveOut(target, name, UnmappedReason(name));
    return false;
  }
  // No room, no quota, a file too large: the run cannot be completed, and
  // no target is changed.
  if (refusal == FileReplacement::Refusal::kNoRoom)
    throw RuntimeError(kDiskWriteError, host, SystemReason(err));
  // Anything else keeps this one target from being written: its directory
  // or the target itself could not be looked at, or refuses a new file.
  LeaveOut(target, host, SystemReason(err));
  return false;
}

// The old content goes into the replacement as it is; on the way every
// entry is looked at for the areas of NE_AUTO.IFE it holds already.
void TargetFiles::CopyAndLookThrough(Target target, uint64_t head, std::size_t recordSize) {
  OutputFile& output = Of(target);
  RecordFile& file = FileOf(target);
  Holds(target).assign(keys_.KeyCount(target), 0);
  const bool lookThrough = !newAreas_.empty();
  file.Seek(0);
  std::vector<uint8_t> block(recordSize > 0 ? kCopyBlock / recordSize * recordSize : kCopyBlock);
  if (head > 0) {
    std::vector<uint8_t> leading(static_cast<std::size_t>(head));
    file.Read(leading);
    output.CopyOld(leading);
  }
  KeyHint hint;
  std::string line;  // ZEPEARCH.CTL: the line at hand, across blocks
  bool textEnded = false;
  int lastChar = -1;  // ZEPEARCH.CTL: the text's last character, -1 for none
  const bool numbered =
      !listPrefix_.empty() && (target == Target::kSuperBbs || target == Target::kProBoard);
  while (!textEnded) {
    std::size_t got = file.ReadSome(block);
    if (got == 0) break;
    if (recordSize == 0) {
      // A 0x1A ends the text: readers stop there, so what lies behind it is
      // not copied, and the appended lines follow the text itself.
      const auto* end = std::find(block.data(), block.data() + got, uint8_t{0x1A});
      textEnded = end != block.data() + got;
      got = static_cast<std::size_t>(end - block.data());
      if (got > 0) lastChar = block[got - 1];
    }
    const std::span<const uint8_t> bytes(block.data(), got);
    output.CopyOld(bytes);
    if (!lookThrough) continue;
    if (recordSize > 0) {
      for (std::size_t at = 0; at + recordSize <= got; at += recordSize)
        CountRecordHoldings(target, block.data() + at, keys_, Holds(target), hint);
      if (numbered) {
        uint64_t& highest = highestList_[IndexOf(target)];
        for (std::size_t at = 0; at + recordSize <= got; at += recordSize)
          highest =
              std::max(highest, ListNumberOf(ListPathOf(target, block.data() + at), listPrefix_));
      }
      continue;
    }
    // Lines of text; of a longer line its first kMaxTextLine + 1 characters
    // count.
    const char* text = reinterpret_cast<const char*>(block.data());
    std::string_view rest(text, got);
    for (std::size_t newline; (newline = rest.find('\n')) != std::string_view::npos;
         rest.remove_prefix(newline + 1)) {
      const std::string_view piece = rest.substr(0, newline);
      if (line.empty()) {
        // A line within the block is looked at where it is.
        CountLineHoldings(piece.substr(0, kMaxTextLine + 1), keys_, Holds(target), hint);
      } else {
        AppendUpTo(line, piece, kMaxTextLine + 1);
        CountLineHoldings(line, keys_, Holds(target), hint);
        line.clear();
      }
    }
    AppendUpTo(line, rest, kMaxTextLine + 1);
  }
  if (lookThrough && recordSize == 0 && !line.empty())
    CountLineHoldings(line, keys_, Holds(target), hint);
  // A last line without its line end (as editors leave one) gets it, so
  // that the first appended line does not run on from it.
  if (recordSize == 0 && lastChar != -1 && lastChar != '\n') {
    static constexpr uint8_t kLineEnd[] = {'\r', '\n'};
    output.Write(std::span(kLineEnd).subspan(lastChar == '\r' ? 1 : 0), false);
  }
}

void TargetFiles::OpenToRebuild(Target target, const std::string& name) {
  OutputFile& output = Of(target);
  const HostLookup lookup = LookUpHostPath(name);
  const std::string& host = lookup.path;
  output.SetHostName(host);
  rebuiltHost_[IndexOf(target)] = Absolute(host);
  if (lookup.error != 0) {
    LeaveOut(target, lookup.failedAt, SystemReason(lookup.error));
    return;
  }
  if (dryRun_) {
    // What creating a file beside the target needs.
    struct stat st;
    if (host.empty()) {
      LeaveOut(target, name, UnmappedReason(name));
      return;
    }
    const int targetErr = stat(host.c_str(), &st) == 0 ? 0 : errno;
    if (targetErr == 0 && S_ISDIR(st.st_mode)) {
      LeaveOut(target, host, SystemReason(EISDIR));
      return;
    }
    // A target that cannot be looked at is no new one.
    if (targetErr != 0 && targetErr != ENOENT) {
      LeaveOut(target, host, SystemReason(targetErr));
      return;
    }
    const std::string parent = std::filesystem::path(Absolute(host)).parent_path().string();
    const int parentErr = stat(parent.c_str(), &st) == 0 ? 0 : errno;
    if (parentErr != 0 || !S_ISDIR(st.st_mode)) {
      LeaveOut(target, host, SystemReason(parentErr != 0 ? parentErr : ENOENT));
      return;
    }
    if (access(parent.c_str(), W_OK) != 0 && access(host.c_str(), W_OK) != 0) {
      LeaveOut(target, host, SystemReason(EACCES));
      return;
    }
    output.StartDry();
    return;
  }
  BeginReplacement(target, name, false);
}

void TargetFiles::OpenZepToAppend(const std::string& name) {
  RecordFile& file = FileOf(Target::kZep);
  const RecordFile::Mode mode =
      dryRun_ ? RecordFile::Mode::kRead : RecordFile::Mode::kReadWriteAtEnd;
  if (!file.Open(name, mode)) {
    LeaveOut(Target::kZep, file.OpenFailedName(), file.OpenFailureReason());
    return;
  }
  Of(Target::kZep).SetHostName(file.HostName());
  if (dryRun_ && access(file.HostName().c_str(), W_OK) != 0) {
    LeaveOut(Target::kZep, file.HostName(), SystemReason(errno));
    file.CloseQuietly();
    return;
  }
  const bool regular = file.IsRegular();
  // The new records take the file's own form; a file of only its leading
  // block holds no records yet and takes today's. A form that cannot be
  // told is not guessed: records of the wrong size would tear the file.
  const ZepAreaShape shape = regular ? DetectZepAreaRecordSize(file) : ZepAreaShape{};
  if (shape.verdict != ZepAreaShape::Verdict::kWhole) {
    LeaveOut(Target::kZep, file.HostName(),
             shape.verdict == ZepAreaShape::Verdict::kTorn ? std::string(kPartialRecord)
                                                           : std::string(kZepAreaFormUntold));
    file.CloseQuietly();
    return;
  }
  zepRecordSize_ = shape.recordSize;
  if (newAreas_.empty()) {
    Of(Target::kZep).StartDry();
    return;
  }
  if (!BeginReplacement(Target::kZep, name, true)) return;
  if (regular) CopyAndLookThrough(Target::kZep, shape.headSize, zepRecordSize_);
  if (Of(Target::kZep).Replaces()) file.CloseQuietly();
}

void TargetFiles::OpenZepToRebuild(const std::string& name) {
  // The areas ZEP knows, with their old ZEPAREA.CFG values, read before the
  // file is rebuilt. The other targets stay as they were until the run
  // completes, so the reading is not changed by them.
  ReadBbsAreas(TheZepConfig().bbsSystem,
               [this](const std::string& hostPath) { return RebuiltByRun(hostPath); });
  // The old file's values go into the new one; where they cannot be read,
  // the old file stays rather than a new one without them.
  const BbsAreaList& list = TheBbsAreaList();
  if (!list.zepAreaUnreadFile.empty()) {
    LeaveOut(Target::kZep, list.zepAreaUnreadFile, list.zepAreaUnreadReason);
    return;
  }
  LeadingBlock block;
  {
    RecordFile old;
    if (OpenFileChecked(old, name)) {
      try {
        block = ReadLeadingBlock(old);
      } catch (const RuntimeError& error) {
        LeaveOut(Target::kZep, error.file(), error.reason());
        return;
      }
    } else if (!old.OpenFoundNoFile()) {
      LeaveOut(Target::kZep, old.OpenFailedName(), old.OpenFailureReason());
      return;
    }
  }
  OpenToRebuild(Target::kZep, name);
  if (!Of(Target::kZep).IsOpen()) return;
  Of(Target::kZep).Write(block.bytes, false);
}

bool TargetFiles::RebuiltByRun(const std::string& hostPath) const {
  for (Target target : {Target::kSuperBbs, Target::kProBoard, Target::kCtl}) {
    const std::string& rebuilt = rebuiltHost_[IndexOf(target)];
    if (Of(target).IsOpen() && !rebuilt.empty() &&
        SameIgnoringAsciiCase(rebuilt, Absolute(hostPath)))
      return true;
  }
  return false;
}

}  // namespace orv
