// What a record's dumper hands its fields to. The text and the JSON output
// both implement it, so each layout is walked in one place only.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orv::dump {

// A named bit of a bit set; tables list them in the order they are shown.
struct BitName {
  uint8_t bit;
  std::string_view name;
};

class FieldSink {
 public:
  virtual ~FieldSink() = default;

  // A text as stored, in code page 437.
  virtual void Text(std::string_view name, std::string_view cp437) = 0;
  virtual void Number(std::string_view name, uint64_t value) = 0;
  // A bit set, shown with the names of the bits that are set; a set bit
  // without a name is shown by its number.
  virtual void Flags(std::string_view name, uint64_t value, std::span<const BitName> bits) = 0;
  // A choice, shown with the name of its value; an empty name says that the
  // value is none of the choices.
  virtual void Choice(std::string_view name, uint64_t value, std::string_view choice) = 0;
  // A long bit set whose bit n-1 (bit 0 the lowest of the first byte) stands
  // for entry n; shown as the numbers of the entries set.
  virtual void Entries(std::string_view name, std::span<const uint8_t> bytes) = 0;
  // Bytes that have no fields of their own to ORV, in hex.
  virtual void Bytes(std::string_view name, std::span<const uint8_t> bytes) = 0;

  // Something in the file that ORV's readers would pass over or cut: shown
  // where it is and counted, so that the dump ends with status 1. `field` is
  // empty for trouble of the file as a whole; `problem` is a stable word for
  // scripts.
  virtual void Trouble(std::string_view field, std::string_view problem,
                       std::string_view message) = 0;
};

}  // namespace orv::dump
