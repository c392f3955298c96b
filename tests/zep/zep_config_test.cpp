/*
 * Checks how ZEP's configuration lines become settings, first line by line through ParseZepLine,
 * then through ReadZepConfig on a zep.cfg in a temporary directory. Results land in two shared
 * places: the object behind TheZepConfig, and the ZEP unit, which holds the log switch, the log
 * file name, today's date and the ZEP directory. The base fixture prepares both before a test and
 * resets them after it. Small reader functions turn settings into text, so one parameterised test
 * can serve fields of many types. Further fixtures add drives mapped to host directories and fixed
 * dates.
 */
#include "zep/zep_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "platform/cp437.h"
#include "zep/utilities.h"

namespace orv {
namespace {

// Every test gets its own ZEP directory and leaves the ZEP unit and the
// configuration as it found them.
class ZepConfigTest : public ::testing::Test {
 protected:
  // The order matters: the unit is saved before it is changed, and the directory is set before the
  // defaults, because the temp and index directories are derived from it.
  void SetUp() override {
    savedUnit_ = ZepUnit();
    ZepUnit().zepDirectory = dir_.prefix();
    SetZepDefaults();
  }
  // Runs after a failed assertion too, so one test's settings cannot leak into the next.
  void TearDown() override {
    TheZepConfig() = ZepConfig{};
    ZepUnit() = savedUnit_;
  }

  // Applies the lines in order on top of the current settings and does not reset anything, so an
  // early line can set a value that a later line must keep, replace or drop.
  void Parse(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) ParseZepLine(line);
  }
  // Replaces the file's content, so a test can write twice and read twice. The file lies in the
  // directory that SetUp gave to the unit.
  void WriteZepCfg(const std::string& text) { test::WriteText(dir_ / "zep.cfg", text); }

  // The ZEP directory as ZEP's settings hold it.
  std::string ZepDirectoryUpper() const { return UpcaseText(dir_.path()); }

