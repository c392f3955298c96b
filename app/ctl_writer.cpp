// Makes one ZEPEARCH.CTL line for the area at hand.
#include <algorithm>
#include <string>

#include "app/area_writers.h"

namespace orv {

// "<path> <security> <name>": the reader splits the line at blanks, so the
// name carries '_' for its blanks. The security is the text as stored; an
// empty one gives two blanks in a row. Nothing is cut.
std::string MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params,
                        bool appendDescription) {
  std::string name = area.echoTag.str();
  if (appendDescription) name += " - " + area.description.str();
  std::replace(name.begin(), name.end(), ' ', '_');
  std::string line = area.areaPath.str();
  line += ' ';
  line += params.sbbsSecurity.view();
  line += ' ';
  line += name;
  return line;
}

}  // namespace orv
