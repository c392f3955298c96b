// Fills one zepearch.bbs record for the area at hand.
#include <cstddef>
#include <cstring>
#include <string>

#include "app/area_records.h"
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

constexpr std::size_t kNameAt = OffsetOf(kSuperBbsAreaLayout, "name");
constexpr std::size_t kPathAt = OffsetOf(kSuperBbsAreaLayout, "path");
constexpr std::size_t kListPathAt = OffsetOf(kSuperBbsAreaLayout, "listPath");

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

void EncodeSuperBbsParams(const AreaParams& params, uint8_t* record) {
  SuperBbsAreaRecord r;
  r.security = static_cast<uint16_t>(NumericValue(params.sbbsSecurity.view()));
  r.flags = {FlagBits(params.sbbsFlagsA.view()), FlagBits(params.sbbsFlagsB.view()),
             FlagBits(params.sbbsFlagsC.view()), FlagBits(params.sbbsFlagsD.view())};
  // The parameters say which options are on; SuperBBS stores which are off.
  r.optionsOff = static_cast<uint8_t>(params.sbbsOptions ^ 63);
  r.minAge = static_cast<uint8_t>(NumericValue(params.sbbsMinAge.view()));
  r.encode(record);
}

void PutSuperBbsArea(std::string_view title, std::string_view areaPath, std::string_view listPath,
                     uint8_t* record) {
  using R = SuperBbsAreaRecord;
  // The name is cut to its 60 characters; a list in a 70-character path
  // loses its tail.
  WriteCountedText(record + kNameAt, decltype(R::name)::kCapacity, title);
  WriteCountedText(record + kPathAt, decltype(R::path)::kCapacity, areaPath);
  WriteCountedText(record + kListPathAt, decltype(R::listPath)::kCapacity, listPath);
}

SuperBbsAreaRecord FillSuperBbsRecord(const NemtNewAreaRecord& area, const AreaParams& params,
                                      bool appendDescription, std::string_view listPath) {
  uint8_t bytes[SuperBbsAreaRecord::kSize];
  EncodeSuperBbsParams(params, bytes);
  PutSuperBbsArea(AreaTitle(area, appendDescription).view(), area.areaPath.view(), listPath, bytes);
  return SuperBbsAreaRecord::decode(bytes);
}

}  // namespace orv
