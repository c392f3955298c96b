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
  const AreaTitle title(area, appendDescription);
  const std::string_view path = area.areaPath.view();
  const std::string_view security = params.sbbsSecurity.view();
  const std::string_view name = title.view();
  // Sized once and filled in place: every area of a conversion has a line.
  line.resize(path.size() + 1 + security.size() + 1 + name.size());
  char* out = std::copy(path.begin(), path.end(), line.data());
  *out++ = ' ';
  out = std::copy(security.begin(), security.end(), out);
  *out++ = ' ';
  std::replace_copy(name.begin(), name.end(), out, ' ', '_');
}

}  // namespace orv
