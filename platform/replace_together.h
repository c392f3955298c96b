// Replacing several files as one: files that are read together (the
// editor's ORV.CFF, ORVEC.CFF and ORVMG.CFF) must always come from one
// save, never some from the new one and some from the one before.
//
// Every replacement is synced before any goes in place. The version each
// target had is held under a temporary name of its own ("<target>.orv-
// XXXXXX", a hard link, or a copy where the file system has none), so that
// when putting one in place fails, the targets already replaced get their
// old versions back by a rename, and a target that was not there before is
// removed again. Once all are in place the held versions go.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/replace_file.h"

namespace orv {

// Why a set of replacements did not go in place.
struct TogetherFailure {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t index = kNone;  // the replacement that failed; kNone: all in place
  std::string file;           // its host name
  std::string reason;         // the system's reason, and any target not put back
  explicit operator bool() const { return index != kNone; }
};

// Puts every begun replacement in place, or none: on failure every target
// is as it was before (unless putting one back failed as well, which the
// reason then tells) and every replacement is abandoned.
TogetherFailure CommitTogether(std::span<FileReplacement* const> replacements);

}  // namespace orv
