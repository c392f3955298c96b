#include "zep/zep_config.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/dos_directory.h"
#include "platform/dos_path.h"
#include "platform/record_file.h"
#include "platform/report_error.h"
#include "platform/text_file.h"
#include "zep/utilities.h"

namespace orv {
namespace {

// Field capacities of ZEP's configuration record; the rest are 255, which no
// line can exceed.
constexpr std::size_t kTextCapacity = 255;
// A longer value is shortened to its capacity rather than refused. The counts are in bytes, which
// in code page 437 are also characters.
constexpr std::size_t kSlotPathCapacity = 79;
constexpr std::size_t kAnnounceEchoCapacity = 40;
constexpr std::size_t kArchiverPathCapacity = 79;
constexpr std::size_t kArchiverParametersCapacity = 80;
constexpr std::size_t kFileDeletedCapacity = 17;
constexpr std::size_t kMailPathCapacity = 67;
constexpr std::size_t kPacketPasswordCapacity = 8;

// Shortens only; a text within the capacity comes back unchanged and is not padded.
std::string Cut(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

// A text of nothing but spaces gives an empty view, so callers need no separate test for it. The
// result points into the caller's text and must not outlive it.
std::string_view LeadingSpacesRemoved(std::string_view text) {
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// Takes out inner spaces too, so "RA 2" becomes "RA2". Tabs and other blanks stay.
std::string SpacesRemoved(std::string_view text) {
  std::string result;
  for (char c : text) {
    if (c != ' ') result += c;
  }
  return result;
}

// The search is case-sensitive, so callers pass a value that UpcaseText has already treated,
// together with a capital letter.
bool Has(std::string_view upperValue, char letter) {
  return upperValue.find(letter) != std::string_view::npos;
}

// "File name" values.
std::string FileNameValue(std::string_view value) {
  // Inner spaces stay, unlike in indexed values. An empty value gives an empty name, which then
  // replaces the default of the setting.
  return Cut(UpcaseText(LeadingSpacesRemoved(value)), kTextCapacity);
}

// "Path" values: a file name without one trailing backslash.
std::string PathValue(std::string_view value) {
  const std::string path = FileNameValue(value);
  return std::string(DosDirectory(path).WithoutBackslash());
}

// The text between the first and the second double quote of the line, or
// nothing when the line has fewer than two.
std::optional<std::string> QuotedText(std::string_view line) {
  std::size_t open = line.find('"');
  if (open == std::string_view::npos) return std::nullopt;
  std::size_t close = line.find('"', open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  // For the line NOFILES "None" the quotes stand at 8 and 13, so 13 - 8 - 1 = 4 characters are
  // taken. Two adjacent quotes give an empty text, which is a value and not the same as nothing;
  // whatever follows the second quote is ignored.
  return std::string(line.substr(open + 1, close - open - 1));
}

// A whole decimal number behind leading spaces. Numbers too large for 32
// bits stay at the largest value, so that they fail every range.
std::optional<uint32_t> DecimalValue(std::string_view text) {
  text = LeadingSpacesRemoved(text);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    // One foreign character spoils the whole number, a trailing space included. ParseZepLine has
    // cut those off before a value gets here.
    if (c < '0' || c > '9') return std::nullopt;
    // The limit is applied after every digit, so the 64-bit product cannot overflow however many
    // digits follow: at most it is ten times the 32-bit maximum plus 9.
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(c - '0'), UINT32_MAX);
  }
  return static_cast<uint32_t>(value);
}

// Both bounds are allowed values. A missing, malformed or out-of-range number gives fallBack,
// which the callers store; a bad line therefore replaces what an earlier good line had set. With
// the bounds 1 to 365 and fallBack 10, "14" gives 14 while "0" and "400" give 10.
uint16_t RangedNumber(std::string_view value, uint16_t low, uint16_t high, uint16_t fallBack) {
  std::optional<uint32_t> number = DecimalValue(value);
  if (!number || *number < low || *number > high) return fallBack;
  return static_cast<uint16_t>(*number);
}

// An address part: a whole decimal number, else 0; the low 16 bits are kept.
uint16_t AddressPart(std::string_view text) {
  text = LeadingSpacesRemoved(text);
  uint16_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    // The cast after each digit keeps the value modulo 65536, so "70000" ends as 4464. This
    // differs from DecimalValue, which stays at its maximum.
    value = static_cast<uint16_t>(value * 10 + (c - '0'));
  }
  return value;
}

// Letter switches of the "N clears, Y sets" kind, where a Y anywhere in the
// value beats an N.
void LetterSwitchYWins(bool& setting, std::string_view value) {
  // Only letters count, not words: "YES" sets, "NO" clears, and "ON" clears as well because it
  // holds an N and no Y. A value with neither letter leaves the setting as it was.
  std::string upper = UpcaseText(value);
  if (Has(upper, 'Y')) {
    setting = true;
  } else if (Has(upper, 'N')) {
    setting = false;
  }
}

// KEEPBACKUP errs on the side of keeping nothing: an N beats a Y.
void LetterSwitchNWins(bool& setting, std::string_view value) {
  std::string upper = UpcaseText(value);
  // Testing N first is the whole difference from LetterSwitchYWins: a value holding both letters
  // clears the setting here and sets it there.
  if (Has(upper, 'N')) {
    setting = false;
  } else if (Has(upper, 'Y')) {
    setting = true;
  }
}

// "Indexed" values: the upper-cased, space-free value's first character picks
// the slot, the rest is the slot's value.
std::optional<std::pair<std::size_t, std::string>> IndexedValue(std::string_view value,
                                                                std::size_t slots) {
  // Spaces go before the selector is read, so " 3 MY ECHO" selects slot 3 with the value "MYECHO".
  // The selector is one character: "12:310/11" means slot 1 with "2:310/11", not slot 12.
  std::string text = SpacesRemoved(UpcaseText(value));
  if (text.empty()) return std::nullopt;
  char selector = text[0];
  std::size_t slot;
  if (selector >= '0' && selector <= '9') {
    slot = static_cast<std::size_t>(selector - '0');
  } else if (selector >= 'A' && selector <= 'F') {
    slot = static_cast<std::size_t>(selector - 'A' + 10);
  } else {
    return std::nullopt;
  }
  // The letters A to F reach slots 10 to 15, which exist for the sixteen announce entries but not
  // for the ten header or statistics slots. This test keeps the callers' array indexes in range.
  if (slot >= slots) return std::nullopt;
  // The rest may be empty. A line with a selector and nothing behind it therefore empties the text
  // of that slot instead of leaving its default.
  return std::make_pair(slot, text.substr(1));
}

// zone:net/node.point. Reading stops at the first missing separator; the
// parts read up to there are stored, the others keep what they held.
void ReadAnnounceAddress(AnnounceEntry& entry, std::string_view text) {
  // "2:310/11.5" is stored as zone 2, net 310, node 11 and point 5. "2:310" stores the zone alone,
  // because the net is only taken once its "/" has been found.
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return;
  entry.zone = AddressPart(text.substr(0, colon));
  text.remove_prefix(colon + 1);
  std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return;
  entry.net = AddressPart(text.substr(0, slash));
  text.remove_prefix(slash + 1);
  std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) {
    // Without a dot the rest is the node, and the point is not reset: a point from an earlier line
    // for the same slot remains.
    entry.node = AddressPart(text);
    return;
  }
  entry.node = AddressPart(text.substr(0, dot));
  entry.point = AddressPart(text.substr(dot + 1));
}

// A name part of an exclude pattern with a "*": it takes exactly `width`
// characters, and every one from the "*" on matches anything.
void FillWildcard(std::string& part, std::size_t width) {
  std::size_t star = part.find('*');
  if (star == std::string::npos) return;
  part.resize(width, '?');
  for (std::size_t i = star; i < width; ++i) part[i] = '?';
}

void AddExcludePattern(ZepConfig& config, std::string_view value) {
  std::string text = SpacesRemoved(UpcaseText(value));
  std::string name;
  std::string extension;
  std::size_t dot = text.find('.');
  if (dot != std::string::npos) {
    name = text.substr(0, dot);
    extension = text.substr(dot + 1);
  } else {
    name = text.substr(0, 8);
    extension = "???";
  }
  FillWildcard(name, 8);
  FillWildcard(extension, 3);
  std::string pattern = Cut(name + "." + extension, kTextCapacity);
  // A pattern always holds its ".", so an empty first slot means none yet.
  if (config.firstExcludePattern.empty()) {
    // The first pattern has a field of its own and later ones go into the vector, so a reader of
    // the patterns must look at both. Duplicates are kept.
    config.firstExcludePattern = std::move(pattern);
  } else {
    config.excludePatterns.push_back(std::move(pattern));
  }
}

// The ZEP directory as ZEP names it in its own settings: upper-cased, without
// the separator that makes it a prefix.
std::string ZepDirectorySetting() {
  const std::string directory = UpcaseText(ZepUnit().zepDirectory);
  return std::string(DosDirectory(directory).WithoutSeparator());
}

// BACKUPDIR and TEMPDIR must name something that is there: a drive ("X:")
// that exists, or anything a directory search finds.
bool CheckedDirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  // A path that ends in a colon is settled here and is not searched for: "D:" asks for the drive,
  // while "AB:" is refused by the length test.
  if (path.back() == ':') return path.size() == 2 && DriveExists(path[0]);
  return FileExists(path, true);
}

