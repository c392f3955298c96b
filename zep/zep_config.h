// ZEP.CFG, the keyword file of the ZEP file-list generator.
//
// ORV only reads it. Of all its settings ORV uses four: the BBS system (which
// area list the ZEP conversion reads), LOG and LOGFILE (whether and where the
// area-list readers log; both live in the ZEP unit's state) and the names of
// the sixteen announce echoes. The rest of ZEP's vocabulary is understood
// and kept so that every line of a real ZEP.CFG lands where ZEP would put it.
//
// A line holds a keyword in column 1, any case, and mostly a value behind
// it. Lines starting with a space or ";" are comments; unknown keywords and
// values that fail their rule are passed over silently.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_services.h"
// ZEP's configuration comes in two files that the start-up reads together.
#include "zep/slist_config.h"

namespace orv {

// The value of BBSSYSTEM: which BBS program's area list the ZEP conversion
// reads. Code 1 is not used.
enum BbsSystem : uint8_t {
  kBbsSuperBbs = 0,  // "SBBS"
  kBbsRa1 = 2,       // "RA1"
  kBbsRa2 = 3,       // "RA2": no list is read for it
  kBbsCtl = 4,       // "CTL": ZEPEARCH.CTL
  kBbsNemt = 5,      // "NEMT": NEMT's echo file
  kBbsProBoard = 6,  // "PB"
};

// The archivers in the order of ZEP's keywords.
enum ArchiverKind : uint8_t {
  kArchiverArj,
  kArchiverZip,
  kArchiverLha,
  kArchiverPak,
  kArchiverArc,
  kArchiverZoo,
  kArchiverCount,
};

struct HeaderSlot {
  std::string path = "-";  // up to 79
};

struct StatisticsSlot {
  std::string fileName = "-";    // up to 79
  std::string configName = "-";  // up to 79
};

struct AnnounceEntry {
  std::string announceEcho;  // up to 40, upper-cased
  uint16_t zone = 0;
  uint16_t net = 0;
  uint16_t node = 0;
  uint16_t point = 0;
};

struct ArchiverEntry {
  std::string programPath;  // up to 79
  std::string parameters;   // up to 80; %F the archive, %D the directory
  bool outputOn = false;
};

inline constexpr std::size_t kHeaderSlots = 10;
inline constexpr std::size_t kStatisticsSlots = 10;
inline constexpr std::size_t kAnnounceSlots = 16;

// Every setting of ZEP.CFG with ZEP's default. Texts are code page 437.
// The two defaults that depend on the ZEP directory (tempDir, indexDir) are
// filled by SetZepDefaults.
struct ZepConfig {
  uint8_t bbsSystem = kBbsSuperBbs;                        // BBSSYSTEM
  std::string noDescription = "No description available";  // NODESCRIPTION
  std::string noFiles = "No files here!";                  // NOFILES
  std::string security = "AccessLevel: ";                  // SECURITY
  char leftBracket = '[';                                  // LEFTBRACKET
  char rightBracket = ']';
  uint8_t counterWidth = 2;                                  // LCOUNTER, 0..5
  std::string dateFormat = "DD.MM.YY";                       // DATESTR
  std::string allFiles = "ALLFILES.LST";                     // ALLFILES
  std::string allHeader;                                     // ALLHEADER
  bool allFilesOn = true;                                    // NOALLFILES clears
  std::string newFiles = "NEWFILES.LST";                     // NEWFILES
  std::string newHeader;                                     // NEWHEADER
  bool newFilesOn = true;                                    // NONEWFILES clears
  uint16_t newDays = 10;                                     // NEWDAYS, 1..365
  std::string noFreq = "(Freq only with password)";          // NOFREQ
  std::string freq = "(Matrix FileRequest possible)";        // FREQ
  bool showEmptyAll = false;                                 // SHOWEMPTY A
  bool showEmptyNew = false;                                 // SHOWEMPTY N
  bool keepBackup = true;                                    // KEEPBACKUP
  std::string backupDir;                                     // BACKUPDIR
  bool overview = false;                                     // OVERVIEW
  std::string overviewFile = "OVERVIEW.LST";                 // OVERFILE
  bool noProgramInfo = false;                                // NOPRGINFO
  bool excludePwAreas = false;                               // EXCLPWAREAS
  bool onlyPwAreas = false;                                  // ONLYPWAREAS
  std::array<HeaderSlot, kHeaderSlots> headerSlots{};        // HPATH
  bool genStats = false;                                     // GENSTATS
  std::array<StatisticsSlot, kStatisticsSlots> statSlots{};  // STAT, STCFG
  std::string areaList = "AREALIST.LST";                     // AREALIST
  std::string securityList = "SECLIST.LST";                  // SECLIST
  uint8_t listStyle = 0;                                     // LISTSTYLE: F 0, B 1, D 2
  bool dirListFirst = false;                                 // DIRLIST A
  bool dirListSecond = false;                                // DIRLIST S
  bool enableMinus = false;                                  // ENABLEMINUS
  // LOGFILE and LOG are kept in ZepUnit(): the log belongs to the unit.
  uint16_t logLevel = 387;                               // LOGLEVEL
  uint8_t searchFileType = 0;                            // SEARCHFTYPE: N 1, A 2
  std::string tempDir;                                   // TEMPDIR
  bool noDescriptionInsert = false;                      // NODCINSERT
  uint32_t kilobyteDivisor = 1024;                       // NOKBYTES makes it 1000
  bool scanLogFiles = false;                             // SCANLOGFILES
  std::string firstExcludePattern;                       // EXCLUDEFILE, the first one
  std::vector<std::string> excludePatterns;              // EXCLUDEFILE, every further one
  bool createBest = false;                               // CREATEBEST
  std::string bestDownFile = "TOPTEN.LST";               // BESTDOWN
  uint8_t bestNumber = 10;                               // BESTNUM, 0..50
  std::string fileDeleted = "(Lost in space)";           // FILEDELETED, up to 17
  bool columns80 = false;                                // COLUMNS80
  bool color = true;                                     // "COLOR "
  std::string netmailPath;                               // NETMAILPATH, up to 67
  std::string indexDir;                                  // IDXDIR
  std::string packetPath;                                // PKTPATH, up to 67
  std::string packetPassword;                            // PKTPASSWORD, up to 8
  char longDescMark = '>';                               // LONGDESC
  std::array<AnnounceEntry, kAnnounceSlots> announce{};  // ANNECHO_, ANNAKA_
  std::array<ArchiverEntry, kArchiverCount> archivers{{
      {"ARJ.EXE", "e -uy %F %D", false},
      {"PKUNZIP.EXE", "-o %F %D", false},
      {"LHA.EXE", "e %F -m1-n2-l0-s0-c+ %D", true},
      {"PAK.EXE", "e /wa %F %D", false},
      {"PKUNPAK.EXE", "/r %F %D", false},
      {"ZOO.EXE", "e:OS %F %D", false},
  }};
  bool fillDescriptionSpace = true;  // FILLDCSPC

  // Today minus NEWDAYS, and both dates packed as DOS date-times (the date
  // in the high 16 bits, the time half 0), the form ZEP compares file dates
  // in.
  DosDate newFilesDate;
  uint32_t newFilesDateTime = 0;
  uint32_t todayDateTime = 0;

  bool found = false;  // ZEP.CFG was found and read
};

ZepConfig& TheZepConfig();

// Every default, including LOG enabled and the log file name "ZEP.LOG" in
// the ZEP unit; TEMPDIR and IDXDIR become the ZEP directory.
void SetZepDefaults();

// Defaults, then ZEP directory + "zep.cfg" if it is there, then the
// new-files date from the ZEP unit's today. Returns `found`. A ZEP.CFG that
// is there but cannot be opened stops the run (StopUnreadable).
bool ReadZepConfig();

// Applies one line of ZEP.CFG (without its line end).
void ParseZepLine(std::string_view line);

// Empties the exclude patterns, the first one included.
void ReleaseExcludePatterns();

}  // namespace orv
