// The lines of the lists a parameter dialog shows.
//
//   group line     "■ PCFILES" for the group shown, "  OTHER" for the others
//   echo lines     "■ GLOBAL" (the group's own values), then "  ( ) TAG" per
//                  echo of the group, "√" between the parentheses when the
//                  echo overrides its group for the dialog's target
//   announce line  "■  1  ANNECHO" : mark, blank, number 1-16 in two
//                  columns, two blanks, the announce echo of ZEP.CFG
//   SLIST line     "■ NAME" : mark, then a blank and the n-th SLIST entry's
//                  name while there is one; the mark alone beyond the last
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "ui/param_set.h"
#include "ui/string_list.h"

namespace orv {

inline constexpr std::size_t kAnnounceLines = 16;
inline constexpr std::size_t kSlistLines = 72;

// One line per group in GroupList order; the line of `shown` is marked.
std::shared_ptr<StringList> GroupLines(const Configuration& config, std::size_t shown = 0);

// "■ GLOBAL" and the lines of the group's echoes.
std::shared_ptr<StringList> EchoLines(const Configuration& config, const GroupNode& group,
                                      ParamSet set);

// The announce line i (0-15) for the given announce bits and echo name.
std::string AnnounceLine(std::size_t i, uint16_t zepAnnounce, const std::string& echoName);
std::shared_ptr<StringList> AnnounceLines(uint16_t zepAnnounce,
                                          const std::array<std::string, kAnnounceLines>& names);

// The SLIST line n (1-72); `name` is null beyond the last SLIST entry.
std::string SlistLine(std::size_t n, const std::array<uint8_t, 9>& zepSlist,
                      const std::string* name);
std::shared_ptr<StringList> SlistLines(const std::array<uint8_t, 9>& zepSlist,
                                       const std::vector<std::string>& names);

// The bits the marks of the lists stand for.
uint16_t AnnounceBits(const StringList& lines);
std::array<uint8_t, 9> SlistBits(const StringList& lines);

}  // namespace orv
