// StaticText: text that cannot be focused; a line that starts with byte 3
// is centred. A framed static text draws a single-line box on the cells
// around its rectangle, under the controls inserted after it.
#pragma once

#include <final/final.h>

#include <string>
#include <string_view>

#include "ui/view_rect.h"

namespace orv {

class CenteredDialog;

class StaticText : public finalcut::FWidget {
 public:
  StaticText(CenteredDialog* owner, const ViewRect& rect, std::string_view text,
             bool framed = false);

 private:
  void draw() override;

  std::string text_;  // code page 437
  bool framed_;
};

}  // namespace orv
