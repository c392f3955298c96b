// The help window: a 50 by 18 box titled "Help" that shows one topic of
// ORV.HLP in the toolkit's text view, which scrolls it (arrows, PgUp, PgDn,
// Home, End, the wheel, the scroll bar on its right frame). Tab and
// Shift-Tab choose a link of the topic, Enter follows it, Backspace goes
// back to the topic before. Esc closes it.
#pragma once

#include <cstdint>
#include <string>

#include "ui/help_file.h"

namespace orv {

// Opens at the named part of the context (the dialog in front), or at the
// context's own topic when the file has no such part.
void RunHelpWindow(const HelpFile& file, uint16_t context, const std::string& part = {});

}  // namespace orv
