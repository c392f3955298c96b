// One record shown field by field, as its layout describes it.
#include "tools/orvdump/layout_dump.h"

#include <algorithm>
#include <cstdint>

#include "tools/orvdump/field_helpers.h"

namespace orv::dump {
namespace {

// Widens an integer field to 64 bits, the one width the sink's number calls take.
uint64_t NumberAt(const FieldInfo& field, const uint8_t* p) {
  switch (field.kind) {
    case FieldKind::kU8:
      return p[0];
    case FieldKind::kU16:
      return GetU16(p);
    case FieldKind::kU32:
      return GetU32(p);
    default:
      return 0;
  }
}

}  // namespace

void DumpByLayout(std::span<const FieldInfo> fields, const uint8_t* record, FieldSink& sink,
                  std::span<const Shown> shown, std::size_t size) {
  for (const FieldInfo& field : fields) {
    if (field.kind == FieldKind::kReserved || field.kind == FieldKind::kRecord) continue;
    // With a size of 77, a one-byte field at offset 76 ends at 77 and is shown; one at offset 77
    // ends the walk.
    if (field.offset + field.width > size) break;
    const uint8_t* p = record + field.offset;
    const auto special = std::find_if(shown.begin(), shown.end(),
                                      [&](const Shown& s) { return s.field == field.name; });
    if (special != shown.end() && special->how == Shown::How::kHidden) continue;
    switch (field.kind) {
      case FieldKind::kCounted: {
        // The text as the decoder takes it; the length byte looked at too.
        const std::string_view text = CountedTextView(p, field.capacity);
        const bool secret = special != shown.end() && special->how == Shown::How::kSecret;
        // An empty secret is shown as empty, so the reader can tell that none is set.
        sink.Text(field.name, secret && !text.empty() && !ShowSecrets() ? kHiddenText : text);
        CheckLength(sink, field.name, p[0], field.capacity);
        break;
      }
      case FieldKind::kNulText: {
        // A text that fills its field has no zero byte; find then returns the field's end and the
        // full width is shown.
        const uint8_t* end = std::find(p, p + field.width, uint8_t{0});
        sink.Text(field.name, std::string_view(reinterpret_cast<const char*>(p),
                                               static_cast<std::size_t>(end - p)));
        break;
      }
      case FieldKind::kBytes:
        if (special != shown.end() && special->how == Shown::How::kEntries) {
          sink.Entries(field.name, std::span(p, field.width));
        } else {
          sink.Bytes(field.name, std::span(p, field.width));
        }
        break;
      default: {
        const uint64_t value = NumberAt(field, p);
        if (special == shown.end()) {
          sink.Number(field.name, value);
        } else if (special->how == Shown::How::kFlags) {
          sink.Flags(field.name, value, special->bits);
        } else if (special->how == Shown::How::kChoice) {
          // A kChoice entry has to carry its function, since it is called here for the value's
          // name.
          sink.Choice(field.name, value, special->choice(value));
        } else {
          sink.Number(field.name, value);
        }
        break;
      }
    }
  }
}

}  // namespace orv::dump
