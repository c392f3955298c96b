#include "ui/views/cell_row.h"

#include <algorithm>

#include "ui/views/screen_glyph.h"

namespace orv {

void CellRow::Put(int x, wchar_t c, Paint paint) {
  // Columns outside the row are dropped, so callers may write past either end.
  if (x < 0 || x >= Width()) return;
  chars_[static_cast<std::size_t>(x)] = c;
  paints_[static_cast<std::size_t>(x)] = paint;
}

void CellRow::Put(int x, const finalcut::FString& text, Paint paint) {
  for (std::size_t i = 0; i < text.getLength(); ++i) Put(x + static_cast<int>(i), text[i], paint);
}

void CellRow::PaintFrom(int x, Paint paint) {
  for (int i = x < 0 ? 0 : x; i < Width(); ++i) paints_[static_cast<std::size_t>(i)] = paint;
}

void CellRow::PrintPart(finalcut::FWidget& view, int row, int from, int last) const {
  const std::size_t first = from < 0 ? 0 : static_cast<std::size_t>(from);
  const std::size_t stop = std::min(chars_.size(), last < 0 ? 0 : static_cast<std::size_t>(last));
  std::size_t start = first;
  while (start < stop) {
    std::size_t end = start;
    while (end < stop && paints_[end] == paints_[start]) ++end;
    UsePaint(view, paints_[start]);
    PrintGlyphs(view, finalcut::FPoint{static_cast<int>(start - first) + 1, row},
                finalcut::FString(std::wstring(chars_.begin() + static_cast<long>(start),
                                               chars_.begin() + static_cast<long>(end))));
    start = end;
  }
  finalcut::FVTermAttribute::setNormal();
}

}  // namespace orv
