// The editor's form of ReportError: a box titled "ERROR" with the text and
// an OK button, sized to the text.
#pragma once

#include <string_view>

namespace orv {

void ShowErrorBox(std::string_view text);

}  // namespace orv
