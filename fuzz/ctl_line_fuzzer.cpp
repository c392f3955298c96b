// ZEPEARCH.CTL's line parser, on lines of any length and any bytes (the text
// reader cuts lines at 255 characters, but the parser must not rely on it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bbs/ctl_line.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const orv::CtlArea area = orv::ParseCtlLine(line);
  // Each text goes into a SuperBBS record field of its own width.
  ORV_FUZZ_CHECK(area.path.size() <= 79);
  ORV_FUZZ_CHECK(area.name.size() <= 60);
  ORV_FUZZ_CHECK(area.listPath.size() <= 67);
  // The underscore stands for a space in a name: none may be left.
  ORV_FUZZ_CHECK(area.name.find('_') == std::string_view::npos);
  return 0;
}
