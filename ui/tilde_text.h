// Texts with a highlighted part written between tildes: "E~x~it".
//
// The highlighted part of a label, button or check box item is its hot key;
// on the status line it is the key's name ("~Alt-X~ Exit").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

struct TildeText {
  std::string plain;         // the text without tildes
  std::size_t hotBegin = 0;  // the highlighted part of `plain`;
  std::size_t hotEnd = 0;    // empty when there is none

  // The hot key: the first highlighted character upper-cased (ASCII), or 0.
  char HotKey() const;
};

TildeText ParseTildeText(std::string_view text);

}  // namespace orv
