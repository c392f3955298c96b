// Code page 437, the character set of every text inside ORV.
#pragma once

#include <string>
#include <string_view>

namespace orv {

// Each byte as its Unicode character in UTF-8 (bytes below 0x80 unchanged).
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 back to code page 437; characters outside code page 437 become '?'.
// Malformed bytes are taken one by one as code page 437.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace orv