  // As a member it exists before SetUp asks for its prefix and is still there while TearDown runs.
  test::TempDir dir_;
  ZepUnitState savedUnit_;
};

// --- The keyword table: lines in, one setting out ---------------------------

using Setting = std::function<std::string(const ZepConfig&)>;

// The Show overloads are chosen by the type of the field, which lets Field work for texts,
// switches, characters and numbers without naming the type.
std::string Show(const std::string& text) {
  return text;
}
std::string Show(bool on) {
  return on ? "on" : "off";
}
// char and unsigned char are distinct types: a char shows as the character itself, an unsigned
// char as its decimal number through the overload below.
std::string Show(char c) {
  return std::string(1, c);
}
std::string Show(unsigned char n) {
  return std::to_string(n);
}
std::string Show(unsigned short n) {
  return std::to_string(n);
}
std::string Show(unsigned int n) {
  return std::to_string(n);
}

// T is deduced from the member pointer. The lambda keeps just that pointer and reads the field
// when it is called, so a table row can be built long before its line is parsed.
template <typename T>
Setting Field(T ZepConfig::*member) {
  return [member](const ZepConfig& c) { return Show(c.*member); };
}

// The point is written even when it is zero, so an address given as 2:240/5 shows as 2:240/5.0.
std::string ShowAddress(const AnnounceEntry& e) {
  return std::to_string(e.zone) + ":" + std::to_string(e.net) + "/" + std::to_string(e.node) + "." +
         std::to_string(e.point);
}

// Shows both sides because the line names the left bracket alone and the right one has to follow:
// "LEFTBRACKET <" gives "<>". An unknown character leaves the pair as it was.
const Setting kBrackets = [](const ZepConfig& c) { return Show(c.leftBracket) + c.rightBracket; };
// Shown as a pair so that a row proves both what its letters switch on and what they leave off.
const Setting kShowEmpty = [](const ZepConfig& c) {
  return "all " + Show(c.showEmptyAll) + ", new " + Show(c.showEmptyNew);
};
const Setting kDirList = [](const ZepConfig& c) {
  return Show(c.dirListFirst) + "," + Show(c.dirListSecond);
};
// The config argument stays unused, as this switch is kept in the ZEP unit.
const Setting kLogEnabled = [](const ZepConfig&) { return Show(ZepUnit().logEnabled); };
const Setting kLogFileName = [](const ZepConfig&) { return ZepUnit().logFileName; };
// Joins the level with the log switch, because LOGLEVEL must not touch the switch: after "LOG N"
// and "LOGLEVEL 5" the result is "5, log off".
const Setting kLogLevelAndLog = [](const ZepConfig& c) {
  return Show(c.logLevel) + ", log " + Show(ZepUnit().logEnabled);
};
// Joins the paths of all slots, so a write to the wrong slot fails the row as well. "HPATH 3"
// fills the fourth text, and "HPATH A" fills none because this index is a decimal digit.
const Setting kHeaderSlots = [](const ZepConfig& c) {
  std::string all;
  for (const HeaderSlot& slot : c.headerSlots) all += slot.path + "|";
  return all;
};
// STAT and STCFG fill two halves of the same slot, each without disturbing the other: "STCFG 0"
// alone leaves the file name at "-".
const Setting kStatSlot9 = [](const ZepConfig& c) {
  return c.statSlots[9].fileName + "," + c.statSlots[9].configName;
};
const Setting kStatSlot0 = [](const ZepConfig& c) {
  return c.statSlots[0].fileName + "," + c.statSlots[0].configName;
};
// The slot is copied into the lambda, since the parameter is gone by the time the row runs. The
// keyword's last character is a hex digit in either case, so ANNECHO_A is slot 10 and annecho_f is
// slot 15.
Setting AnnounceEcho(std::size_t slot) {
  return [slot](const ZepConfig& c) { return c.announce[slot].announceEcho; };
}
// A part of the address is taken only when its separator is there. After 1:2/3.4 the text "5:6"
// changes the zone and gives 5:2/3.4, while "240/5" has no colon and changes nothing.
Setting AnnounceAddress(std::size_t slot) {
  return [slot](const ZepConfig& c) { return ShowAddress(c.announce[slot]); };
}
// Reads every slot, because a bad digit such as G must leave all sixteen empty and not land in
// some other slot.
const Setting kAllAnnounceEchoes = [](const ZepConfig& c) {
  std::string all;
  for (const AnnounceEntry& e : c.announce) all += e.announceEcho + "|";
  return all;
};

// One row: the lines are parsed in order on fresh defaults, then setting reads one result as text,
// and that text must equal expected.
struct KeywordCase {
  const char* name;
  // Two lines usually mean that the first moves the setting off its default, so that keeping the
  // value and falling back to the default give different results.
  std::vector<std::string> lines;
  Setting setting;
  std::string expected;
};

// Must stand above the table, as must the readers: objects in one source file are initialised in
// the order of their definitions, and the rows copy these while the table is being built.
const std::string k79(79, 'X');

// Bad values follow two rules. LCOUNTER, NEWDAYS and BESTNUM fall back to their defaults, so
// "LCOUNTER 4" followed by "LCOUNTER 6" gives 2. LOGLEVEL, BBSSYSTEM and LISTSTYLE keep what they
// had. When a line holds both letters, the winner depends on the keyword: NY turns COLOR and
// OVERVIEW on but KEEPBACKUP off. FILLDCSPC works the other way round, Y clearing its field and N
// setting it. Address parts keep their low 16 bits, so zone 65537 becomes 1.
const KeywordCase kKeywordCases[] = {
    // BBSSYSTEM
    {"BbsSystemLowerCase", {"bbssystem pb"}, Field(&ZepConfig::bbsSystem), "6"},
    {"BbsSystemSpacesRemoved", {"BBSSYSTEM RA 2"}, Field(&ZepConfig::bbsSystem), "3"},
    {"BbsSystemRa1", {"BBSSYSTEM RA1"}, Field(&ZepConfig::bbsSystem), "2"},
    {"BbsSystemCtl", {"BBSSYSTEM  ctl"}, Field(&ZepConfig::bbsSystem), "4"},
    {"BbsSystemBackToSbbs", {"BBSSYSTEM PB", "BBSSYSTEM SBBS"}, Field(&ZepConfig::bbsSystem), "0"},
    {"BbsSystemUnknownKeeps",
     {"BBSSYSTEM NEMT", "BBSSYSTEM XYZ"},
     Field(&ZepConfig::bbsSystem),
     "5"},
    // Comments and lines nobody knows.
    {"SemicolonComment", {";BBSSYSTEM PB"}, Field(&ZepConfig::bbsSystem), "0"},
    {"LeadingSpaceComment", {" BBSSYSTEM PB"}, Field(&ZepConfig::bbsSystem), "0"},
    {"CommentedLog", {";LOG N"}, kLogEnabled, "on"},
    {"UnknownKeyword", {"BBS PB", "XYZ \"text\""}, Field(&ZepConfig::bbsSystem), "0"},
    {"OnlySpaces", {"     "}, Field(&ZepConfig::bbsSystem), "0"},
    // Quoted texts.
    {"NoDescription", {"NODESCRIPTION \"Nix da\""}, Field(&ZepConfig::noDescription), "Nix da"},
    {"NoDescriptionOneQuote",
     {"NODESCRIPTION \"Nix da"},
     Field(&ZepConfig::noDescription),
     "No description available"},
    {"NoDescriptionFirstTwoQuotes",
     {"nodescription \"a\" b \"c\""},
     Field(&ZepConfig::noDescription),
     "a"},
    {"NoDescriptionEmptyQuotes", {"NODESCRIPTION \"\""}, Field(&ZepConfig::noDescription), ""},
    {"NoFiles", {"NOFILES \"Leer\""}, Field(&ZepConfig::noFiles), "Leer"},
    {"Security", {"SECURITY\"Level: \""}, Field(&ZepConfig::security), "Level: "},
    {"NoFreq", {"NOFREQ \"pw only\""}, Field(&ZepConfig::noFreq), "pw only"},
    {"NoFreqLeavesFreq",
     {"NOFREQ \"pw only\""},
     Field(&ZepConfig::freq),
     "(Matrix FileRequest possible)"},
    {"Freq", {"FREQ \"request me\""}, Field(&ZepConfig::freq), "request me"},
    {"FileDeletedCut",
     {"FILEDELETED \"(Gone to a better place)\""},
     Field(&ZepConfig::fileDeleted),
     "(Gone to a better"},
    {"PacketPassword",
     {"PKTPASSWORD \"secret123\""},
     Field(&ZepConfig::packetPassword),
     "SECRET12"},
    // LEFTBRACKET
    {"LeftBracketParen", {"LEFTBRACKET ( "}, kBrackets, "()"},
    {"LeftBracketAngle", {"leftbracket  <"}, kBrackets, "<>"},
    {"LeftBracketCurly", {"LEFTBRACKET {"}, kBrackets, "{}"},
    {"LeftBracketOther", {"LEFTBRACKET (", "LEFTBRACKET x"}, kBrackets, "()"},
    // Numbers.
    {"CounterWidth", {"LCOUNTER 5"}, Field(&ZepConfig::counterWidth), "5"},
    {"CounterWidthZero", {"LCOUNTER 0"}, Field(&ZepConfig::counterWidth), "0"},
    {"CounterWidthAboveRange", {"LCOUNTER 4", "LCOUNTER 6"}, Field(&ZepConfig::counterWidth), "2"},
    {"CounterWidthNotNumber", {"LCOUNTER 4", "LCOUNTER x"}, Field(&ZepConfig::counterWidth), "2"},
    {"NewDays", {"NEWDAYS 365   "}, Field(&ZepConfig::newDays), "365"},
    {"NewDaysZero", {"NEWDAYS 20", "NEWDAYS 0"}, Field(&ZepConfig::newDays), "10"},
    {"NewDays400", {"NEWDAYS 20", "NEWDAYS 400"}, Field(&ZepConfig::newDays), "10"},
    {"NewDaysNotNumber", {"NEWDAYS 20", "NEWDAYS abc"}, Field(&ZepConfig::newDays), "10"},
    {"NewDaysHuge", {"NEWDAYS 20", "NEWDAYS 4294967306"}, Field(&ZepConfig::newDays), "10"},
    {"BestNumber", {"BESTNUM 50"}, Field(&ZepConfig::bestNumber), "50"},
    {"BestNumberAboveRange", {"BESTNUM 20", "BESTNUM 51"}, Field(&ZepConfig::bestNumber), "10"},
    {"LogLevel", {"LOG N", "LOGLEVEL 5"}, kLogLevelAndLog, "5, log off"},
    {"LogLevelKeepsLogOn", {"LOGLEVEL 5"}, kLogLevelAndLog, "5, log on"},
    {"LogLevelNotNumberKeeps", {"LOGLEVEL 5", "LOGLEVEL none"}, kLogLevelAndLog, "5, log on"},
    {"LogLevelTooLargeKeeps", {"LOGLEVEL 65536"}, kLogLevelAndLog, "387, log on"},
    // Texts without quotes.
    {"DateFormat", {"DATESTR mm / dd / yyyy"}, Field(&ZepConfig::dateFormat), "MM/DD/YYYY"},
    {"LongDescMark", {"LONGDESC  + x"}, Field(&ZepConfig::longDescMark), "+"},
    {"LongDescMarkEmptyKeeps", {"LONGDESC"}, Field(&ZepConfig::longDescMark), ">"},
    // File names: "skip" drops the character behind the keyword, whatever it is.
    {"AllFiles",
     {"ALLFILES  c:\\lists\\all.lst"},
     Field(&ZepConfig::allFiles),
     "C:\\LISTS\\ALL.LST"},
    {"AllFilesSkipsOneCharacter", {"ALLFILESxall.lst"}, Field(&ZepConfig::allFiles), "ALL.LST"},
    {"AllHeader", {"ALLHEADER all.hdr"}, Field(&ZepConfig::allHeader), "ALL.HDR"},
    {"NewFiles", {"NEWFILES new.lst"}, Field(&ZepConfig::newFiles), "NEW.LST"},
    {"NewHeader", {"NEWHEADER new.hdr"}, Field(&ZepConfig::newHeader), "NEW.HDR"},
    {"OverviewFile", {"OVERFILE ov.lst"}, Field(&ZepConfig::overviewFile), "OV.LST"},
    {"AreaList", {"AREALIST areas.lst"}, Field(&ZepConfig::areaList), "AREAS.LST"},
    {"SecurityListNext", {"SECLISTsec.lst"}, Field(&ZepConfig::securityList), "SEC.LST"},
    {"BestDownFile", {"BESTDOWN top.lst"}, Field(&ZepConfig::bestDownFile), "TOP.LST"},
    {"LogFile", {"LOGFILE   c:\\logs\\zep.log"}, kLogFileName, "C:\\LOGS\\ZEP.LOG"},
    // Paths lose one trailing backslash.
    {"NetmailPath", {"NETMAILPATH c:\\mail\\"}, Field(&ZepConfig::netmailPath), "C:\\MAIL"},
    {"NetmailPathOnlyOneBackslash",
     {"NETMAILPATH c:\\mail\\\\"},
     Field(&ZepConfig::netmailPath),
     "C:\\MAIL\\"},
    {"NetmailPathCut",
     {"NETMAILPATH " + std::string(70, 'm')},
     Field(&ZepConfig::netmailPath),
     std::string(67, 'M')},
    {"PacketPath", {"PKTPATH d:\\pkt\\"}, Field(&ZepConfig::packetPath), "D:\\PKT"},
    {"IndexDir", {"IDXDIR d:\\idx\\"}, Field(&ZepConfig::indexDir), "D:\\IDX"},
    // Switches: the keyword alone, anything behind it ignored.
    {"NoAllFiles", {"NOALLFILES whatever"}, Field(&ZepConfig::allFilesOn), "off"},
    {"NoNewFiles", {"NONEWFILES"}, Field(&ZepConfig::newFilesOn), "off"},
    {"NoProgramInfo", {"NOPRGINFO"}, Field(&ZepConfig::noProgramInfo), "on"},
    {"ExcludePwAreas", {"EXCLPWAREAS"}, Field(&ZepConfig::excludePwAreas), "on"},
    {"OnlyPwAreas", {"ONLYPWAREAS"}, Field(&ZepConfig::onlyPwAreas), "on"},
    {"EnableMinus", {"ENABLEMINUS"}, Field(&ZepConfig::enableMinus), "on"},
    {"NoDescriptionInsert", {"NODCINSERT"}, Field(&ZepConfig::noDescriptionInsert), "on"},
    {"NoKBytes", {"NOKBYTES"}, Field(&ZepConfig::kilobyteDivisor), "1000"},
    {"ScanLogFiles", {"SCANLOGFILES"}, Field(&ZepConfig::scanLogFiles), "on"},
    {"CreateBest", {"CREATEBEST"}, Field(&ZepConfig::createBest), "on"},
    {"Columns80", {"COLUMNS80"}, Field(&ZepConfig::columns80), "on"},
    // Letters.
    {"ShowEmptyBoth", {"SHOWEMPTY an"}, kShowEmpty, "all on, new on"},
    {"ShowEmptyNew", {"SHOWEMPTY N"}, kShowEmpty, "all off, new on"},
    {"KeepBackupNWins", {"KEEPBACKUP NY"}, Field(&ZepConfig::keepBackup), "off"},
    {"KeepBackupY", {"KEEPBACKUP N", "KEEPBACKUP yes"}, Field(&ZepConfig::keepBackup), "on"},
    {"KeepBackupOtherKeeps",
     {"KEEPBACKUP N", "KEEPBACKUP X"},
     Field(&ZepConfig::keepBackup),
     "off"},
    {"OverviewYWins", {"OVERVIEW NY"}, Field(&ZepConfig::overview), "on"},
    {"OverviewN", {"OVERVIEW Y", "OVERVIEW n"}, Field(&ZepConfig::overview), "off"},
    {"GenStats", {"GENSTATS yes"}, Field(&ZepConfig::genStats), "on"},
    {"ListStyleDWinsOverB", {"LISTSTYLE BD"}, Field(&ZepConfig::listStyle), "2"},
    {"ListStyleFWins", {"LISTSTYLE dbf"}, Field(&ZepConfig::listStyle), "0"},
    {"ListStyleB", {"LISTSTYLE B"}, Field(&ZepConfig::listStyle), "1"},
    {"ListStyleOtherKeeps", {"LISTSTYLE D", "LISTSTYLE X"}, Field(&ZepConfig::listStyle), "2"},
    {"DirListBoth", {"DIRLIST sa"}, kDirList, "on,on"},
    {"DirListSecond", {"DIRLIST S"}, kDirList, "off,on"},
    {"LogYes", {"LOG YES"}, kLogEnabled, "on"},
    {"LogNoYes", {"LOG NO YES"}, kLogEnabled, "on"},
    {"LogNo", {"LOG NO"}, kLogEnabled, "off"},
    {"SearchFileTypeAWins", {"SEARCHFTYPE NA"}, Field(&ZepConfig::searchFileType), "2"},
    {"SearchFileTypeN", {"SEARCHFTYPE n"}, Field(&ZepConfig::searchFileType), "1"},
    {"ColorOff", {"COLOR N"}, Field(&ZepConfig::color), "off"},
    {"ColorYWins", {"COLOR N", "color ny"}, Field(&ZepConfig::color), "on"},
    {"ColorNeedsItsSpace", {"COLORN"}, Field(&ZepConfig::color), "on"},
    {"FillYClears", {"FILLDCSPC NY"}, Field(&ZepConfig::fillDescriptionSpace), "off"},
    {"FillNSets", {"FILLDCSPC Y", "FILLDCSPC N"}, Field(&ZepConfig::fillDescriptionSpace), "on"},
    // Indexed slots.
    {"HeaderSlot",
     {"HPATH 3 c:\\hdr\\three.hdr"},
     kHeaderSlots,
     "-|-|-|C:\\HDR\\THREE.HDR|-|-|-|-|-|-|"},
    {"HeaderSlotCut",
     {"HPATH 0" + std::string(90, 'x')},
     kHeaderSlots,
     k79 + "|-|-|-|-|-|-|-|-|-|"},
    {"HeaderSlotHexIsNoDigit", {"HPATH A x.hdr"}, kHeaderSlots, "-|-|-|-|-|-|-|-|-|-|"},
    {"StatisticsSlot", {"STAT 9 stat.lst", "STCFG 9 st.cfg"}, kStatSlot9, "STAT.LST,ST.CFG"},
    {"StatisticsConfigOnly", {"STCFG 0 st.cfg"}, kStatSlot0, "-,ST.CFG"},
    {"AnnounceEcho", {"ANNECHO_A FILE ANN"}, AnnounceEcho(10), "FILEANN"},
    {"AnnounceEchoLowerHex", {"annecho_f last_one"}, AnnounceEcho(15), "LAST_ONE"},
    {"AnnounceEchoCut",
     {"ANNECHO_0 " + std::string(45, 'e')},
     AnnounceEcho(0),
     std::string(40, 'E')},
    {"AnnounceEchoBadSlot", {"ANNECHO_G X"}, kAllAnnounceEchoes, "||||||||||||||||"},
    {"AnnounceAddress", {"ANNAKA_3 2:240/5.1"}, AnnounceAddress(3), "2:240/5.1"},
    {"AnnounceAddressNoPoint", {"ANNAKA_3 2:240/5"}, AnnounceAddress(3), "2:240/5.0"},
    {"AnnounceAddressSpaced", {"ANNAKA_B 2 : 2401 / 55 . 7"}, AnnounceAddress(11), "2:2401/55.7"},
    {"AnnounceAddressPartialKeepsRest",
     {"ANNAKA_1 1:2/3.4", "ANNAKA_1 5:6"},
     AnnounceAddress(1),
     "5:2/3.4"},
    {"AnnounceAddressNoZoneChangesNothing",
     {"ANNAKA_1 1:2/3.4", "ANNAKA_1 240/5"},
     AnnounceAddress(1),
     "1:2/3.4"},
    {"AnnounceAddressBadPartIsZero", {"ANNAKA_2 2:x/5"}, AnnounceAddress(2), "2:0/5.0"},
    {"AnnounceAddressLowBits", {"ANNAKA_2 65537:1/1"}, AnnounceAddress(2), "1:1/1.0"},
};

// GoogleTest finds this overload through the type's namespace and prints the row's name in a
// failure, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const KeywordCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds the parameter without a second testing::Test base, which ZepConfigTest
// already brings in. TestWithParam would make that base ambiguous.
class KeywordTableTest : public ZepConfigTest, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(KeywordTableTest, LinesGiveSetting) {
  // SetUp has just set the defaults, so the row's lines are the only other input.
  Parse(GetParam().lines);
  EXPECT_EQ(GetParam().setting(TheZepConfig()), GetParam().expected);
}

// The row names become parts of the test names, so they have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordTableTest, ::testing::ValuesIn(kKeywordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Value rules that need more than one setting -----------------------------

TEST_F(ZepConfigTest, ArchiverKeywordsFillTheirOwnEntry) {
  // The position here is also the index into archivers, so the order must match the kArchiver
  // constants.
  const char* kNames[] = {"ARJ", "ZIP", "LHA", "PAK", "ARC", "ZOO"};
  // An untouched object serves as the reference for the entries that the lines must leave alone.
  const ZepConfig kFresh;
  for (std::size_t kind = 0; kind < kArchiverCount; ++kind) {
    SCOPED_TRACE(kNames[kind]);
    // Without this reset the entry filled in the previous round would fail the comparison with the
    // fresh one.
    SetZepDefaults();
    const std::string name = kNames[kind];
    // One backslash is dropped from the end of the path. In the parameters each %f and %d is
    // raised to upper case, the f behind a double percent sign included, while %x stays as it is.
    // LHA gets "n" because its output is on by default, so its line has to change something.
    Parse({name + "PATH c:\\bin\\" + name + ".exe\\", name + "PAR \"x %f %d %%f %x\"",
           name + "OUT " + (kind == kArchiverLha ? "n" : "y")});
    const ZepConfig& c = TheZepConfig();
    for (std::size_t other = 0; other < kArchiverCount; ++other) {
      const ArchiverEntry& entry = c.archivers[other];
      const ArchiverEntry& fresh = kFresh.archivers[other];
      // The entry under test must hold the new values and the other entries must still match the
      // defaults, which catches a keyword wired to the wrong archiver.
      if (other == kind) {
        EXPECT_EQ(entry.programPath, "C:\\BIN\\" + name + ".EXE");
        EXPECT_EQ(entry.parameters, "x %F %D %%F %x");
        EXPECT_EQ(entry.outputOn, kind != kArchiverLha);
      } else {
        EXPECT_EQ(entry.programPath, fresh.programPath);
        EXPECT_EQ(entry.parameters, fresh.parameters);
        EXPECT_EQ(entry.outputOn, fresh.outputOn);
      }
    }
  }
}

TEST_F(ZepConfigTest, ArchiverTextsAreCut) {
  // The two limits differ: 85 characters are cut to 79 in the path but to 80 in the parameters.
  // The last line lacks its closing quote and must leave the earlier parameters in place.
  Parse({"ZIPPATH " + std::string(85, 'p'), "ZIPPAR \"" + std::string(85, 'q') + "\"",
         "ZIPPAR \"only one quote"});
  EXPECT_EQ(TheZepConfig().archivers[kArchiverZip].programPath, std::string(79, 'P'));
  EXPECT_EQ(TheZepConfig().archivers[kArchiverZip].parameters, std::string(80, 'q'));
}

TEST_F(ZepConfigTest, ArchiverDefaults) {
  // No line is parsed here, as SetUp has already set the defaults.
  const auto& a = TheZepConfig().archivers;
  EXPECT_EQ(a[kArchiverArj].parameters, "e -uy %F %D");
  EXPECT_EQ(a[kArchiverZip].programPath, "PKUNZIP.EXE");
  EXPECT_EQ(a[kArchiverLha].parameters, "e %F -m1-n2-l0-s0-c+ %D");
  EXPECT_TRUE(a[kArchiverLha].outputOn);
  EXPECT_EQ(a[kArchiverArc].programPath, "PKUNPAK.EXE");
  EXPECT_EQ(a[kArchiverZoo].parameters, "e:OS %F %D");
}

TEST_F(ZepConfigTest, ExcludePatternsFillFirstSlotThenList) {
  Parse({"EXCLUDEFILE *.BAK", "excludefile readme", "EXCLUDEFILE AB*.T*",
         "EXCLUDEFILE longfilename", "EXCLUDEFILE a b.c d", "EXCLUDEFILE ABCDEFGHIJ*.X*YZW"});
  // A reference, so the checks after the release see the emptied settings and not a copy.
  const ZepConfig& c = TheZepConfig();
  // The first pattern has a field of its own, and the later ones go to the list in the order of
  // their lines.
  EXPECT_EQ(c.firstExcludePattern, "????????.BAK");
  EXPECT_EQ(c.excludePatterns, (std::vector<std::string>{"README.???", "AB??????.T??",
                                                         "LONGFILE.???", "AB.CD", "ABCDEFGH.X??"}));
  ReleaseExcludePatterns();
  EXPECT_TRUE(c.firstExcludePattern.empty());
  EXPECT_TRUE(c.excludePatterns.empty());
}

// LOG enabled and the log file name live in the ZEP unit; the defaults must
// reset them there, or a second read would inherit the first one's log.
TEST_F(ZepConfigTest, DefaultsResetTheUnitsLogSettings) {
  // Each line moves something off its default. It takes two patterns to fill both the first slot
  // and the list.
  Parse({"LOG N", "LOGFILE x.log", "BBSSYSTEM PB", "EXCLUDEFILE *.BAK", "EXCLUDEFILE *.TMP"});
  SetZepDefaults();
  EXPECT_TRUE(ZepUnit().logEnabled);
  EXPECT_EQ(ZepUnit().logFileName, "ZEP.LOG");
  EXPECT_EQ(TheZepConfig().bbsSystem, kBbsSuperBbs);
  EXPECT_TRUE(TheZepConfig().firstExcludePattern.empty());
  EXPECT_TRUE(TheZepConfig().excludePatterns.empty());
  EXPECT_EQ(TheZepConfig().tempDir, ZepDirectoryUpper());
  EXPECT_EQ(TheZepConfig().indexDir, ZepDirectoryUpper());
}

// --- Checked directories -------------------------------------------------------

class CheckedDirectoryTest : public ZepConfigTest {
 protected:
  // The base SetUp has to run as well, since it saves the unit and sets the directory that TEMPDIR
  // falls back to. The directories are made in lower case while the lines ask for them in either
  // case.
  void SetUp() override {
    ZepConfigTest::SetUp();
    test::MakeDirs(drive_ / "backup");
    test::MakeDirs(drive_ / "tmp");
  }

