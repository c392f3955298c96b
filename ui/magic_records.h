// The Portal magics as the Portal-Magics dialog shows and stores them.
//
// A magic line is "■ NAME" for the magic shown and "  NAME" for the others.
// Whenever a magic is stored its keys become exactly 8 characters (padded
// with '0') and its path upper case without a trailing backslash.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "config/area_params.h"
#include "config/configuration.h"
#include "config/portal_magic.h"
#include "platform/bytes.h"
#include "ui/list_record.h"

namespace orv {

// The Portal-Magics dialog's data: the magic list, then the shown magic's
// seven values.
struct MagicsRecord {
  ListRecord magics;
  uint16_t nodeStatus = 0;
  uint16_t freeArea = 0;
  CountedString<3> level;
  CountedString<10> password;
  CountedString<8> keys;
  CountedString<3> taskNumber;
  CountedString<79> magicPath;
};

std::shared_ptr<StringList> MagicLines(const std::vector<MagicNode>& magics);

void StoreMagic(const MagicsRecord& record, PortalMagic& magic);
void LoadMagic(const PortalMagic& magic, MagicsRecord& record);
// What the controls show without a magic: the default Portal values and an
// empty path.
void LoadNoMagic(const AreaParams& defaults, MagicsRecord& record);

// A new magic: the name upper-cased and cut to 20, an empty path, the
// default Portal values.
PortalMagic NewMagic(std::string_view name, const AreaParams& defaults);

}  // namespace orv
