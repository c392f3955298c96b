// A record dumped by its layout: every field of the layout, in its order,
// under its name. How a field is shown follows from its kind (numbers,
// texts, bytes); a record's bit sets, choices and secrets say so by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/record_layout.h"
#include "tools/orvdump/field_sink.h"

namespace orv::dump {

struct Shown {
  // kHidden: bytes the record keeps that mean nothing to ORV's user.
  enum class How { kFlags, kChoice, kSecret, kEntries, kHidden };
  std::string_view field;
  How how;
  std::span<const BitName> bits = {};              // kFlags
  std::string_view (*choice)(uint64_t) = nullptr;  // kChoice
};

// Fields that do not end within `size` are left out (a record of an older,
// shorter form).
void DumpByLayout(std::span<const FieldInfo> fields, const uint8_t* record, FieldSink& sink,
                  std::span<const Shown> shown = {}, std::size_t size = SIZE_MAX);

}  // namespace orv::dump