  // Must be declared before driveQ_, whose initialiser reads its path; members are initialised in
  // the order of declaration.
  test::TempDir drive_;
  test::ScopedEnv driveQ_{"ORV_DRIVE_Q", drive_.path().c_str()};
  // Left unset, drive R: has no host directory behind it, so even a bare "R:" must be refused.
  test::ScopedEnv driveR_{"ORV_DRIVE_R", nullptr};
};

// A bare drive passes with or without its backslash and is stored as "Q:". A missing directory, an
// unmapped drive, a two-letter drive and an empty value are refused.
TEST_F(CheckedDirectoryTest, BackupDirTakesOnlyWhatExists) {
  struct Case {
    const char* line;
    const char* expected;
  } const kCases[] = {
      {"BACKUPDIR q:\\backup\\", "Q:\\BACKUP"},
      {"BACKUPDIR Q:\\MISSING", ""},
      {"BACKUPDIR q:", "Q:"},
      {"BACKUPDIR Q:\\", "Q:"},
      {"BACKUPDIR R:", ""},
      {"BACKUPDIR R:\\BACKUP", ""},
      {"BACKUPDIR QQ:", ""},
      {"BACKUPDIR", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    // Starts each row from an empty value, so an empty result means that the path was refused and
    // is not left over from the row before.
    SetZepDefaults();
    ParseZepLine(c.line);
    EXPECT_EQ(TheZepConfig().backupDir, c.expected);
  }
  // A failing check keeps the earlier value.
  Parse({"BACKUPDIR Q:\\BACKUP", "BACKUPDIR Q:\\MISSING"});
  EXPECT_EQ(TheZepConfig().backupDir, "Q:\\BACKUP");
}

// Here a refused path does not keep the earlier value as BACKUPDIR does, but sets the ZEP
// directory.
TEST_F(CheckedDirectoryTest, TempDirFallsBackToZepDirectory) {
  struct Case {
    const char* line;
    std::string expected;
  } const kCases[] = {
      {"TEMPDIR q:\\tmp", "Q:\\TMP"},
      {"TEMPDIR q:\\tmp\\\\", "Q:\\TMP"},  // the path and the result each lose one
      {"TEMPDIR Q:\\", "Q:"},
      {"TEMPDIR Q:\\NOWHERE", ZepDirectoryUpper()},
      {"TEMPDIR R:", ZepDirectoryUpper()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    SetZepDefaults();
    // The first line stores a valid directory, so a row that wrongly kept the old value would show
    // Q:\BACKUP and not the ZEP directory.
    Parse({"TEMPDIR Q:\\BACKUP", c.line});
    EXPECT_EQ(TheZepConfig().tempDir, c.expected);
  }
}

// --- Reading the file ----------------------------------------------------------

TEST_F(ZepConfigTest, MissingFileGivesDefaultsAndNotFound) {
  // Stale log settings are planted first, to show that the defaults are set even when there is no
  // file to read.
  ZepUnit().logEnabled = false;
  ZepUnit().logFileName = "OLD.LOG";
  // A missing file is reported twice, by the return value and by the found field, and the settings
  // are still usable afterwards.
  EXPECT_FALSE(ReadZepConfig());
  const ZepConfig& c = TheZepConfig();
  EXPECT_FALSE(c.found);
  EXPECT_TRUE(ZepUnit().logEnabled);
  EXPECT_EQ(ZepUnit().logFileName, "ZEP.LOG");
  EXPECT_EQ(c.bbsSystem, kBbsSuperBbs);
  EXPECT_EQ(c.noDescription, "No description available");
  EXPECT_EQ(c.tempDir, ZepDirectoryUpper());
  EXPECT_EQ(c.indexDir, ZepDirectoryUpper());
  // An unused header or statistics slot holds "-", whereas an unused announce echo is an empty
  // text.
  for (const HeaderSlot& slot : c.headerSlots) EXPECT_EQ(slot.path, "-");
  for (const StatisticsSlot& slot : c.statSlots) {
    EXPECT_EQ(slot.fileName, "-");
    EXPECT_EQ(slot.configName, "-");
  }
  for (const AnnounceEntry& e : c.announce) {
    EXPECT_EQ(e.announceEcho, "");
    EXPECT_EQ(ShowAddress(e), "0:0/0.0");
  }
}

TEST_F(ZepConfigTest, ReadsEveryLineOfTheFile) {
  // Mixes both kinds of line end and leaves the last line without one, which must still be parsed.
  // The LOG line starts with blanks and so counts as a comment. The blanks behind the closing
  // quote do not become part of the text.
  WriteZepCfg(
      "; ZEP configuration\r\n"
      "BBSSYSTEM PB\r\n"
      "  LOG N\r\n"
      "LOGFILE zeplog.txt\n"
      "ANNECHO_0 files\r\n"
      "ANNECHO_F  last\r\n"
      "ANNAKA_0 2:2437/3\r\n"
      "LOGLEVEL 12\r\n"
      "NODESCRIPTION \"-- none --\"   \r\n"
      "COLOR N");  // the last line has no line end
  EXPECT_TRUE(ReadZepConfig());
  const ZepConfig& c = TheZepConfig();
  EXPECT_TRUE(c.found);
  EXPECT_EQ(c.bbsSystem, kBbsProBoard);
  EXPECT_TRUE(ZepUnit().logEnabled);  // the LOG line is a comment
  EXPECT_EQ(ZepUnit().logFileName, "ZEPLOG.TXT");
  EXPECT_EQ(c.announce[0].announceEcho, "FILES");
  EXPECT_EQ(c.announce[15].announceEcho, "LAST");
  EXPECT_EQ(ShowAddress(c.announce[0]), "2:2437/3.0");
  EXPECT_EQ(c.logLevel, 12);
  EXPECT_EQ(c.noDescription, "-- none --");
  EXPECT_FALSE(c.color);
}

TEST_F(ZepConfigTest, SecondReadStartsFromDefaults) {
  WriteZepCfg("BBSSYSTEM CTL\r\nLOG N\r\nEXCLUDEFILE *.BAK\r\n");
  ASSERT_TRUE(ReadZepConfig());
  // This file names neither the system nor the log, so the values checked for them below can come
  // from the defaults alone.
  WriteZepCfg("EXCLUDEFILE *.TMP\r\n");
  ASSERT_TRUE(ReadZepConfig());
  EXPECT_EQ(TheZepConfig().bbsSystem, kBbsSuperBbs);
  EXPECT_TRUE(ZepUnit().logEnabled);
  // The new pattern must land in the first slot. Had the old one survived, this pattern would have
  // gone to the list.
  EXPECT_EQ(TheZepConfig().firstExcludePattern, "????????.TMP");
  EXPECT_TRUE(TheZepConfig().excludePatterns.empty());
}

// --- The new-files date ----------------------------------------------------------

struct DateCase {
  const char* name;
  // Stands in for the clock, which makes the results independent of the day on which the test
  // runs.
  DosDate today;
  // A whole configuration line, so the fallback for a bad number is covered on the same path as a
  // good one.
  const char* newDaysLine;
  DosDate expected;
  // The DOS date in the high word with a zero time in the low word: (year - 1980) * 512 + month *
  // 32 + day. For 5 June 1994 that is 7168 + 192 + 5 = 7365, or 0x1CC5.
  uint32_t expectedPacked;
  uint32_t todayPacked;
};

// Going back past the first of a month borrows the length of the month before: 3 March less 10
// days is -7, plus 28 gives 21 February 1995, plus 29 gives 22 February 1996. "NEWDAYS 0" counts
// as ten days. 365 days back from 1 March 2000 cross 29 February and so end on 2 March 1999.
const DateCase kDateCases[] = {
    {"SameMonth", {1994, 6, 15}, "NEWDAYS 10", {1994, 6, 5}, 0x1CC50000, 0x1CCF0000},
    {"IntoFebruary", {1995, 3, 3}, "NEWDAYS 10", {1995, 2, 21}, 0x1E550000, 0x1E630000},
    {"IntoLeapFebruary", {1996, 3, 3}, "NEWDAYS 10", {1996, 2, 22}, 0x20560000, 0x20630000},
    {"IntoLastYear", {1995, 1, 5}, "NEWDAYS 10", {1994, 12, 26}, 0x1D9A0000, 0x1E250000},
    {"FallBackTen", {1994, 1, 10}, "NEWDAYS 0", {1993, 12, 31}, 0x1B9F0000, 0x1C2A0000},
    {"WholeYearOver2000LeapDay", {2000, 3, 1}, "NEWDAYS 365", {1999, 3, 2}, 0x26620000, 0x28610000},
    {"Century2100NotLeap", {2100, 3, 1}, "NEWDAYS 1", {2100, 2, 28}, 0xF05C0000, 0xF0610000},
};

// Prints the name in place of the raw bytes, as for the keyword rows.
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.name;
}

class NewFilesDateTest : public ZepConfigTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(NewFilesDateTest, CountsBackOverMonthsAndYears) {
  const DateCase& d = GetParam();
  // Has to be set before the read, because ReadZepConfig works out both dates from the unit's
  // today.
  ZepUnit().today = d.today;
  WriteZepCfg(std::string(d.newDaysLine) + "\r\n");
  ASSERT_TRUE(ReadZepConfig());
  const ZepConfig& c = TheZepConfig();
  EXPECT_EQ(c.newFilesDate.year, d.expected.year);
  EXPECT_EQ(c.newFilesDate.month, d.expected.month);
  EXPECT_EQ(c.newFilesDate.day, d.expected.day);
  // The packed values are checked beside the separate fields, since a right date could still be
  // packed wrongly.
  EXPECT_EQ(c.newFilesDateTime, d.expectedPacked);
  EXPECT_EQ(c.todayDateTime, d.todayPacked);
}

INSTANTIATE_TEST_SUITE_P(Dates, NewFilesDateTest, ::testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZepConfigTest, NewFilesDateWithoutFileUsesTenDays) {
  // The date is worked out even when no file is found: the default of ten days leads from 3 March
  // to 21 February 1995.
  ZepUnit().today = {1995, 3, 3};
  EXPECT_FALSE(ReadZepConfig());
  EXPECT_EQ(TheZepConfig().newFilesDate.day, 21);
  EXPECT_EQ(TheZepConfig().newFilesDate.month, 2);
  EXPECT_EQ(TheZepConfig().newFilesDateTime, 0x1E550000u);
}

}  // namespace
}  // namespace orv
