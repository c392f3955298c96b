// The editor's command codes and help contexts.
//
// Commands travel from menus, buttons, the status line and the keyboard to
// the view that acts on them; help contexts tie the focused view to the keys
// of the status line and to its topic in ORV.HLP.
#pragma once

#include <cstdint>

namespace orv {

// Commands every dialog understands.
inline constexpr uint16_t cmOK = 10;
inline constexpr uint16_t cmCancel = 11;
inline constexpr uint16_t cmYes = 12;
inline constexpr uint16_t cmNo = 13;
inline constexpr uint16_t cmHelp = 9;

// The lists of a parameter dialog tell it that their focus moved.
inline constexpr uint16_t cmGroupFocused = 101;
inline constexpr uint16_t cmEchoFocused = 102;

// The buttons of the Area Configuration dialog.
inline constexpr uint16_t cmZepParams = 110;
inline constexpr uint16_t cmSbbsParams = 111;
inline constexpr uint16_t cmPbParams = 112;
inline constexpr uint16_t cmPopParams = 113;

// The Portal dialogs' buttons.
inline constexpr uint16_t cmMagics = 180;
inline constexpr uint16_t cmInsertMagic = 160;
inline constexpr uint16_t cmDeleteMagic = 161;

// The menu.
inline constexpr uint16_t cmMenu = 3;  // F10 on the desktop: the menu bar opens
inline constexpr uint16_t cmAreaConfig = 129;
inline constexpr uint16_t cmExitEditor = 192;

// Help contexts.
inline constexpr uint16_t hcNoContext = 0;
inline constexpr uint16_t hcMain = 2;
inline constexpr uint16_t hcExit = 105;
inline constexpr uint16_t hcErrorBox = 1000;
inline constexpr uint16_t hcConfigDialogs = 32768;

// The parts of hcConfigDialogs in ORV.HLP, one per dialog that shares it
// (the Area Configuration dialog has the context's own topic): help opens
// at the part of the dialog in front.
inline constexpr const char* kHelpZep = "zep";
inline constexpr const char* kHelpSbbs = "sbbs";
inline constexpr const char* kHelpPb = "pb";
inline constexpr const char* kHelpPop = "pop";
inline constexpr const char* kHelpMagics = "magics";
inline constexpr const char* kHelpInsertMagic = "insert-magic";

}  // namespace orv
