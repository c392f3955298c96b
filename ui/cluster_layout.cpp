/*
 * Places a cluster's items column by column, `rows` to each, and finds the item under a point from
 * the same column positions.
 */
#include "ui/cluster_layout.h"

namespace orv {

// At least one row, because Column divides by the count.
ClusterLayout::ClusterLayout(std::vector<std::size_t> textWidths, int rows)
    : widths_(std::move(textWidths)), rows_(rows < 1 ? 1 : rows) {}

// Starting at -6 puts the first column at 0. With two rows and widths 5, 8 and 3, item 2 is at 0 +
// 8 + 6 = 14.
int ClusterLayout::Column(std::size_t item) const {
  if (static_cast<int>(item) < rows_) return 0;
  int width = 0;
  int col = -6;
  int last = 0;
  for (std::size_t i = 0; i <= item; ++i) {
    if (static_cast<int>(i) % rows_ == 0) {
      col += width + 6;
      width = 0;
    }
    // Beyond the last item the width of the last one still counts.
    if (i < widths_.size()) last = static_cast<int>(widths_[i]);
    if (last > width) width = last;
  }
  return col;
}

int ClusterLayout::ItemAt(int x, int y, int width) const {
  if (x < 0 || y < 0 || y >= rows_ || x >= width) return -1;
  std::size_t first = 0;
  while (first + rows_ < widths_.size() + rows_ && x >= Column(first + rows_)) first += rows_;
  const std::size_t item = first + static_cast<std::size_t>(y);
  // The last column may be partly filled; its empty cells give -1.
  return item < widths_.size() ? static_cast<int>(item) : -1;
}

}  // namespace orv
