// CellRow: one row of a view composed in memory, then printed once.
//
// The toolkit marks a cell as changed whenever it is printed over with
// something else, even when a later print in the same redraw puts the old
// character back. A view that clears its row and then prints its text over
// it thus resends the whole row on every redraw. Composing the row first
// and printing each cell once lets the toolkit send only the cells whose
// look really changed.
#pragma once

#include <final/final.h>

#include <vector>

#include "ui/views/view_colors.h"

namespace orv {

class CellRow {
 public:
  CellRow(int width, Paint paint) : chars_(Width(width), L' '), paints_(Width(width), paint) {}

  int Width() const { return static_cast<int>(chars_.size()); }
  // Text from column x (0-based) on, cut at the row's end.
  void Put(int x, const finalcut::FString& text, Paint paint);
  void Put(int x, wchar_t c, Paint paint);
  // Columns x to the row's end painted, their characters kept.
  void PaintFrom(int x, Paint paint);

  // Prints the row as line `row` (1-based) of the view.
  void Print(finalcut::FWidget& view, int row) const { PrintPart(view, row, 0, Width()); }
  // Prints columns from to end-1 of the row, from the view's first column.
  void PrintPart(finalcut::FWidget& view, int row, int from, int end) const;

 private:
  static std::size_t Width(int width) { return width > 0 ? static_cast<std::size_t>(width) : 0; }

  std::vector<wchar_t> chars_;
  std::vector<Paint> paints_;
};

}  // namespace orv
