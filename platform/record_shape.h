// The shape of a file of fixed records: a head of fixed size, then records
// of one size. What a file's size says about it, told one way for every
// reader: whole, or torn (it ends inside a record, or inside its head).
// What a torn file means is the file's own to say, beside its record.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orv {

struct RecordShape {
  enum class Verdict {
    kWhole,  // the head and whole records
    kTorn,   // it ends inside its head or inside a record
  };
  Verdict verdict = Verdict::kWhole;
  std::size_t recordSize = 0;
  uint64_t headSize = 0;
  uint64_t records = 0;    // whole records behind the head
  uint64_t tornBytes = 0;  // kTorn: the bytes behind the last whole record (or all, in the head)

  bool Whole() const { return verdict == Verdict::kWhole; }
};

constexpr RecordShape FixedShapeOf(uint64_t size, uint64_t headSize, std::size_t recordSize) {
  RecordShape shape;
  shape.recordSize = recordSize;
  shape.headSize = headSize;
  if (size < headSize) {
    shape.verdict = RecordShape::Verdict::kTorn;
    shape.tornBytes = size;
    return shape;
  }
  shape.records = (size - headSize) / recordSize;
  shape.tornBytes = (size - headSize) % recordSize;
  if (shape.tornBytes != 0) shape.verdict = RecordShape::Verdict::kTorn;
  return shape;
}

}  // namespace orv