void SetBbsSystem(ZepConfig& config, std::string_view value) {
  static constexpr std::pair<std::string_view, BbsSystem> kSystems[] = {
      {"SBBS", kBbsSuperBbs}, {"RA1", kBbsRa1},   {"RA2", kBbsRa2},
      {"CTL", kBbsCtl},       {"NEMT", kBbsNemt}, {"PB", kBbsProBoard},
  };
  std::string name = SpacesRemoved(UpcaseText(value));
  for (const auto& [text, code] : kSystems) {
    // The whole value has to match a name; "RA" or "RA22" matches none and leaves the system as it
    // was.
    if (name == text) config.bbsSystem = code;
  }
}

void SetQuoted(std::string& setting, std::string_view line, std::size_t capacity = kTextCapacity) {
  // The text keeps its case and its spaces. When the line lacks a pair of quotes, the setting
  // keeps its former value.
  if (std::optional<std::string> text = QuotedText(line)) setting = Cut(std::move(*text), capacity);
}

template <ArchiverKind kKind>
void SetArchiverPath(ZepConfig& config, std::string_view value) {
  // Stored even when empty, and without a look at the disk, so a keyword with no value behind it
  // replaces the default program by an empty path.
  config.archivers[kKind].programPath = Cut(PathValue(value), kArchiverPathCapacity);
}

