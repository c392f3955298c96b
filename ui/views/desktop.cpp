#include "ui/views/desktop.h"

#include "ui/commands.h"
#include "ui/status_items.h"
#include "ui/views/centered_dialog.h"
#include "ui/views/screen_glyph.h"
#include "ui/views/view_colors.h"

namespace orv {

namespace {

Desktop*& Current() {
  static Desktop* desktop = nullptr;
  return desktop;
}

}  // namespace

finalcut::FWidget* TheDesktop() {
  return Current();
}

Desktop::Desktop(finalcut::FWidget* application, CommandSink sink)
    : finalcut::FWidget(application), sink_(std::move(sink)) {
  Current() = this;
}

Desktop::~Desktop() {
  // A newer desktop may have taken the place; only its own entry is cleared.
  if (Current() == this) Current() = nullptr;
}

void Desktop::adjustSize() {
  // Below the menu bar, above the status line.
  const std::size_t height = getDesktopHeight() > 2 ? getDesktopHeight() - 2 : 1;
  // With false the toolkit does not call adjustSize from here, which would recurse.
  setGeometry(finalcut::FPoint{1, 1}, finalcut::FSize{getDesktopWidth(), height}, false);
  finalcut::FWidget::adjustSize();
}

void Desktop::Refresh() {
  if (!isShown() || drawnSize_ == getSize()) return;
  redraw();
  processTerminalUpdate();
}

void Desktop::draw() {
  drawnSize_ = getSize();
  UsePaint(*this, Paint::kDesktop);
  const finalcut::FString row(getWidth(), L'\u2591');
  for (int y = 1; y <= static_cast<int>(getHeight()); ++y) {
    PrintGlyphs(*this, finalcut::FPoint{1, y}, row);
  }
  DrawEdges({});
}

void Desktop::DrawEdges(const std::vector<EdgeCell>& closed) {
  UsePaint(*this, Paint::kDesktop);
  for (const EdgeCell& cell : closed) {
    PrintGlyphs(*this, finalcut::FPoint{cell.x + 1, cell.y + 1}, finalcut::FString(1, L'\u2591'));
  }
  UsePaint(*this, Paint::kDialog);
  for (const EdgeCell& cell : OpenDialogEdges()) {
    PrintGlyphs(*this, finalcut::FPoint{cell.x + 1, cell.y + 1}, finalcut::FString(1, cell.c));
  }
  finalcut::FVTermAttribute::setNormal();
}

void RedrawDesktopEdges(const std::vector<EdgeCell>& closed) {
  if (Desktop* desktop = Current()) desktop->DrawEdges(closed);
}

void Desktop::onKeyPress(finalcut::FKeyEvent* event) {
  using finalcut::FKey;
  const FKey key = event->key();
  const uint16_t context = FocusedHelpContext(hcMain);
  if (key == FKey::Meta_x || key == FKey::Meta_X) {
    // The status line offers Alt-X here, and so does the menu.
    event->accept();
    sink_(StatusCommand(context, StatusKey::kAltX).value_or(cmExitEditor));
  } else if (key == FKey::Meta_c || key == FKey::Meta_C) {
    event->accept();
    sink_(cmAreaConfig);
  } else if (key == FKey::F10) {
    // The menu, as in every program of its kind; F10 is no key of the
    // desktop's status line, whose Ok has no dialog to close here.
    event->accept();
    sink_(cmMenu);
  } else if (key == FKey::F1) {
    event->accept();
    if (StatusCommand(context, StatusKey::kF1)) sink_(cmHelp);
  }
}

}  // namespace orv
