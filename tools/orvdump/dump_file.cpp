// Plans a file's dump from its size and kind, then walks its records once.
#include "tools/orvdump/dump_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "platform/counted.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "zep/zep_area_record.h"
#include "zep/zep_area_shape.h"

namespace orv::dump {
namespace {

// On return the file is open for reading; every failure here leaves as a DumpError that starts
// with the path. stat comes first because it gives the system's own reason for a missing or
// unreachable path and lets a directory be refused by name before OpenHost is tried.
void OpenForDump(const std::string& path, RecordFile& file) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) throw DumpError(path + ": " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw DumpError(path + ": is a directory");
  if (!file.OpenHost(path, RecordFile::Mode::kRead))
    throw DumpError(path + ": cannot be opened (" + RuntimeErrorText(file.OpenError()) + ")");
}

}  // namespace

// Works from the numbers alone and reads nothing; zepShape counts only for Shape::kZepArea. The
// counts left at zero by an early return are what DumpFile later tests, so each shape must either
// set them or fall through to the division at the end.
FileFacts PlanFile(const FileKind& kind, uint64_t size, const ZepAreaShape& zepShape) {
  FileFacts facts;
  facts.kind = &kind;
  facts.size = size;
  facts.recordSize = kind.recordSize;
  switch (kind.shape) {
    case Shape::kRecords:
      break;
    case Shape::kHeadAndRecords:
      // An empty file has no head either.
      facts.headSize = size == 0 ? 0 : kind.headSize;
      break;
    // Returns early, since the division below would count bytes behind the one record as further
    // records. With a 100-byte record, a size of 130 gives one record and 30 bytes behind it, a
    // size of 60 no record and 60 partial bytes.
    case Shape::kSingleRecord:
      facts.recordCount = size >= kind.recordSize ? 1 : 0;
      facts.partialBytes = size >= kind.recordSize ? 0 : size;
      facts.bytesBehind = size > kind.recordSize ? size - kind.recordSize : 0;
      return facts;
    // The detected form replaces the record size from the table, which is only that of the current
    // form.
    case Shape::kZepArea:
      facts.recordSize = zepShape.recordSize;
      facts.headSize = static_cast<std::size_t>(zepShape.headSize);
      // Of a file whose form cannot be told nothing is shown as records.
      if (zepShape.verdict == ZepAreaShape::Verdict::kUntold) {
        facts.formUntold = true;
        return facts;
      }
      break;
  }
  // The sizes are unsigned, so a file shorter than its head must not reach the subtraction; its
  // counts stay 0 and DumpFile reports the head instead. A 152-byte ZEPAREA.CFG with a 20-byte
  // block and 92-byte records leaves 132 bytes: one record and 40 partial bytes.
  if (size >= facts.headSize) {
    facts.recordCount = (size - facts.headSize) / facts.recordSize;
    facts.partialBytes = (size - facts.headSize) % facts.recordSize;
  }
  return facts;
}

uint64_t DumpFile(const std::string& path, const FileKind& kind, DumpOutput& out) {
  RecordFile file;
  OpenForDump(path, file);
  // ZEPAREA.CFG's form as ORV's runs take it.
  const ZepAreaShape zepShape =
      kind.shape == Shape::kZepArea ? DetectZepAreaRecordSize(file) : ZepAreaShape{};
  // The detection may have read records already, but it puts the file position back, so the reads
  // below still start at byte 0.
  FileFacts facts = PlanFile(kind, file.Size(), zepShape);
  facts.path = path;
  out.BeginFile(facts);
  // EndFile is called on this path too, since the JSON form closes its document there.
  if (facts.formUntold) {
    out.FileTrouble(0, 0, "formUntold",
                    "the form cannot be told: " + std::string(kZepAreaFormUntold));
    out.EndFile();
    return out.troubleCount();
  }

  // Sized for the larger of head and record, as both are read into it in turn: the first record
  // overwrites the head, so a dumper's data lasts only for its call.
  std::vector<uint8_t> buffer(std::max(facts.headSize, facts.recordSize));
  const std::string_view headName = kind.headName;
  if (facts.headSize > 0) {
    if (facts.size < facts.headSize) {
      out.FileTrouble(0, 0, "partialHead",
                      "the file ends inside its " + std::to_string(facts.headSize) + "-byte " +
                          std::string(headName) + ", after " + Counted(facts.size, "byte"));
      out.EndFile();
      return out.troubleCount();
    }
    const std::span<uint8_t> head(buffer.data(), facts.headSize);
    file.Read(head);
    out.BeginHead(headName, facts.headSize);
    if (kind.head)
      kind.head(head.data(), head.size(), out);
    else
      out.Bytes("bytes", head);
    out.EndBlock();
  }

  const std::span<uint8_t> record(buffer.data(), facts.recordSize);
  // Moves on with the loop, so after the last whole record it is where a partial one starts: 20 +
  // 92 = 112 in the 152-byte example.
  uint64_t offset = facts.headSize;
  for (uint64_t n = 1; n <= facts.recordCount; ++n, offset += facts.recordSize) {
    file.Read(record);
    out.BeginRecord(n, offset);
    kind.record(record.data(), record.size(), out);
    out.EndBlock();
  }

  // Tested by the record count and not by partialBytes, because an empty file has 0 partial bytes
  // and would otherwise pass without a word.
  if (kind.shape == Shape::kSingleRecord && facts.recordCount == 0) {
    out.FileTrouble(1, 0, "partialRecord",
                    "the file holds only " + Counted(facts.size, "byte") + " of its " +
                        std::to_string(facts.recordSize) + "-byte record");
  } else if (facts.partialBytes > 0) {
    out.FileTrouble(facts.recordCount + 1, offset, "partialRecord",
                    "record " + std::to_string(facts.recordCount + 1) + " is partial, " +
                        Counted(facts.partialBytes, "byte") + " of " +
                        std::to_string(facts.recordSize) +
                        ": the file is not a whole number of records");
  }
  file.CloseQuietly();
  out.EndFile();
  // Includes what the record dumpers reported, since they were given the same object as their
  // sink.
  return out.troubleCount();
}

}  // namespace orv::dump
