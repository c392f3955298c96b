/*
 * Rewrites parameter and settings fields in place into one canonical spelling, so that equal
 * settings also compare equal. Flag sets and keys share PadAndCut, while the ProBoard flags are
 * rebuilt from scratch.
 */
#include "ui/normalise.h"

#include <string>

#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "ui/path_validator.h"

namespace orv {

namespace {

// Eight pad characters are added whatever the length, then the text is cut: "ab" with '-' and
// upcase becomes "AB------".
template <std::size_t N>
void PadAndCut(CountedString<N>& field, char pad, bool upcase) {
  std::string text = upcase ? UpcaseText(field.view()) : field.str();
  text.append(8, pad);
  field.assign(std::string_view(text).substr(0, 8));
}

}  // namespace

void NormaliseSbbs(AreaParams& params) {
  PadAndCut(params.sbbsFlagsA, '-', true);
  PadAndCut(params.sbbsFlagsB, '-', true);
  PadAndCut(params.sbbsFlagsC, '-', true);
  PadAndCut(params.sbbsFlagsD, '-', true);
}

void NormalisePb(AreaParams& params) {
  const std::string upper = UpcaseText(params.pbAccessFlags.view());
  std::string flags;
  auto take = [&](char c) {
    if (upper.find(c) != std::string::npos) flags += c;
  };
  // The loops set the order and drop repeats, so "b3a3" becomes "AB3". At most 26 + 6 = 32 flags
  // result, just what the field holds.
  for (char c = 'A'; c <= 'Z'; ++c) take(c);
  for (char c = '1'; c <= '6'; ++c) take(c);
  params.pbAccessFlags.assign(flags);
}

void NormalisePop(AreaParams& params) {
  // Keys keep their case, unlike the SuperBBS flags.
  PadAndCut(params.popKeys, '0', false);
}

void NormalisePortalPath(MainSettings& settings) {
  // ORV opens it itself: a host path stays as typed, but for one trailing
  // slash (the root keeps its own).
  const bool host = IsHostPath(settings.portalPath.view());
  std::string path = host ? settings.portalPath.str() : UpcaseText(settings.portalPath.view());
  if (path.size() > 67) path.resize(67);
  const DosDirectory directory(path);
  settings.portalPath.assign(host ? directory.HostWithoutSeparator()
                                  : directory.WithoutBackslash());
}

}  // namespace orv
