// Record layouts: each file format's record stated once, as a table of its
// fields in file order.
//
// A field has a name, a width, a kind and, for a text, a capacity; its
// offset follows from the widths before it. The table is built at compile
// time from the record's members, so decoding and encoding walk it field by
// field (as smapi's read and write pairs walk a record with a moving
// pointer), and whatever else reads a record's bytes field by field (the
// inspector, the test fixtures) takes its names, offsets and widths from the
// same table. A layout whose widths do not add up to the record's size does
// not compile.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "platform/bytes.h"

namespace orv {

enum class FieldKind : uint8_t {
  kU8,        // one byte
  kU16,       // little-endian
  kU32,       // little-endian
  kCounted,   // CountedString: a length byte, then `capacity` characters
  kNulText,   // `capacity` characters ended by a NUL, or filling the field
  kBytes,     // bytes kept as they are (a bit set of several bytes, say)
  kRecord,    // a record of its own layout, in full
  kReserved,  // bytes with no meaning to ORV: written as 0, not read
};

struct FieldInfo {
  std::string_view name;  // empty for reserved bytes
  std::size_t offset = 0;
  std::size_t width = 0;
  FieldKind kind = FieldKind::kReserved;
  std::size_t capacity = 0;  // characters of a text, bytes of kBytes
};

template <class R>
struct Field {
  FieldInfo info;
  void (*decode)(const uint8_t* p, R& r) = nullptr;
  void (*encode)(const R& r, uint8_t* p) = nullptr;
};

namespace layout_detail {

template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;
template <auto M>
using TypeOf = typename MemberOf<decltype(M)>::Type;

}  // namespace layout_detail

// The fields' builders; each names the member the field is kept in.

template <auto M>
constexpr Field<layout_detail::ClassOf<M>> U8(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, 1, FieldKind::kU8, 0},
          [](const uint8_t* p, R& r) { r.*M = p[0]; },
          [](const R& r, uint8_t* p) { p[0] = static_cast<uint8_t>(r.*M); }};
}

// One byte of an array member: byte I of it.
template <auto M, std::size_t I>
constexpr Field<layout_detail::ClassOf<M>> U8At(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, 1, FieldKind::kU8, 0},
          [](const uint8_t* p, R& r) { (r.*M)[I] = p[0]; },
          [](const R& r, uint8_t* p) { p[0] = (r.*M)[I]; }};
}

template <auto M>
constexpr Field<layout_detail::ClassOf<M>> U16(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, 2, FieldKind::kU16, 0},
          [](const uint8_t* p, R& r) { r.*M = GetU16(p); },
          [](const R& r, uint8_t* p) { PutU16(p, r.*M); }};
}

template <auto M>
constexpr Field<layout_detail::ClassOf<M>> U32(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, 4, FieldKind::kU32, 0},
          [](const uint8_t* p, R& r) { r.*M = GetU32(p); },
          [](const R& r, uint8_t* p) { PutU32(p, r.*M); }};
}

// A CountedString member: its capacity is the member type's.
template <auto M>
constexpr Field<layout_detail::ClassOf<M>> Counted(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  constexpr std::size_t kCapacity = layout_detail::TypeOf<M>::kCapacity;
  return {{name, 0, kCapacity + 1, FieldKind::kCounted, kCapacity},
          [](const uint8_t* p, R& r) { (r.*M).decode(p); },
          [](const R& r, uint8_t* p) { (r.*M).encode(p); }};
}

// A std::string member held as a counted string of `Capacity` characters.
template <auto M, std::size_t Capacity>
constexpr Field<layout_detail::ClassOf<M>> CountedText(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, Capacity + 1, FieldKind::kCounted, Capacity},
          [](const uint8_t* p, R& r) { r.*M = ReadCountedText(p, Capacity); },
          [](const R& r, uint8_t* p) { WriteCountedText(p, Capacity, r.*M); }};
}

