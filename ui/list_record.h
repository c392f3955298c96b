// The data a list box exchanges with its dialog: its lines and the focused
// line.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/string_list.h"

namespace orv {

struct ListRecord {
  // Shared with the list box while the dialog runs; the dialog may give the
  // list box other lines (another group's echoes), so the lines are taken
  // back from the record when it ends.
  std::shared_ptr<StringList> lines;
  uint16_t focused = 0;
};

}  // namespace orv