template <ArchiverKind kKind>
void SetArchiverParameters(ZepConfig& config, std::string_view line) {
  std::optional<std::string> text = QuotedText(line);
  if (!text) return;
  // ZEP substitutes only the upper-case placeholders.
  for (std::size_t i = 0; i + 1 < text->size(); ++i) {
    if ((*text)[i] != '%') continue;
    if ((*text)[i + 1] == 'f') (*text)[i + 1] = 'F';
    if ((*text)[i + 1] == 'd') (*text)[i + 1] = 'D';
  }
  config.archivers[kKind].parameters = Cut(std::move(*text), kArchiverParametersCapacity);
}

template <ArchiverKind kKind>
void SetArchiverOutput(ZepConfig& config, std::string_view value) {
  LetterSwitchYWins(config.archivers[kKind].outputOn, value);
}

void SetLeftBracket(ZepConfig& config, std::string_view line) {
  static constexpr std::string_view kLeft = "[({<";
  static constexpr std::string_view kRight = "])}>";
  std::string text = SpacesRemoved(line);
  if (text.empty()) return;
  // The last character of the line that is not a space decides. The two lists are parallel, so the
  // position of the left bracket also picks its partner: "(" at 1 gives ")". A line ending in
  // anything else changes neither bracket, which keeps them a matching pair.
  std::size_t kind = kLeft.find(text.back());
  if (kind == std::string_view::npos) return;
  config.leftBracket = kLeft[kind];
  config.rightBracket = kRight[kind];
}

