// AreaWriter: the writing of one area of a batch run to every target that
// is open, in the order SuperBBS, ZEPEARCH.CTL, ZEP, Portal-OK-File,
// ProBoard.
//
// Each part of an area's entry starts from its group's parameters (the
// defaults for an area without a group); in the conversion an echo's
// override replaces the parameters of single target parts. What a record
// takes from the parameters is the same for every area of a group, so it
// is encoded once per group and target (a record template), and each area
// only puts its own fields into a copy of it, straight into the target's
// buffer. An area with an override for a part gets that part's record made
// from its own parameters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/area_records.h"
#include "app/output_file.h"
#include "app/target_holdings.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "nemt/new_area_record.h"
#include "platform/console.h"

namespace orv {

class AreaWriter {
 public:
  // The list name of the numbered lists (FILESnnn.BBS) is `listPrefix`, the
  // number and ".BBS"; the counters count on from the areas the lists
  // hold. `conversion` carries ZEP's own values from the old ZEPAREA.CFG.
  AreaWriter(const Configuration& config, Console& console,
             std::span<OutputFile, kTargetCount> outputs, bool conversion);

  void SetAppendDescription(bool appendDescription) { appendDescription_ = appendDescription; }
  void SetListPrefix(std::string_view listPrefix);
  void SetListCounters(uint64_t superBbs, uint64_t proBoard) {
    superBbsCounter_.Set(superBbs);
    proBoardCounter_.Set(proBoard);
  }
  void SetZepRecordSize(std::size_t size) { zepRecordSize_ = size; }

  // The area to write next. `group` is 0 for the defaults, else 1 + the
  // index of the group whose parameters it takes; `echo` holds the
  // conversion's overrides, or is null. The area's path is trimmed already.
  void Begin(const NemtNewAreaRecord& area, std::size_t group, const EchoNode* echo);
  // Its record or line for one target.
  void WriteTo(Target target);
  // Asks early for what ZEP's record of an area some areas ahead will look
  // at; nothing while the areas come in the order of ZEP's list, which
  // then needs no lookup.
  void PrefetchZep(std::string_view echoTag) const;

 private:
  // A list counter as the decimal digits of its number, at least three
  // (leading zeros), counted on in place.
  class ListCounter {
   public:
    void Set(uint64_t number);
    void Increment();
    std::string_view Digits() const { return std::string_view(digits_.data(), size_); }

   private:
    std::array<char, 21> digits_{'0', '0', '0'};  // a 64-bit number has at most 20
    std::size_t size_ = 3;
  };

  // One target's record templates, one per group, made when first asked.
  struct Templates {
    std::size_t size = 0;
    std::unique_ptr<uint8_t[]> bytes;  // size bytes per group, each set when made
    std::vector<bool> made;
  };

  const AreaParams& GroupParams() const;
  // A part's parameters: the group's, or with the echo's override of that
  // part when it has one.
  const AreaParams& PartParams(uint8_t overrideFlag, void (*copy)(const AreaParams&, AreaParams&));
  // The bytes of a record from these parameters, the area's fields empty:
  // the group's template, or for an overridden part made anew.
  const uint8_t* ParamsRecord(Target target, uint8_t overrideFlag,
                              void (*copy)(const AreaParams&, AreaParams&),
                              void (*encode)(const AreaParams&, uint8_t*));
  // The area's list in one of the lists: FILES.BBS in its directory, or
  // the next numbered list.
  std::string_view ListPath(ListCounter& counter);

  const Configuration& config_;
  Console& console_;
  std::span<OutputFile, kTargetCount> outputs_;
  const bool conversion_;
  bool appendDescription_ = true;
  // The numbered lists' name: the prefix, then the number goes behind it.
  static constexpr std::size_t kNumberRoom = 21 + 4;  // the digits, ".BBS"
  std::array<char, decltype(MainSettings::altDirectory)::kCapacity + 8 + kNumberRoom> numbered_{};
  std::size_t numberedSize_ = 0;
  ListCounter superBbsCounter_;
  ListCounter proBoardCounter_;
  std::size_t zepRecordSize_ = ZepAreaRecord::kSize;
  // Where ZEP's area list is likely to hold the next area: a conversion
  // meets the echoes in the order of the list it last wrote.
  std::size_t zepNext_ = 0;
  bool zepInOrder_ = false;  // the last area was there
  std::array<Templates, kTargetCount> templates_;

  // The area at hand.
  const NemtNewAreaRecord* area_ = nullptr;
  std::size_t group_ = 0;
  const EchoNode* echo_ = nullptr;
  AreaTitle title_;
  // FILES.BBS in the area's directory.
  std::array<char, decltype(NemtNewAreaRecord::areaPath)::kCapacity + 10> filesBbs_{};
  std::size_t filesBbsSize_ = 0;
  AreaParams merged_;  // the group's parameters with the echo's override
  std::array<uint8_t, ProBoardAreaRecord::kSize> own_;  // an overridden part's record
};

}  // namespace orv
