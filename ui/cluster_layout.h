// Where the items of a check box or radio button cluster stand.
//
// Items fill the cluster's rows top to bottom, then the next column; a
// column starts six cells right of the widest item text of the column before
// it (the icon " [ ] " takes five). Item i stands in row i mod rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace orv {

class ClusterLayout {
 public:
  // The widths of the item texts (without tildes), and the cluster's height.
  ClusterLayout(std::vector<std::size_t> textWidths, int rows);

  int Column(std::size_t item) const;
  int Row(std::size_t item) const { return rows_ > 0 ? static_cast<int>(item) % rows_ : 0; }
  // The item at a cell of the cluster, or -1.
  int ItemAt(int x, int y, int width) const;

 private:
  std::vector<std::size_t> widths_;
  int rows_;
};

}  // namespace orv
