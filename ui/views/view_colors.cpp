#include "ui/views/view_colors.h"

namespace orv {

namespace {

struct Pair {
  finalcut::FColor fg, bg;
};

// A button's hot key in a colour of its own. The 8-colour theme gives it
// the colour of the title around it and leaves the mark to underlining,
// which the Linux console does not show; there it takes the colour of a
// label's hot key, or yellow (brown on eight colours) where that is the
// face's colour.
Pair HotOnButton(finalcut::FColor hot, const Pair& face) {
  const auto& wc = finalcut::FWidget::getColorTheme();
  if (hot != face.fg) return {hot, face.bg};
  if (wc->label_hotkey_fg != face.fg && wc->label_hotkey_fg != face.bg) {
    return {wc->label_hotkey_fg, face.bg};
  }
  return {finalcut::FColor::Brown, face.bg};
}

Pair ColorsOf(Paint paint) {
  const auto& wc = finalcut::FWidget::getColorTheme();
  switch (paint) {
    case Paint::kDesktop:
      return {wc->term_fg, wc->term_bg};
    case Paint::kDialog:
      return {wc->dialog_fg, wc->dialog_bg};
    case Paint::kLabel:
      return {wc->label_fg, wc->label_bg};
    case Paint::kLabelHot:
      return {wc->label_hotkey_fg, wc->label_hotkey_bg};
    case Paint::kLabelLit:
      return {wc->label_emphasis_fg, wc->label_bg};
    case Paint::kCluster:
      return {wc->toggle_button_active_fg, wc->toggle_button_active_bg};
    case Paint::kClusterHot:
      return {wc->label_hotkey_fg, wc->toggle_button_active_bg};
    case Paint::kClusterFocus:
      return {wc->toggle_button_active_focus_fg, wc->toggle_button_active_focus_bg};
    case Paint::kClusterFocusHot:
      return {wc->label_hotkey_fg, wc->toggle_button_active_focus_bg};
    case Paint::kClusterDisabled:
      return {wc->toggle_button_inactive_fg, wc->toggle_button_inactive_bg};
    case Paint::kButton:
      return {wc->button_active_fg, wc->button_active_bg};
    case Paint::kButtonHot:
      return HotOnButton(wc->button_hotkey_fg, {wc->button_active_fg, wc->button_active_bg});
    case Paint::kButtonFocus:
      return {wc->button_active_focus_fg, wc->button_active_focus_bg};
    case Paint::kButtonFocusHot:
      return HotOnButton(wc->button_hotkey_fg,
                         {wc->button_active_focus_fg, wc->button_active_focus_bg});
    case Paint::kShadow:
      return {wc->shadow_fg, wc->dialog_bg};
    // The theme gives lists the dialog's colours; they take those of an
    // input line, so that a list, also an empty one, stands apart from the
    // dialog. The focused line of a list without the focus is written in
    // the bar's colour instead of a second bar, which on 256 colours could
    // hardly be told from the focused list's.
    case Paint::kList:
      return {wc->inputfield_active_fg, wc->inputfield_active_bg};
    case Paint::kListFocus:
      return {wc->current_element_focus_fg, wc->current_element_focus_bg};
    case Paint::kListCurrent:
      return {wc->current_element_focus_bg, wc->inputfield_active_bg};
    case Paint::kStatus:
      return {wc->statusbar_fg, wc->statusbar_bg};
    case Paint::kStatusHot:
      break;
  }
  return {wc->statusbar_hotkey_fg, wc->statusbar_hotkey_bg};
}

// On a monochrome screen dialogs are shown reversed; what has the focus or
// stands out is shown plain or bold against them.
void UseAttributes(Paint paint) {
  finalcut::FVTermAttribute::setNormal();
  switch (paint) {
    case Paint::kDesktop:
    case Paint::kButton:
    case Paint::kList:
      break;
    case Paint::kClusterFocus:
    case Paint::kButtonFocus:
      finalcut::FVTermAttribute::setBold();
      break;
    case Paint::kClusterFocusHot:
    case Paint::kButtonFocusHot:
      finalcut::FVTermAttribute::setBold();
      finalcut::FVTermAttribute::setUnderline();
      break;
    case Paint::kButtonHot:
      finalcut::FVTermAttribute::setUnderline();
      break;
    case Paint::kLabelHot:
    case Paint::kLabelLit:
    case Paint::kClusterHot:
    case Paint::kStatusHot:
      finalcut::FVTermAttribute::setReverse();
      finalcut::FVTermAttribute::setBold();
      break;
    case Paint::kClusterDisabled:
      finalcut::FVTermAttribute::setReverse();
      finalcut::FVTermAttribute::setDim();
      break;
    case Paint::kDialog:
    case Paint::kLabel:
    case Paint::kCluster:
    case Paint::kShadow:
    case Paint::kListFocus:
    case Paint::kListCurrent:
    case Paint::kStatus:
      finalcut::FVTermAttribute::setReverse();
      break;
  }
}

bool IsHotKey(Paint paint) {
  return paint == Paint::kClusterHot || paint == Paint::kClusterFocusHot ||
         paint == Paint::kButtonHot || paint == Paint::kButtonFocusHot;
}

}  // namespace

bool MonochromeScreen() {
  return finalcut::FVTerm::getFOutput()->isMonochron();
}

void UsePaint(finalcut::FWidget& view, Paint paint) {
  const Pair pair = ColorsOf(paint);
  view.setColor(pair.fg, pair.bg);
  if (MonochromeScreen()) {
    UseAttributes(paint);
  } else {
    finalcut::FVTermAttribute::setNormal();
    view.setColor(pair.fg, pair.bg);
    if (IsHotKey(paint)) finalcut::FVTermAttribute::setUnderline();
  }
}

}  // namespace orv
