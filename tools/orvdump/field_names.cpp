// The tables of names for the bit sets and choices of the layouts.
#include "tools/orvdump/field_names.h"

#include <array>

namespace orv::dump {
namespace {

// Serves two fields with opposite senses: in optionsOff a set bit turns the option off, so these
// names say which option a bit belongs to, not that it is on.
constexpr BitName kSbbsOptions[] = {{0, "Template"},    {1, "Download"},  {2, "Upload"},
                                    {3, "Virus Check"}, {4, "Dupe Scan"}, {5, "New Scan"}};
constexpr BitName kPbOptions[] = {{0, "CD-ROM Area"}, {1, "In TOPFILES"}, {2, "Free Area"}};
constexpr BitName kZepSwitches[] = {{0, "Process Area"},         {1, "List in ALL-/NEWFILES"},
                                    {2, "Password FRequest"},    {3, "No Text-Deletion"},
                                    {4, "Delete missing Files"}, {5, "No Header in Filelist"}};
constexpr BitName kTargets[] = {{0, "ZEP (F)"},
                                {1, "ProBoard (P)"},
                                {2, "SuperBBS (S)"},
                                {3, "ZEPEARCH.CTL (C)"},
                                {4, "Portal-OK-File (O)"}};
constexpr BitName kEightFlags[] = {{0, "1"}, {1, "2"}, {2, "3"}, {3, "4"},
                                   {4, "5"}, {5, "6"}, {6, "7"}, {7, "8"}};
// The names are hex digits while the bit numbers are decimal: bit 10 is shown as A.
constexpr BitName kAnnounceSlots[] = {
    {0, "0"}, {1, "1"}, {2, "2"},  {3, "3"},  {4, "4"},  {5, "5"},  {6, "6"},  {7, "7"},
    {8, "8"}, {9, "9"}, {10, "A"}, {11, "B"}, {12, "C"}, {13, "D"}, {14, "E"}, {15, "F"}};
constexpr BitName kDeleteFlags[] = {{0, "text deletion allowed"}, {1, "missing files kept"}};

// ProBoard counts its flags from the top: A is bit 31, Z bit 6, then the
// digits 1 to 6 in bits 5 to 0.
constexpr std::array<BitName, 32> MakeProBoardFlags() {
  // Must hold exactly one character for each of the 32 bits. The names are views into this
  // literal, which lives as long as the program, so they outlast the function.
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456";
  std::array<BitName, 32> names{};
  // Entries are shown in table order, so filling from bit 31 down lists A first. A value of
  // 2147483648 has only bit 31 set and is shown as A.
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = {static_cast<uint8_t>(31 - i), kLetters.substr(i, 1)};
  return names;
}
constexpr std::array<BitName, 32> kProBoardFlags = MakeProBoardFlags();

// An empty result means that the value is none of the choices, which the JSON form writes as null.
// The full 64-bit value is compared before it is used as an index, so a large one cannot wrap
// round to a valid name.
template <std::size_t N>
std::string_view Pick(const std::string_view (&names)[N], uint64_t value) {
  return value < N ? names[value] : std::string_view();
}

// Shared by ZepHeaderName and HeaderNumberName, whose values for Default, 10 and 255, both lie
// beyond these ten entries. An eleventh entry would be hidden by the test for 10 in the first and
// appear as a slot in the second.
constexpr std::string_view kHeaderSlots[] = {"HPATH0", "HPATH1", "HPATH2", "HPATH3", "HPATH4",
                                             "HPATH5", "HPATH6", "HPATH7", "HPATH8", "HPATH9"};

}  // namespace

// A const at namespace scope is local to its file unless declared extern before, so these
// definitions rely on the declarations in the header. The spans own nothing; they view the static
// tables above.
const std::span<const BitName> kSbbsOptionNames = kSbbsOptions;
const std::span<const BitName> kPbOptionNames = kPbOptions;
const std::span<const BitName> kZepSwitchNames = kZepSwitches;
const std::span<const BitName> kTargetNames = kTargets;
const std::span<const BitName> kEightFlagNames = kEightFlags;
const std::span<const BitName> kAnnounceSlotNames = kAnnounceSlots;
const std::span<const BitName> kProBoardFlagNames = kProBoardFlags;
const std::span<const BitName> kDeleteFlagNames = kDeleteFlags;

std::string_view NodeStatusName(uint64_t value) {
  static constexpr std::string_view kNames[] = {"All", "Kwn", "Pwd"};
  return Pick(kNames, value);
}

std::string_view FreeAreaName(uint64_t value) {
  static constexpr std::string_view kNames[] = {"If access", "Totally", "No way!"};
  return Pick(kNames, value);
}

// Not interchangeable with FreeAreaName: 1 is "If access" here but "Totally" there.
std::string_view PortalOkFreeAreaName(uint64_t value) {
  // The OK file numbers the same three choices differently.
  static constexpr std::string_view kNames[] = {"No way!", "If access", "Totally"};
  return Pick(kNames, value);
}

std::string_view SortingName(uint64_t value) {
  static constexpr std::string_view kNames[] = {"No Sorting", "Sorting for Name",
                                                "Sorting for Date (+)", "Sorting for Date (-)"};
  return Pick(kNames, value);
}

std::string_view ZepHeaderName(uint64_t value) {
  return value == 10 ? "Default" : Pick(kHeaderSlots, value);
}

// Here 10 has no name, though ZepHeaderName calls it Default; the two fields mark the default with
// different values.
std::string_view HeaderNumberName(uint64_t value) {
  return value == 255 ? "Default" : Pick(kHeaderSlots, value);
}

std::string_view FilesBbsModeName(uint64_t value) {
  static constexpr std::string_view kNames[] = {"FILES.BBS in the area's directory",
                                                "FILESnnn.BBS in altDirectory"};
  return Pick(kNames, value);
}

// Never returns an empty name, so a 2 is shown as "no" and not as a value outside the choices.
std::string_view YesNoName(uint64_t value) {
  return value == 1 ? "yes" : "no";
}

std::string_view CdRomName(uint64_t value) {
  // Compares with the character '1', which is 49; a byte of value 1 gets the empty name.
  if (value == '1') return "yes";
  return value == 0 ? "no" : std::string_view();
}

}  // namespace orv::dump
