// The colours of the editor's views, taken from the toolkit's colour theme,
// and the attributes that stand in for them on a monochrome screen.
#pragma once

#include <final/final.h>

namespace orv {

enum class Paint {
  kDesktop,
  kDialog,  // frame, static text
  kLabel,
  kLabelHot,
  kLabelLit,  // the label of the focused control
  kCluster,
  kClusterHot,
  kClusterFocus,
  kClusterFocusHot,  // the hot key of the focused item
  kClusterDisabled,
  kButton,
  kButtonHot,
  kButtonFocus,
  kButtonFocusHot,
  kShadow,
  kList,
  kListFocus,
  kListCurrent,  // the focused line of a list without the focus
  kStatus,
  kStatusHot,
};

// Sets the colours (or attributes) for the next characters the view prints.
// A hot key is also underlined, as in the toolkit's own labels: with eight
// colours the theme gives it the colour of the text around it.
void UsePaint(finalcut::FWidget& view, Paint paint);

bool MonochromeScreen();

}  // namespace orv
