#include "platform/diagnostic.h"

#include <cstdio>
#include <string>

namespace orv {

void WriteDiagnostic(Severity severity, std::string_view line) {
  (void)severity;
  std::fflush(stdout);
  std::string whole(line);
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fflush(stderr);
}

}  // namespace orv
