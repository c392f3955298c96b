// Small helpers the record dumpers share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bytes.h"
#include "tools/orvdump/field_sink.h"

namespace orv::dump {

// A length byte claims more characters than its field holds. ORV's
// decoders cut such a text silently, so only the raw byte tells.
inline void CheckLength(FieldSink& sink, std::string_view field, uint8_t lengthByte,
                        std::size_t capacity) {
  if (lengthByte <= capacity) return;
  sink.Trouble(field, "lengthBeyondCapacity",
               "length byte " + std::to_string(lengthByte) + " is beyond the field's capacity of " +
                   std::to_string(capacity) + " (read as " + std::to_string(capacity) +
                   " characters)");
}

// A counted string: its decoded text, then a look at the length byte it was
// decoded from (`record` is the raw record, `offset` the field's).
template <std::size_t N>
void CountedText(FieldSink& sink, std::string_view name, const CountedString<N>& field,
                 const uint8_t* record, std::size_t offset) {
  sink.Text(name, field.view());
  CheckLength(sink, name, record[offset], N);
}

// Passwords are shown only when asked for (--show-secrets), so that a dump
// pasted into a mail or a log does not give them away.
inline bool& ShowSecrets() {
  static bool show = false;
  return show;
}

inline constexpr std::string_view kHiddenText = "(hidden)";

// A counted string that holds a secret: "(hidden)" unless it is empty or
// secrets are shown; its length byte is checked all the same.
template <std::size_t N>
void SecretText(FieldSink& sink, std::string_view name, const CountedString<N>& field,
                const uint8_t* record, std::size_t offset) {
  sink.Text(name, field.empty() || ShowSecrets() ? field.view() : kHiddenText);
  CheckLength(sink, name, record[offset], N);
}

}  // namespace orv::dump
