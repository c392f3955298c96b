// TextIndex: from a text to the position of the first item that holds it.
//
// The lists of ORV are searched "from the head, first match wins". The index
// gives that same first match in constant time. It keeps no copies of the
// texts: the caller's items hold them and must not change or move while the
// index is used; each call passes the function that gives an item's text.
// Open addressing with linear probing over a power-of-two table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orv {

// How many items ahead a loop that looks them up asks for their slots: far
// enough for the memory to come in meanwhile, near enough to stay cached.
inline constexpr std::size_t kLookAhead = 8;

class TextIndex {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  void Clear() {
    slots_.clear();
    size_ = 0;
  }

  // Makes room for n texts without growing on the way.
  void Reserve(std::size_t n) {
    std::size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity);
  }

  // Adds item `position` with the given text, unless an earlier item already
  // holds that text (the first one stays); true when it was added.
  // textOf(position) gives the text.
  template <typename TextOf>
  bool Add(std::size_t position, std::string_view text, const TextOf& textOf) {
    return FindOrAdd(position, text, textOf) == position;
  }

  // The same in one look: the position of the earlier item that holds the
  // text, or `position` when it was added. textOf is asked only for items
  // already added, so the new item's text may still be the caller's.
  template <typename TextOf>
  std::size_t FindOrAdd(std::size_t position, std::string_view text, const TextOf& textOf) {
    if (2 * (size_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
    const uint32_t hash = Hash(text);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.position == 0) {
        slot = Slot{hash, static_cast<uint32_t>(position + 1)};
        ++size_;
        return position;
      }
      if (slot.hash == hash && textOf(slot.position - 1) == text) return slot.position - 1;
    }
  }

  // Starts loading the slot where Add or Find of the text begins. Called
  // some items ahead of those calls, it lets the slots of several texts
  // come from memory at once instead of one after the other.
  void Prefetch(std::string_view text) const {
    if (!slots_.empty()) __builtin_prefetch(&slots_[Hash(text) & (slots_.size() - 1)]);
  }

  // Position of the first item holding text, or npos.
  template <typename TextOf>
  std::size_t Find(std::string_view text, const TextOf& textOf) const {
    if (slots_.empty()) return npos;
    const uint32_t hash = Hash(text);
    for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.position == 0) return npos;
      if (slot.hash == hash && textOf(slot.position - 1) == text) return slot.position - 1;
    }
  }

 private:
  struct Slot {
    uint32_t hash = 0;
    uint32_t position = 0;  // item position + 1; 0 marks a free slot
  };

  static uint32_t Hash(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
  }

  // Rehashing needs no texts: the slots keep their hashes, and entries of
  // equal texts are already unique.
  void Rehash(std::size_t capacity) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(capacity, Slot{});
    for (const Slot& slot : old) {
      if (slot.position == 0) continue;
      std::size_t i = slot.hash & (capacity - 1);
      while (slots_[i].position != 0) i = (i + 1) & (capacity - 1);
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace orv
