#include <gtest/gtest.h>

#include <cstdint>

#include "nemt/echo_record.h"
#include "nemt/new_area_record.h"
#include "platform/record_shape.h"

namespace orv {
namespace {

// What a file's size says about NEMT's lists: NEECHO.CFF has a 3-byte head,
// NE_AUTO.IFE none; anything cut inside the head or a record is torn.
TEST(NemtFileShapeTest, SizeTellsWholeOrTorn) {
  constexpr uint64_t kEcho = NemtEchoRecord::kSize;
  constexpr uint64_t kArea = NemtNewAreaRecord::kSize;
  const struct {
    const char* what;
    RecordShape shape;
    bool whole;
    uint64_t records;
    uint64_t tornBytes;
  } cases[] = {
      // An empty NEECHO.CFF lacks even its head: no list of echoes.
      {"empty echo list", NemtEchoShapeOf(0), false, 0, 0},
      {"echo list cut in its head", NemtEchoShapeOf(2), false, 0, 2},
      {"echo list of its head alone", NemtEchoShapeOf(kNemtHeadSize), true, 0, 0},
      {"two echoes", NemtEchoShapeOf(kNemtHeadSize + 2 * kEcho), true, 2, 0},
      {"echo cut", NemtEchoShapeOf(kNemtHeadSize + 2 * kEcho - 1), false, 1, kEcho - 1},
      {"empty new-area list", NemtNewAreaShapeOf(0), true, 0, 0},
      {"three new areas", NemtNewAreaShapeOf(3 * kArea), true, 3, 0},
      {"new area cut", NemtNewAreaShapeOf(kArea + 1), false, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.shape.Whole(), c.whole) << c.what;
    EXPECT_EQ(c.shape.records, c.records) << c.what;
    EXPECT_EQ(c.shape.tornBytes, c.tornBytes) << c.what;
  }
}

}  // namespace
}  // namespace orv
