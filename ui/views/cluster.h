// Clusters of check boxes and radio buttons: one Tab stop each.
//
// Drawn by hand rather than as a FINAL CUT FButtonGroup of FCheckBox or
// FRadioButton items. A subclass of FButtonGroup was tried against the
// editor's scenarios, its items placed in the layouts' columns
// (cluster_layout.h). Its frame and title could be overridden away (its
// draw is protected), but the layouts' cells could not be reached:
// - start and every dialog's layout: the group is a scroll view whose
//   items stand in a viewport one cell in from its corner, also with its
//   border off; an item placed on the group's first row is cut off, placed
//   one in it stands a row and a column off the layout;
// - the items themselves: FCheckBox marks a checked item "[×]" where the
//   layouts have " [X] ", and its drawing and FRadioButton's are private.
// The layouts failing first, the keys and bytes_per_key were not reached.
// Each item is also a widget of its own, where the cluster takes the focus
// and the keys as a whole (Left and Right move by a column). Keeping the
// look would mean drawing each item ourselves, which is what this view
// does.
//
// Each item is drawn as " [X] text" (" (•) text" for radio buttons). The
// arrow keys move between the items, Space presses the current one, an
// item's hot key or a click presses that item. The value is a 16-bit word:
// for check boxes bit i is item i (pressing flips that bit only), for radio
// buttons it is the index of the chosen item.
#pragma once

#include <final/final.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/cluster_layout.h"
#include "ui/tilde_text.h"
#include "ui/view_rect.h"
#include "ui/views/centered_dialog.h"

namespace orv {

class Cluster : public finalcut::FWidget, public HotKeyReceiver {
 public:
  Cluster(CenteredDialog* owner, const ViewRect& rect, const std::vector<std::string>& items);

  uint16_t Value() const { return value_; }
  virtual void SetValue(uint16_t value);
  void OnHotKey(char key) override;
  void onAccel(finalcut::FAccelEvent* event) override { TakeAccelerator(event); }

 protected:
  virtual bool Marked(int item) const = 0;
  virtual void Press(int item) = 0;
  // The current item moved there (radio buttons choose it).
  virtual void MovedTo(int item);
  virtual const wchar_t* Icon() const = 0;  // five cells, the mark in the middle
  virtual wchar_t Mark() const = 0;

  int ItemCount() const { return static_cast<int>(items_.size()); }

  uint16_t value_ = 0;
  int sel_ = 0;

 private:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* event) override;
  void onMouseDown(finalcut::FMouseEvent* event) override;
  void onFocusIn(finalcut::FFocusEvent* event) override;
  void onFocusOut(finalcut::FFocusEvent* event) override;
  void MoveSel(int item);

  std::vector<TildeText> items_;  // code page 437
  ClusterLayout layout_;
};

class CheckBoxes : public Cluster {
 public:
  using Cluster::Cluster;

 protected:
  bool Marked(int item) const override { return (value_ >> item) & 1; }
  void Press(int item) override { value_ ^= static_cast<uint16_t>(1u << item); }
  const wchar_t* Icon() const override { return L" [ ] "; }
  wchar_t Mark() const override { return L'X'; }
};

class RadioButtons : public Cluster {
 public:
  using Cluster::Cluster;
  void SetValue(uint16_t value) override;

 protected:
  bool Marked(int item) const override { return value_ == item; }
  void Press(int item) override { value_ = static_cast<uint16_t>(item); }
  void MovedTo(int item) override { value_ = static_cast<uint16_t>(item); }
  const wchar_t* Icon() const override { return L" ( ) "; }
  wchar_t Mark() const override { return L'\u2022'; }
};

}  // namespace orv
