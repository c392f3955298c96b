// What a target holds already: the rule by which the automatic run adds no
// area twice, and by which orv --check finds what a target lacks.
//
// An entry holds the area of a tag when its name is the tag, or begins with
// the tag and the separator that puts a description behind it: " - " in
// SuperBBS's and ProBoard's lists, "_-_" in ZEPEARCH.CTL (whose names have
// underscores for blanks); in ZEPAREA.CFG only the tag itself. Portal's
// entries hold an area by its directory. Tags and directories are compared
// after the national upper-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_index.h"
#include "zep/target.h"

namespace orv {

// Where a count last found a key. The targets list their areas mostly in
// the order in which the keys were added (NEECHO.CFF's, then NE_AUTO.IFE's),
// so the key after it is compared before the index is asked, whose slot
// would have to come from memory: orv --check counts whole targets against
// every echo. Keys are distinct texts, so either way gives the same key.
struct KeyHint {
  std::size_t next = 0;
};

// The areas looked up in the targets: each by its upper-cased tag and its
// upper-cased directory (without trailing backslashes), every distinct one a
// key of its own.
class AreaKeys {
 public:
  void Reserve(std::size_t areas);
  // Adds an area; areas are counted from 0 in the order they are added.
  void Add(std::string_view tag, std::string_view areaPath);
  // Asks early for what Add of that area will look at; called some areas
  // ahead, it lets their slots come from memory together.
  void Prefetch(std::string_view tag, std::string_view areaPath) const;

  std::size_t TagCount() const { return tags_.size(); }
  // The length of the longest tag added.
  std::size_t LongestTag() const { return longestTag_; }
  std::size_t DirectoryCount() const { return directories_.size(); }
  std::size_t TagOfArea(std::size_t area) const { return tagOfArea_[area]; }
  // The upper-cased tag of a key of TagOfArea.
  std::string_view Tag(std::size_t key) const { return tags_[key]; }
  std::size_t DirectoryOfArea(std::size_t area) const { return directoryOfArea_[area]; }
  // The keys a target of this kind counts by: directories for Portal,
  // tags for the others.
  std::size_t KeyCount(Target target) const {
    return target == Target::kPortal ? DirectoryCount() : TagCount();
  }
  std::size_t KeyOfArea(Target target, std::size_t area) const {
    return target == Target::kPortal ? DirectoryOfArea(area) : TagOfArea(area);
  }

  // The key of an upper-cased tag or directory, or npos; the key after the
  // hint's is tried first.
  std::size_t FindTag(std::string_view upcased, KeyHint& hint) const;
  std::size_t FindDirectory(std::string_view upcased, KeyHint& hint) const;

 private:
  // Texts kept end to end in one string, each known by where it starts:
  // one allocation for all of them, not one per text.
  class Texts {
   public:
    void Reserve(std::size_t texts, std::size_t chars) {
      starts_.reserve(texts + 1);
      chars_.reserve(chars);
    }
    std::size_t size() const { return starts_.size() - 1; }
    std::string_view operator[](std::size_t i) const {
      return std::string_view(chars_).substr(starts_[i], starts_[i + 1] - starts_[i]);
    }
    void Add(std::string_view text) {
      chars_.append(text);
      starts_.push_back(chars_.size());
    }

   private:
    std::string chars_;
    std::vector<std::size_t> starts_{0};
  };
  struct TextOf {
    const Texts* texts;
    std::string_view operator()(std::size_t i) const { return (*texts)[i]; }
  };
  static std::size_t Intern(std::string_view text, Texts& texts, TextIndex& index);
  static std::size_t Find(std::string_view text, const Texts& texts, const TextIndex& index,
                          KeyHint& hint);

  Texts tags_, directories_;
  TextIndex tagIndex_, directoryIndex_;
  std::vector<std::size_t> tagOfArea_, directoryOfArea_;
  std::size_t longestTag_ = 0;
};

// Counts, per key, the entries of a target that hold it: `held` has one
// counter per key of the target's kind (KeyCount); `hint` is the target's
// own, kept from entry to entry. True when the entry holds some key: false
// for an area the sysop made by hand.
bool CountRecordHoldings(Target target, const uint8_t* record, const AreaKeys& keys,
                         std::vector<uint32_t>& held, KeyHint& hint);
// The same for a line of ZEPEARCH.CTL (without its line end).
bool CountLineHoldings(std::string_view line, const AreaKeys& keys, std::vector<uint32_t>& held,
                       KeyHint& hint);

// A directory as Portal names it, without its "*.*" and the backslashes
// before it, so that "C:\*.*" and the area C:\ are the same place.
std::string_view PortalDirectory(std::string_view path);

}  // namespace orv
