// Fills one zepearch.bbs record for the area at hand.
#include <cstddef>
#include <cstring>
#include <string>

#include "app/area_writers.h"
#include "app/numeric_value.h"

namespace orv {
namespace {

// Bit i-1 is set when character i of the text is there and is not '-'. The
// editor always stores eight characters; a shorter text (a hand-made
// configuration) leaves the positions it lacks unset, as if they held '-'.
uint8_t FlagBits(std::string_view text) {
  uint8_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < text.size(); ++i) {
    if (text[i] != '-') bits = static_cast<uint8_t>(bits | (1u << i));
  }
  return bits;
}

}  // namespace

AreaTitle::AreaTitle(const NemtNewAreaRecord& area, bool appendDescription) {
  const auto put = [this](std::string_view text) {
    std::memcpy(chars_ + size_, text.data(), text.size());
    size_ += text.size();
  };
  put(area.echoTag.view());
  if (appendDescription) {
    put(" - ");
    put(area.description.view());
  }
}

SuperBbsAreaRecord FillSuperBbsRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath) {
  SuperBbsAreaRecord r;
  r.name.assign(AreaTitle(area, appendDescription).view());  // cut to the field's 60 characters
  r.path.assign(area.areaPath.view());
  r.security = static_cast<uint16_t>(NumericValue(params.sbbsSecurity.view()));
  r.flags = {FlagBits(params.sbbsFlagsA.view()), FlagBits(params.sbbsFlagsB.view()),
             FlagBits(params.sbbsFlagsC.view()), FlagBits(params.sbbsFlagsD.view())};
  // The parameters say which options are on; SuperBBS stores which are off.
  r.optionsOff = static_cast<uint8_t>(params.sbbsOptions ^ 63);
  r.minAge = static_cast<uint8_t>(NumericValue(params.sbbsMinAge.view()));
  r.listPath.assign(listPath);  // a list in a 70-character path loses its tail here
  return r;
}

}  // namespace orv
