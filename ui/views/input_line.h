// InputLine: one line of text to type, at most a given number of
// characters of code page 437.
//
// Without the focus it shows its text from the start, with the focus the
// cursor goes to the end as the toolkit puts it.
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
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onFocusIn(finalcut::FFocusEvent* event) override;
  void onFocusOut(finalcut::FFocusEvent* event) override;

  std::wstring allowed_;
  Validator validator_;
};

}  // namespace orv
