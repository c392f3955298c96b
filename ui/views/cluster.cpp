#include "ui/views/cluster.h"

#include <algorithm>

#include "ui/views/cell_row.h"
#include "ui/views/place.h"
#include "ui/views/screen_text.h"
#include "ui/views/view_colors.h"

namespace orv {

namespace {

std::vector<TildeText> ParseItems(const std::vector<std::string>& items) {
  std::vector<TildeText> parsed;
  for (const std::string& item : items) parsed.push_back(ParseTildeText(item));
  return parsed;
}

// Code page 437 has one byte for each character, so the byte count is the width in cells.
std::vector<std::size_t> Widths(const std::vector<TildeText>& items) {
  std::vector<std::size_t> widths;
  for (const TildeText& item : items) widths.push_back(item.plain.size());
  return widths;
}

}  // namespace

// The layout is computed from items_, so items_ must stay declared before layout_ in the class.
// Each item registers its own hot key with the same receiver; OnHotKey then finds the item by its
// letter.
Cluster::Cluster(CenteredDialog* owner, const ViewRect& rect, const std::vector<std::string>& items)
    : finalcut::FWidget(owner), items_(ParseItems(items)), layout_(Widths(items_), rect.Height()) {
  setFocusable();
  // The cursor stands on the current item, as the tests and screen readers
  // expect.
  setVisibleCursor();
  Place(*this, rect);
  for (const TildeText& item : items_) owner->AddHotKey(item.HotKey(), this);
}

void Cluster::SetValue(uint16_t value) {
  value_ = value;
  redraw();
}

void RadioButtons::SetValue(uint16_t value) {
  // A value past the last item marks none and leaves the current item where it was.
  Cluster::SetValue(value);
  // The current item is the chosen one, as long as there is such an item.
  if (value < ItemCount()) sel_ = value;
}

// Moving alone leaves the value as it is; RadioButtons overrides this to choose the item.
void Cluster::MovedTo(int) {}

void Cluster::MoveSel(int item) {
  if (item < 0 || item >= ItemCount()) return;
  sel_ = item;
  MovedTo(item);
  redraw();
}

// The first item with the letter wins. Focus is taken before the item is pressed.
void Cluster::OnHotKey(char key) {
  for (int i = 0; i < ItemCount(); ++i) {
    if (items_[std::size_t(i)].HotKey() == key) {
      if (!hasFocus()) setFocus();
      MoveSel(i);
      Press(i);
      redraw();
      return;
    }
  }
}

void Cluster::onKeyPress(finalcut::FKeyEvent* event) {
  const finalcut::FKey key = event->key();
  const int count = ItemCount();
  const int rows = static_cast<int>(getHeight());
  if (count == 0) return;
  const int sel = sel_ < count ? sel_ : 0;
  if (key == finalcut::FKey::Up) {
    MoveSel(sel > 0 ? sel - 1 : count - 1);
  } else if (key == finalcut::FKey::Down) {
    MoveSel(sel + 1 < count ? sel + 1 : 0);
  } else if (key == finalcut::FKey::Right) {
    // Into the next column, or round to the next row of the first one.
    int s = sel + rows;
    if (s >= count) {
      // With 5 items in 3 rows, Right from item 4 gives 7, past the end, and (7 + 1) % 3 leads to
      // item 2. From item 2 it leads to item 0.
      s = (s + 1) % rows;
      if (s >= count) s = 0;
    }
    MoveSel(s);
  } else if (key == finalcut::FKey::Left) {
    int s = sel - rows;
    if (s < 0) {
      // The reverse way, to the row above in the last column: with 5 items in 3 rows, item 1 gives
      // -2, and 6 - 2 - 1 is item 3. A short last column can lack that row, so the result is cut
      // to the last item.
      s = ((count + rows - 1) / rows) * rows + s - 1;
      if (s >= count) s = count - 1;
      if (s < 0) s = 0;
    }
    MoveSel(s);
  } else if (key == finalcut::FKey::Space) {
    Press(sel);
    redraw();
  } else {
    // A plain letter of one of its own items, while the cluster has the
    // focus, is that item's, whatever else in the dialog has the letter.
    bool plain = false;
    const char hotKey = HotKeyOf(key, &plain);
    bool own = false;
    for (const TildeText& item : items_) own = own || (hotKey != 0 && item.HotKey() == hotKey);
    // Returning without accepting leaves the key to the dialog, Alt+letter included.
    if (!plain || !own) return;
    OnHotKey(hotKey);
  }
  event->accept();
}

void Cluster::onMouseDown(finalcut::FMouseEvent* event) {
  if (event->getButton() != finalcut::MouseButton::Left) return;
  // A refusal by the focused input line's test keeps the focus there, and the click changes
  // nothing.
  if (!hasFocus() && !LeaveFocusOf(this)) return;
  if (!hasFocus()) setFocus();
  // Mouse positions count from 1, the layout from 0. A negative result means no item was hit.
  const int item =
      layout_.ItemAt(event->getX() - 1, event->getY() - 1, static_cast<int>(getWidth()));
  if (item >= 0) {
    MoveSel(item);
    Press(item);
  }
  redraw();
}

void Cluster::onFocusIn(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void Cluster::onFocusOut(finalcut::FFocusEvent*) {
  redraw();
  FocusMovedIn(this);
}

void Cluster::draw() {
  const int w = static_cast<int>(getWidth());
  const int h = static_cast<int>(getHeight());
  const bool focused = hasFocus();
  // A disabled cluster shows its items in the theme's inactive colours,
  // without hot keys.
  const bool enabled = isEnabled();
  std::vector<CellRow> rows(static_cast<std::size_t>(std::max(h, 0)), CellRow(w, Paint::kCluster));
  for (int i = 0; i < ItemCount(); ++i) {
    const int col = layout_.Column(std::size_t(i));
    const int row = layout_.Row(std::size_t(i));
    if (col >= w || row >= h) continue;
    CellRow& cells = rows[std::size_t(row)];
    const Paint normal = !enabled                 ? Paint::kClusterDisabled
                         : (focused && i == sel_) ? Paint::kClusterFocus
                                                  : Paint::kCluster;
    const Paint hotPaint = normal == Paint::kCluster        ? Paint::kClusterHot
                           : normal == Paint::kClusterFocus ? Paint::kClusterFocusHot
                                                            : normal;
    // The item's colour runs to the end of the row; a later column paints
    // over it.
    for (int x = col; x < w; ++x) cells.Put(x, L' ', normal);
    finalcut::FString icon(Icon());
    if (Marked(i)) icon[2] = Mark();
    cells.Put(col, icon, normal);
    const TildeText& item = items_[std::size_t(i)];
    const finalcut::FString text = ScreenText(item.plain);
    for (std::size_t k = 0; k < text.getLength(); ++k) {
      const bool hot = k >= item.hotBegin && k < item.hotEnd;
      cells.Put(col + 5 + static_cast<int>(k), text[k], hot ? hotPaint : normal);
    }
  }
  for (int y = 0; y < h; ++y) rows[std::size_t(y)].Print(*this, y + 1);
  if (focused && sel_ < ItemCount()) {
    setCursorPos(finalcut::FPoint{layout_.Column(std::size_t(sel_)) + 3,
                                  layout_.Row(std::size_t(sel_)) + 1});
  }
}

}  // namespace orv