// A std::string member held as a NUL-ended text of `Width` bytes: up to
// Width characters are read; what is written is cut to Width.
template <auto M, std::size_t Width>
constexpr Field<layout_detail::ClassOf<M>> NulText(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  return {{name, 0, Width, FieldKind::kNulText, Width},
          [](const uint8_t* p, R& r) {
            const uint8_t* end = std::find(p, p + Width, uint8_t{0});
            (r.*M).assign(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
          },
          [](const R& r, uint8_t* p) {
            const std::string& text = r.*M;
            std::memcpy(p, text.data(), std::min(text.size(), Width));
          }};
}

// A std::array<uint8_t, N> member, byte for byte.
template <auto M>
constexpr Field<layout_detail::ClassOf<M>> ByteArray(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  constexpr std::size_t kWidth = std::tuple_size_v<layout_detail::TypeOf<M>>;
  return {{name, 0, kWidth, FieldKind::kBytes, kWidth},
          [](const uint8_t* p, R& r) { std::copy(p, p + kWidth, (r.*M).begin()); },
          [](const R& r, uint8_t* p) { std::copy((r.*M).begin(), (r.*M).end(), p); }};
}

// A member that is a record of its own layout (its decode and encode).
template <auto M>
constexpr Field<layout_detail::ClassOf<M>> Nested(std::string_view name) {
  using R = layout_detail::ClassOf<M>;
  using Inner = layout_detail::TypeOf<M>;
  return {{name, 0, Inner::kSize, FieldKind::kRecord, 0},
          [](const uint8_t* p, R& r) { r.*M = Inner::decode(p); },
          [](const R& r, uint8_t* p) { (r.*M).encode(p); }};
}

template <class R>
constexpr Field<R> Reserved(std::size_t width) {
  return {{{}, 0, width, FieldKind::kReserved, 0}, nullptr, nullptr};
}

// The layout of record R from its fields in file order: offsets assigned.
template <class R, class... Fields>
constexpr std::array<Field<R>, sizeof...(Fields)> MakeLayout(Fields... fields) {
  std::array<Field<R>, sizeof...(Fields)> layout{fields...};
  std::size_t offset = 0;
  for (Field<R>& field : layout) {
    field.info.offset = offset;
    offset += field.info.width;
  }
  return layout;
}

template <class Layout>
constexpr std::size_t LayoutSize(const Layout& layout) {
  std::size_t size = 0;
  for (const auto& field : layout) size += field.info.width;
  return size;
}

// The field of that name, for the few readers of raw bytes that need one
// (a length byte the decoder would cut); a name not in the layout does not
// compile where it is used in a constant expression.
template <class Layout>
constexpr const FieldInfo& FieldNamed(const Layout& layout, std::string_view name) {
  for (const auto& field : layout) {
    if (field.info.name == name) return field.info;
  }
  throw "no such field";
}

template <class Layout>
constexpr std::size_t OffsetOf(const Layout& layout, std::string_view name) {
  return FieldNamed(layout, name).offset;
}

// Decoding and encoding by the layout. The layout is a template argument:
// each field's decode or encode is then known where it is called, so the
// walk compiles to the field copies themselves, as a hand-written codec
// would. Encode writes every byte: reserved bytes and the room behind a
// text are 0.
namespace layout_detail {

template <class R, const auto& Layout, std::size_t... I>
void DecodeFields(const uint8_t* p, R& r, std::index_sequence<I...>) {
  (
      [&] {
        constexpr const auto& field = Layout[I];
        if constexpr (field.info.kind != FieldKind::kReserved)
          field.decode(p + field.info.offset, r);
      }(),
      ...);
}

template <class R, const auto& Layout, std::size_t... I>
void EncodeFields(const R& r, uint8_t* p, std::index_sequence<I...>) {
  (
      [&] {
        constexpr const auto& field = Layout[I];
        if constexpr (field.info.kind != FieldKind::kReserved)
          field.encode(r, p + field.info.offset);
      }(),
      ...);
}

}  // namespace layout_detail

template <class R, const auto& Layout>
R DecodeRecord(const uint8_t* p) {
  R r;
  layout_detail::DecodeFields<R, Layout>(p, r, std::make_index_sequence<Layout.size()>{});
  return r;
}

template <class R, const auto& Layout>
void EncodeRecord(const R& r, uint8_t* p) {
  std::fill(p, p + LayoutSize(Layout), uint8_t{0});
  layout_detail::EncodeFields<R, Layout>(r, p, std::make_index_sequence<Layout.size()>{});
}

// The layout of record type R, as LayoutOf<R>::kFields; specialised right
// after each record.
template <class R>
struct LayoutOf;

// A record's codec by its layout: the record derives from LaidOut of itself.
template <class R>
struct LaidOut {
  static R decode(const uint8_t* p) { return DecodeRecord<R, LayoutOf<R>::kFields>(p); }
  // Every byte is set: reserved bytes and the room behind a text are 0.
  void encode(uint8_t* p) const {
    EncodeRecord<R, LayoutOf<R>::kFields>(static_cast<const R&>(*this), p);
  }
};

// The fields of a layout, as FieldInfo, for walking it without the record type.
template <class Layout>
constexpr auto FieldsOf(const Layout& layout) {
  std::array<FieldInfo, std::tuple_size_v<Layout>> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = layout[i].info;
  return fields;
}

}  // namespace orv
