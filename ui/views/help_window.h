// The help window: a 50 by 18 box titled "Help" that shows one topic of
// ORV.HLP and scrolls it (arrows, PgUp, PgDn, Home, End, the wheel, the
// scroll bar on its right frame). Esc closes it.
#pragma once

#include <cstdint>

#include "ui/help_file.h"

namespace orv {

void RunHelpWindow(const HelpFile& file, uint16_t context);

}  // namespace orv