void SetTempDir(ZepConfig& config, std::string_view value) {
  std::string path = PathValue(value);
  const std::string result = CheckedDirectoryExists(path) ? path : ZepDirectorySetting();
  config.tempDir = DosDirectory(result).WithoutBackslash();
}

// Where a keyword's value begins: right behind the keyword, one character
// later, or the whole line.
enum class ValueFrom { kNext, kSkip, kLine };

using ApplyValue = void (*)(ZepConfig&, std::string_view value);

// One table entry. The name must be in capitals, because ParseZepLine compares it with an
// upper-cased copy of the line, while apply receives text in its original case and does its own
// upper-casing where needed.
struct Keyword {
  std::string_view name;
  ValueFrom from;
  ApplyValue apply;
};

// The order is the order in which ZEP tries its keywords: the first one that
// begins the line takes it.
const Keyword kKeywords[] = {
    {"BBSSYSTEM", ValueFrom::kNext, SetBbsSystem},
    {"NODESCRIPTION", ValueFrom::kLine,
     [](ZepConfig& c, std::string_view v) { SetQuoted(c.noDescription, v); }},
    {"NOFILES", ValueFrom::kLine, [](ZepConfig& c, std::string_view v) { SetQuoted(c.noFiles, v); }},
    {"SECURITY", ValueFrom::kLine,
     [](ZepConfig& c, std::string_view v) { SetQuoted(c.security, v); }},
    {"LEFTBRACKET", ValueFrom::kLine, SetLeftBracket},
    {"LCOUNTER", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       // The upper bound of 5 makes the narrowing to 8 bits lossless. A width of 9 falls back to
       // 2.
       c.counterWidth = static_cast<uint8_t>(RangedNumber(v, 0, 5, 2));
     }},
    {"DATESTR", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { c.dateFormat = SpacesRemoved(UpcaseText(v)); }},
    {"ALLFILES", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.allFiles = FileNameValue(v); }},
    {"ALLHEADER", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.allHeader = FileNameValue(v); }},
    {"NOALLFILES", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.allFilesOn = false; }},
    {"NEWFILES", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.newFiles = FileNameValue(v); }},
    {"NEWHEADER", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.newHeader = FileNameValue(v); }},
    {"NONEWFILES", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.newFilesOn = false; }},
    {"NEWDAYS", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.newDays = RangedNumber(v, 1, 365, 10); }},
    {"NOFREQ", ValueFrom::kLine, [](ZepConfig& c, std::string_view v) { SetQuoted(c.noFreq, v); }},
    {"FREQ", ValueFrom::kLine, [](ZepConfig& c, std::string_view v) { SetQuoted(c.freq, v); }},
    {"SHOWEMPTY", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) {
       std::string upper = UpcaseText(v);
       // The two letters are tested independently, so one line can switch on both. Nothing here
       // clears a flag; that takes SetZepDefaults.
       if (Has(upper, 'A')) c.showEmptyAll = true;
       if (Has(upper, 'N')) c.showEmptyNew = true;
     }},
    {"KEEPBACKUP", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { LetterSwitchNWins(c.keepBackup, v); }},
    {"BACKUPDIR", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) {
       std::string path = PathValue(v);
       // An unusable path is dropped without a message and the earlier backup directory stays.
       if (CheckedDirectoryExists(path)) c.backupDir = std::move(path);
     }},
    {"OVERVIEW", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { LetterSwitchYWins(c.overview, v); }},
    {"OVERFILE", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.overviewFile = FileNameValue(v); }},
    {"NOPRGINFO", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.noProgramInfo = true; }},
    {"EXCLPWAREAS", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view) { c.excludePwAreas = true; }},
    {"ONLYPWAREAS", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.onlyPwAreas = true; }},
    {"HPATH", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       if (auto slot = IndexedValue(v, kHeaderSlots)) {
         c.headerSlots[slot->first].path = Cut(std::move(slot->second), kSlotPathCapacity);
       }
     }},
    {"GENSTATS", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { LetterSwitchYWins(c.genStats, v); }},
    {"STAT", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       if (auto slot = IndexedValue(v, kStatisticsSlots)) {
         c.statSlots[slot->first].fileName = Cut(std::move(slot->second), kSlotPathCapacity);
       }
     }},
    {"STCFG", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       if (auto slot = IndexedValue(v, kStatisticsSlots)) {
         c.statSlots[slot->first].configName = Cut(std::move(slot->second), kSlotPathCapacity);
       }
     }},
    {"AREALIST", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.areaList = FileNameValue(v); }},
    {"SECLIST", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { c.securityList = FileNameValue(v); }},
    {"LISTSTYLE", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       std::string upper = UpcaseText(v);
       // With several of the letters present, F wins over D and D over B; with none of them the
       // style stays as it was.
       if (Has(upper, 'F')) {
         c.listStyle = 0;
       } else if (Has(upper, 'D')) {
         c.listStyle = 2;
       } else if (Has(upper, 'B')) {
         c.listStyle = 1;
       }
     }},
    {"DIRLIST", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       std::string upper = UpcaseText(v);
       if (Has(upper, 'A')) c.dirListFirst = true;
       if (Has(upper, 'S')) c.dirListSecond = true;
     }},
    {"ENABLEMINUS", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.enableMinus = true; }},
    {"LOGFILE", ValueFrom::kNext,
     [](ZepConfig&, std::string_view v) { ZepUnit().logFileName = FileNameValue(v); }},
    // ZEP lists LOG before LOGLEVEL, yet a LOGLEVEL line sets the level and
    // leaves the log switch alone; trying LOGLEVEL first keeps LOG from
    // reading "LEVEL 5" as letters.
    {"LOGLEVEL", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       // No range and no fall-back: only a number that fits changes the level.
       std::optional<uint32_t> level = DecimalValue(v);
       // A rejected level keeps the earlier one: after "LOGLEVEL 70000" a fresh configuration
       // still has 387.
       if (level && *level <= UINT16_MAX) c.logLevel = static_cast<uint16_t>(*level);
     }},
    {"LOG", ValueFrom::kNext,
     [](ZepConfig&, std::string_view v) { LetterSwitchYWins(ZepUnit().logEnabled, v); }},
    {"SEARCHFTYPE", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       std::string upper = UpcaseText(v);
       if (Has(upper, 'A')) {
         c.searchFileType = 2;
       } else if (Has(upper, 'N')) {
         c.searchFileType = 1;
       }
     }},
    {"TEMPDIR", ValueFrom::kNext, SetTempDir},
    {"NODCINSERT", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view) { c.noDescriptionInsert = true; }},
    {"NOKBYTES", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.kilobyteDivisor = 1000; }},
    {"SCANLOGFILES", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.scanLogFiles = true; }},
    {"EXCLUDEFILE", ValueFrom::kNext, AddExcludePattern},
    {"CREATEBEST", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.createBest = true; }},
    {"BESTDOWN", ValueFrom::kSkip,
     [](ZepConfig& c, std::string_view v) { c.bestDownFile = FileNameValue(v); }},
    {"BESTNUM", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       c.bestNumber = static_cast<uint8_t>(RangedNumber(v, 0, 50, 10));
     }},
    {"FILEDELETED", ValueFrom::kLine,
     [](ZepConfig& c, std::string_view v) { SetQuoted(c.fileDeleted, v, kFileDeletedCapacity); }},
    {"COLUMNS80", ValueFrom::kNext, [](ZepConfig& c, std::string_view) { c.columns80 = true; }},
    // The space keeps COLOR from taking a line such as COLORS.
    {"COLOR ", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { LetterSwitchYWins(c.color, v); }},
    {"NETMAILPATH", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { c.netmailPath = Cut(PathValue(v), kMailPathCapacity); }},
    {"IDXDIR", ValueFrom::kNext, [](ZepConfig& c, std::string_view v) { c.indexDir = PathValue(v); }},
    {"PKTPATH", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) { c.packetPath = Cut(PathValue(v), kMailPathCapacity); }},
    {"PKTPASSWORD", ValueFrom::kLine,
     [](ZepConfig& c, std::string_view v) {
       if (std::optional<std::string> text = QuotedText(v)) {
         // The password is the one quoted text that is upper-cased. Of "secretword" the first
         // eight characters remain, as "SECRETWO".
         c.packetPassword = Cut(UpcaseText(*text), kPacketPasswordCapacity);
       }
     }},
    {"LONGDESC", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       std::string text = SpacesRemoved(v);
       // The mark is the first character that is not a space, in its original case; without one
       // the earlier mark stays.
       if (!text.empty()) c.longDescMark = text[0];
     }},
    {"ANNECHO_", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       if (auto slot = IndexedValue(v, kAnnounceSlots)) {
         c.announce[slot->first].announceEcho = Cut(std::move(slot->second), kAnnounceEchoCapacity);
       }
     }},
    {"ANNAKA_", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       if (auto slot = IndexedValue(v, kAnnounceSlots)) {
         // Since IndexedValue has already removed the spaces and the selector, "ANNAKA_A
         // 2:310/11.5" arrives here as slot 10 with "2:310/11.5".
         ReadAnnounceAddress(c.announce[slot->first], slot->second);
       }
     }},
    {"ARJPATH", ValueFrom::kNext, SetArchiverPath<kArchiverArj>},
    {"ARJPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverArj>},
    {"ARJOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverArj>},
    {"ZIPPATH", ValueFrom::kNext, SetArchiverPath<kArchiverZip>},
    {"ZIPPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverZip>},
    {"ZIPOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverZip>},
    {"LHAPATH", ValueFrom::kNext, SetArchiverPath<kArchiverLha>},
    {"LHAPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverLha>},
    {"LHAOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverLha>},
    {"PAKPATH", ValueFrom::kNext, SetArchiverPath<kArchiverPak>},
    {"PAKPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverPak>},
    {"PAKOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverPak>},
    {"ARCPATH", ValueFrom::kNext, SetArchiverPath<kArchiverArc>},
    {"ARCPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverArc>},
    {"ARCOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverArc>},
    {"ZOOPATH", ValueFrom::kNext, SetArchiverPath<kArchiverZoo>},
    {"ZOOPAR", ValueFrom::kLine, SetArchiverParameters<kArchiverZoo>},
    {"ZOOOUT", ValueFrom::kNext, SetArchiverOutput<kArchiverZoo>},
    {"FILLDCSPC", ValueFrom::kNext,
     [](ZepConfig& c, std::string_view v) {
       std::string upper = UpcaseText(v);
       if (Has(upper, 'Y')) {
         c.fillDescriptionSpace = false;
       } else if (Has(upper, 'N')) {
         c.fillDescriptionSpace = true;
       }
     }},
};

// The result is a view into the line, so the apply functions must copy what they keep.
std::string_view ValueOf(const Keyword& keyword, std::string_view line) {
  switch (keyword.from) {
    case ValueFrom::kNext:
      return line.substr(keyword.name.size());
    case ValueFrom::kSkip:
      // The skipped character is not looked at: "NEWDAYS 14" gives "14", but "NEWDAYS14" gives
      // "4". The min matters when the line ends with the keyword, as substr throws for a start
      // beyond the end.
      return line.substr(std::min(keyword.name.size() + 1, line.size()));
    case ValueFrom::kLine:
      break;
  }
  return line;
}

// DOS date in the high half of a date-time: day in bits 0-4, month in 5-8,
// years since 1980 in 9-15.
uint32_t PackedDateTime(int year, int month, int day) {
  // 14 March 1995 gives 15 << 9 | 3 << 5 | 14 = 7790, or 0x1E6E, and 0x1E6E0000 after the shift.
  // With the year on top, plain integer comparison orders dates correctly from 1980 to 2107; later
  // years wrap round in the seven bits.
  uint32_t date = (static_cast<uint32_t>(year - 1980) & 0x7F) << 9 |
                  (static_cast<uint32_t>(month) & 0x0F) << 5 | (static_cast<uint32_t>(day) & 0x1F);
  return date << 16;
}

void ComputeNewFilesDate(ZepConfig& config, const DosDate& today) {
  // Signed int on purpose: the difference may be zero or negative, which the loop below then
  // repairs.
  int day = today.day - config.newDays;
  int month = today.month;
  int year = today.year;
  // Borrows one month per round until the day is valid, up to about a year back for 365 days. For
  // 5 March 2024 and 10 days, the day starts at -5, the month steps back to February, and -5 + 29
  // gives 24 February.
  while (day < 1) {
    // Going back from January lands in December of the year before, and the year has to change
    // before DaysInMonth is asked. From 3 January, 10 days back is -7 + 31 = 24 December.
    if (--month < 1) {
      month = 12;
      --year;
    }
    day += DaysInMonth(month, static_cast<uint16_t>(year));
  }
  config.newFilesDate.year = static_cast<uint16_t>(year);
  config.newFilesDate.month = static_cast<uint16_t>(month);
  config.newFilesDate.day = static_cast<uint16_t>(day);
  config.newFilesDateTime = PackedDateTime(year, month, day);
  config.todayDateTime = PackedDateTime(today.year, today.month, today.day);
}

}  // namespace

// The object is built at the first call and lives until the program ends. References stay valid
// across SetZepDefaults, which assigns new contents to the same object.
ZepConfig& TheZepConfig() {
  static ZepConfig config;
  return config;
}

void SetZepDefaults() {
  ZepConfig& config = TheZepConfig();
  // Also clears found, the exclude patterns and the computed dates, so nothing from an earlier
  // read shows through.
  config = ZepConfig{};
  config.tempDir = ZepDirectorySetting();
  config.indexDir = ZepDirectorySetting();
  ZepUnitState& unit = ZepUnit();
  // The log settings sit outside ZepConfig and the assignment above does not reach them. Without
  // these two lines, LOG and LOGFILE from an earlier read would persist.
  unit.logEnabled = true;
  unit.logFileName = "ZEP.LOG";
}

bool ReadZepConfig() {
  SetZepDefaults();
  ZepConfig& config = TheZepConfig();
  TextReader file;
  // The directory already ends in its separator, so the name is just appended; with an empty
  // directory the name is relative to the current one.
  if (OpenTextChecked(file, ZepUnit().zepDirectory + "zep.cfg")) {
    std::string line;
    while (file.ReadLine(line)) ParseZepLine(line);
    file.Close();
    // Set once the file has been opened and read, whatever its lines held. An empty file counts as
    // found.
    config.found = true;
  } else if (!file.OpenFoundNoFile()) {
    // ZEP is there, only its settings cannot be read: taking it for not
    // installed would leave ZEP without its areas and name them otherwise.
    StopUnreadable("ZEP.CFG", file.OpenFailure());
  }
  // Runs without a settings file too, so the dates are filled from the default of 10 days even
  // when the function returns false.
  ComputeNewFilesDate(config, ZepUnit().today);
  return config.found;
}

void ParseZepLine(std::string_view line) {
  std::size_t end = line.find_last_not_of(' ');
  if (end == std::string_view::npos) return;
  // Trailing spaces would make DecimalValue refuse a number. Cutting them also means that a bare
  // "COLOR" no longer matches its keyword, which ends in a space.
  line = line.substr(0, end + 1);
  if (line[0] == ' ' || line[0] == ';') return;
  // The copy serves the keyword comparison alone. The value is taken from the original line,
  // because quoted texts and archiver switches must keep their case.
  const std::string upper = UpcaseText(line);
  for (const Keyword& keyword : kKeywords) {
    if (upper.starts_with(keyword.name)) {
      keyword.apply(TheZepConfig(), ValueOf(keyword, line));
      // The first match ends the search even if its function rejected the value, so a bad value is
      // not offered to a later keyword.
      return;
    }
  }
}

void ReleaseExcludePatterns() {
  ZepConfig& config = TheZepConfig();
  // Emptying this field matters for later use too: AddExcludePattern takes an empty first pattern
  // as the sign that none has been stored yet.
  config.firstExcludePattern.clear();
  config.excludePatterns.clear();
  config.excludePatterns.shrink_to_fit();
}

}  // namespace orv
