// Makes one ZEPEARCH.CTL line for the area at hand.
#include <algorithm>
#include <string>

#include "app/area_records.h"
#include "bbs/ctl_line.h"

namespace orv {

// "<path> <security> <name>": the reader splits the line at blanks, so the
// name carries '_' for its blanks. The security is the text as stored; an
// empty one gives two blanks in a row. Nothing is cut.
std::string MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription) {
  std::string line;
  MakeCtlLine(area.areaPath.view(), params.sbbsSecurity.view(),
              AreaTitle(area, appendDescription).view(), line);
  return line;
}

}  // namespace orv
