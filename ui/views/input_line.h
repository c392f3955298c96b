// InputLine: one line of text to type, at most a given number of
// characters of code page 437.
//
// It shows its text from the start, with the focus as without: the cursor
// goes to the end when the whole text still shows, else to the start. A
// text beyond either end is marked in that end column, "\u25c4" at the
// left, "\u25ba" at the right.
//
// A typed character goes in at the cursor; in overwrite mode (Insert), and
// in a full line in either mode, it replaces the one at the cursor, and the
// cursor moves on.
//
// It takes only the keys that edit it; Esc, Enter, Tab, the function keys
// and Alt+letter go on to the dialog even when the line is full, so that
// the dialog can still be cancelled or confirmed and hot keys still work.
#pragma once

#include <final/final.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ui/view_rect.h"

namespace orv {

class CenteredDialog;

class InputLine : public finalcut::FLineEdit {
 public:
  InputLine(CenteredDialog* owner, const ViewRect& rect, std::size_t maxLength);

  void SetData(std::string_view cp437);
  std::string Data() const;  // code page 437

  // Only these characters can be typed; empty: any character.
  void SetAllowedCharacters(std::wstring allowed) { allowed_ = std::move(allowed); }

  // A test of the text when the line is left or its dialog is confirmed; it
  // tells the user what is wrong itself and answers whether to accept.
  using Validator = std::function<bool(const std::string& text)>;
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  // Runs the test; a refused line takes the focus.
  bool Validate();

 private:
  // Without the focus, the line shows its text from the start.
  void ShowStart();
  // Types a character over the one at the cursor where the toolkit would
  // not (a full line); false when the toolkit's own typing does.
  bool TypeOver(finalcut::FKeyEvent* event);
  // The toolkit places the cursor after every drawing of the line: the
  // marks go on top of what it drew.
  bool setCursorPos(const finalcut::FPoint& position) override;
  void DrawMarks(int cursorColumn);
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onFocusIn(finalcut::FFocusEvent* event) override;
  void onFocusOut(finalcut::FFocusEvent* event) override;

  std::wstring allowed_;
  bool insertMode_ = true;  // as the toolkit's line starts, switched by Insert
  Validator validator_;
};

}  // namespace orv
