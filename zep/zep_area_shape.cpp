// Telling ZEPAREA.CFG's forms apart: by its size, and where the size fits
// more than one form, by what its records hold in each reading.
#include "zep/zep_area_shape.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/process_end.h"
#include "platform/record_layout.h"

namespace orv {
namespace {

// Bytes of a reading looked at a time.
constexpr std::size_t kBlockBytes = 64 * 1024;

constexpr std::size_t At(std::string_view field) {
  return OffsetOf(kZepAreaLayout, field);
}

// Whether the bytes can be a record of that size as ZEP and ORV write one:
// a name that fits its field, the switches 0 or 1, a sorting and a header
// ZEP knows, no delete flag beyond its two, and in the current form the
// reserved bytes 0. A reading shifted against the records meets a name's
// characters, or a number, where these bytes stand.
bool LooksLikeRecord(const uint8_t* p, std::size_t size) {
  static constexpr std::size_t kSwitches[] = {At("inAllNewLists"), At("passwordFreq"),
                                              At("processArea"), At("noListHeader")};
  if (p[At("areaName")] > decltype(ZepAreaRecord::areaName)::kCapacity) return false;
  for (const std::size_t at : kSwitches)
    if (p[at] > 1) return false;
  if (p[At("sortMode")] > 3) return false;
  if ((p[At("deleteFlags")] & ~0x03u) != 0) return false;
  const uint8_t header = p[At("headerNumber")];
  if (header > 9 && header != 255) return false;
  if (size < ZepAreaRecord::kSize) return true;
  const uint8_t* reserved = p + At("reserved");
  return std::all_of(reserved, p + ZepAreaRecord::kSize, [](uint8_t b) { return b == 0; });
}

// One way to read the file: a head, then records of one size.
struct Reading {
  std::size_t recordSize;
  uint64_t headSize;
  uint64_t records;
};

std::optional<Reading> Fits(uint64_t size, std::size_t recordSize, uint64_t headSize) {
  if (size <= headSize || (size - headSize) % recordSize != 0) return std::nullopt;
  return Reading{recordSize, headSize, (size - headSize) / recordSize};
}

// ReadAt(offset, buffer) fills the whole buffer or throws.
template <typename ReadAt>
bool EveryRecordLooksRight(const Reading& reading, const ReadAt& readAt) {
  const std::size_t perBlock = std::max<std::size_t>(1, kBlockBytes / reading.recordSize);
  std::vector<uint8_t> block(perBlock * reading.recordSize);
  uint64_t offset = reading.headSize;
  for (uint64_t left = reading.records; left > 0;) {
    const std::size_t count = static_cast<std::size_t>(std::min<uint64_t>(left, perBlock));
    const std::span<uint8_t> bytes(block.data(), count * reading.recordSize);
    readAt(offset, bytes);
    for (std::size_t at = 0; at < bytes.size(); at += reading.recordSize)
      if (!LooksLikeRecord(bytes.data() + at, reading.recordSize)) return false;
    offset += bytes.size();
    left -= count;
  }
  return true;
}

ZepAreaShape ShapeOf(const Reading& reading) {
  ZepAreaShape shape;
  shape.recordSize = reading.recordSize;
  shape.headSize = reading.headSize;
  shape.records = reading.records;
  return shape;
}

template <typename ReadAt>
ZepAreaShape Detect(uint64_t size, const ReadAt& readAt) {
  constexpr uint64_t kBlock = ZepAreaRecord::kLeadingBlockSize;
  ZepAreaShape shape;
  // Nothing, or the leading block alone: no record yet, of today's form.
  if (size == 0) return shape;
  if (size == kBlock) {
    shape.headSize = kBlock;
    return shape;
  }
  // A leading block is there only where the records alone do not fill the
  // file, so each record size fits at most one way.
  std::optional<Reading> current = Fits(size, ZepAreaRecord::kSize, 0);
  if (!current) current = Fits(size, ZepAreaRecord::kSize, kBlock);
  std::optional<Reading> older = Fits(size, ZepAreaRecord::kOldSize, 0);
  if (!older) older = Fits(size, ZepAreaRecord::kOldSize, kBlock);
  if (current && !older) return ShapeOf(*current);
  if (older && !current) return ShapeOf(*older);
  if (!current && !older) {
    // Torn: the records that are whole, behind the leading block.
    shape.verdict = ZepAreaShape::Verdict::kTorn;
    shape.headSize = kBlock;
    shape.records = size >= kBlock ? (size - kBlock) / ZepAreaRecord::kSize : 0;
    shape.tornBytes = size >= kBlock ? (size - kBlock) % ZepAreaRecord::kSize : size;
    return shape;
  }
  const bool currentLooksRight = EveryRecordLooksRight(*current, readAt);
  const bool olderLooksRight = EveryRecordLooksRight(*older, readAt);
  if (currentLooksRight != olderLooksRight) return ShapeOf(currentLooksRight ? *current : *older);
  shape.verdict = ZepAreaShape::Verdict::kUntold;
  return shape;
}

}  // namespace

ZepAreaShape DetectZepAreaRecordSize(RecordFile& file) {
  return Detect(file.Size(), [&file](uint64_t offset, std::span<uint8_t> bytes) {
    // A file cut meanwhile is cut inside a record.
    if (file.ReadAt(offset, bytes) != bytes.size())
      throw RuntimeError(kDiskReadError, file.HostName(), kEndsInsideARecord);
  });
}

ZepAreaShape DetectZepAreaRecordSize(std::span<const uint8_t> bytes) {
  return Detect(bytes.size(), [bytes](uint64_t offset, std::span<uint8_t> out) {
    std::memcpy(out.data(), bytes.data() + offset, out.size());
  });
}

}  // namespace orv
