#include "ui/cluster_layout.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ClusterLayoutTest, ItemsThatFitTheRowsStandInOneColumn) {
  const ClusterLayout layout({37, 36, 37, 19, 37}, 5);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(layout.Column(i), 0) << i;
    EXPECT_EQ(layout.Row(i), static_cast<int>(i)) << i;
  }
  EXPECT_EQ(layout.ItemAt(3, 2, 43), 2);
  EXPECT_EQ(layout.ItemAt(3, 5, 43), -1);
}

TEST(ClusterLayoutTest, MoreItemsThanRowsFillFurtherColumns) {
  // The ZEP header choices: "0" to "9" and "Default " in four rows.
  std::vector<std::size_t> widths(10, 1);
  widths.push_back(8);
  const ClusterLayout layout(widths, 4);
  EXPECT_EQ(layout.Column(3), 0);
  EXPECT_EQ(layout.Column(4), 7);  // one character plus six
  EXPECT_EQ(layout.Column(8), 14);
  EXPECT_EQ(layout.Column(10), 14);
  EXPECT_EQ(layout.Row(10), 2);
  EXPECT_EQ(layout.ItemAt(0, 1, 27), 1);
  EXPECT_EQ(layout.ItemAt(8, 1, 27), 5);
  EXPECT_EQ(layout.ItemAt(20, 2, 27), 10);
  EXPECT_EQ(layout.ItemAt(20, 3, 27), -1);  // no twelfth item
}

}  // namespace
}  // namespace orv
