// The menu bar's one menu, "Main", with its items "Config" (Alt-C) and
// "Exit" (Alt-X).
#pragma once

#include <final/final.h>

#include <cstdint>
#include <functional>

#include "ui/views/centered_dialog.h"

namespace orv {

// A menu item with the help context the status line shows while it is
// selected.
class ContextMenuItem : public finalcut::FMenuItem, public HelpContextView {
 public:
  ContextMenuItem(finalcut::FString&& text, finalcut::FMenu* menu, uint16_t helpContext)
      : finalcut::FMenuItem(std::move(text), menu) {
    SetHelpContext(helpContext);
  }
};

// The menu "Main". While it is open, the shortcuts of its items (Alt-C,
// Alt-X) still carry out their commands, closing the menu first.
class MainMenu : public finalcut::FMenu {
 public:
  using CommandSink = std::function<void(uint16_t command)>;

  MainMenu(finalcut::FMenuBar* bar, CommandSink sink)
      : finalcut::FMenu("&Main", bar), sink_(std::move(sink)) {}

  void onKeyPress(finalcut::FKeyEvent* event) override;

 private:
  CommandSink sink_;
};

// The items' texts carry their keys' names, written as the editor writes
// them everywhere; the toolkit would name them "Meta+C".
inline constexpr const char* kConfigItemText = "&Config  Alt-C";
inline constexpr const char* kExitItemText = "E&xit    Alt-X";

}  // namespace orv
