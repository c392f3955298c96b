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
  std::string line;
  MakeCtlLine(area, params, appendDescription, line);
  return line;
}

void MakeCtlLine(const NemtNewAreaRecord& area, const AreaParams& params, bool appendDescription,
                 std::string& line) {
  line.assign(area.areaPath.view());
  line += ' ';
  line += params.sbbsSecurity.view();
  line += ' ';
  const std::size_t nameStart = line.size();
  line += AreaTitle(area, appendDescription).view();
  std::replace(line.begin() + static_cast<std::ptrdiff_t>(nameStart), line.end(), ' ', '_');
}

}  // namespace orv
