/*
 * Writes small list files for five BBS systems into temporary directories, lets the readers load
 * them and checks the global area list that results. A reader finds its files through an
 * environment variable or, for the CTL list, in the working directory, and adds a node per area; a
 * record of the same name in zeparea.cfg lends the node its values. A missing list throws
 * ProgramStop, unless a callback given to the reader says that this run rebuilds it. List, ZEP
 * settings and log buffer are global, so the fixture resets them around each test.
 */
#include "zep/area_list_readers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bbs/ctl_line.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "fixtures/captured_stdout.h"
#include "fixtures/nemt_files.h"
#include "fixtures/temp_dir.h"
#include "nemt/echo_record.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "zep/bbs_area_list.h"
#include "zep/log.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

using test::Bytes;

// The time in log lines varies: its digits become '#'.
std::string MaskDigits(std::string text) {
  for (char& c : text) {
    if (c >= '0' && c <= '9') c = '#';
  }
  return text;
}

using test::CapturedStdout;

// The CTL reader reads from the working directory.
class ScopedWorkingDirectory {
 public:
  // The working directory belongs to the whole process, so the old one is noted before the change.
  // A failure throws, which keeps a test from reading in the wrong place.
  explicit ScopedWorkingDirectory(const std::string& path) {
    char old[PATH_MAX];
    if (!getcwd(old, sizeof old)) throw std::runtime_error("getcwd failed");
    old_ = old;
    if (chdir(path.c_str()) != 0) throw std::runtime_error("chdir failed");
  }
  // A destructor must not throw, least of all while a ProgramStop is unwinding through it, so a
  // failure is only printed.
  ~ScopedWorkingDirectory() {
    if (chdir(old_.c_str()) != 0) std::perror("chdir back");
  }

 private:
  std::string old_;
};

void Append(Bytes& out, const Bytes& more) {
  out.insert(out.end(), more.begin(), more.end());
}

// tornTail adds that many filler bytes after the last whole record, like a file that was cut off
// in the middle of a record. Readers are expected to make no area of them.
Bytes Joined(const std::vector<Bytes>& records, std::size_t tornTail = 0) {
  Bytes out;
  for (const Bytes& r : records) Append(out, r);
  out.insert(out.end(), tornTail, 0x41);
  return out;
}

// A zepearch.bbs record; two reserved bytes are set so that a reader that
// rebuilds the record instead of keeping it shows.
Bytes SbbsRecord(const std::string& name, uint16_t security) {
  SuperBbsAreaRecord r;
  r.name.assign(name);
  r.path.assign("C:\\FILES\\" + name);
  r.security = security;
  r.flags = {1, 2, 3, 4};
  r.optionsOff = 0x21;
  r.listPath.assign("C:\\FILES\\" + name + "\\files.bbs");
  Bytes bytes(SuperBbsAreaRecord::kSize);
  r.encode(bytes.data());
  bytes[150] = 0x5A;
  bytes[252] = 0xA5;
  return bytes;
}

// A files.ra record: the name, then RA's own bytes.
Bytes RaRecord(const std::string& name) {
  Bytes bytes(126);
  // The filler runs from 0x80 to 0xFD, so it holds neither zeros nor plain text, and bytes taken
  // in beyond the name's count would show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x80 + i);
  WriteCountedText(bytes.data(), 125, name);
  return bytes;
}

// The directory sits at offset 1056 as a count byte and up to 60 characters, so a temporary path
// passed in has to fit into 60. A smaller size cuts the finished file short.
Bytes ConfigRa(const std::string& directory, std::size_t size = 3186) {
  Bytes bytes(3186, 0x20);
  WriteCountedText(bytes.data() + 1056, 60, directory);
  bytes.resize(size);
  return bytes;
}

Bytes PbRecord(const std::string& name, const std::string& listPath, const std::string& path,
               uint16_t level, uint8_t notInTopFiles) {
  ProBoardAreaRecord r;
  r.name = name;
  r.listPath = listPath;
  r.path = path;
  r.level = level;
  r.flags = 0xFFFFFFFF;
  r.maxFiles = 77;
  r.notInTopFiles = notInTopFiles;
  Bytes bytes(ProBoardAreaRecord::kSize);
  r.encode(bytes.data());
  return bytes;
}

Bytes ZepRecord(const std::string& name, uint16_t carried) {
  ZepAreaRecord r = DefaultZepAreaRecord(name);
  r.sortMode = 3;
  // This word is the tests' marker: a node that found its record in zeparea.cfg carries the number
  // given here, while a node with default values has 0.
  r.carriedWord1 = carried;
  Bytes bytes(ZepAreaRecord::kSize);
  r.encode(bytes.data());
  return bytes;
}

std::vector<std::string> ZepNames() {
  std::vector<std::string> names;
  for (const BbsAreaNode& node : TheBbsAreaList().nodes)
    names.emplace_back(TheBbsAreaList().ZepName(node));
  return names;
}

// Owns a copy of the name, so the value does not depend on the list, which the next read replaces.
struct KeptOfZep {
  std::string areaName;
  uint16_t carriedWord1;
};
KeptOfZep Zep(const BbsAreaNode& node) {
  return {std::string(TheBbsAreaList().ZepName(node)), TheBbsAreaList().CarriedWords(node).word1};
}

std::vector<std::string> BbsNames() {
  std::vector<std::string> names;
  for (const BbsAreaNode& node : TheBbsAreaList().nodes) names.emplace_back(node.AreaName());
  return names;
}

// A reader ends the run by throwing ProgramStop, and the status in it is returned here. -1 means
// that the reader came back normally; other exceptions pass through and fail the test.
int StopStatus(const std::function<void()>& read) {
  try {
    read();
  } catch (const ProgramStop& stop) {
    return stop.status();
  }
  return -1;
}

// Each BBS program in a directory of its own, named by its variable; ZEP's
// files and the log in another.
class ReadersTest : public testing::Test {
 protected:
  // The settings and the log buffer are copied before the body changes them, and the destructor
  // puts the copies back, so tests do not see each other's state.
  ReadersTest() : savedUnit_(ZepUnit()), savedLog_(TheLogBuffer()) {
    for (const char* dir : {"sbbs", "ra", "nemt", "pb", "zep", "work"}) test::MakeDirs(tmp_ / dir);
    // File names are appended to this text directly, so it needs its closing separator.
    ZepUnit().zepDirectory = tmp_.prefix() + "zep/";
    ZepUnit().sharingInstalled = false;
    ZepUnit().logEnabled = true;
    ZepUnit().logFileName = "ZEP.LOG";
    TheLogBuffer() = LogBuffer{};
    ClearBbsAreaList();
  }
  ~ReadersTest() override {
    ClearBbsAreaList();
    ZepUnit() = savedUnit_;
    TheLogBuffer() = savedLog_;
  }

  const std::vector<BbsAreaNode>& Nodes() const { return TheBbsAreaList().nodes; }
  std::string LogFile() const { return tmp_ / "zep/ZEP.LOG"; }

  // Declared before the variables because their values are built from it; it is also destroyed
  // after them, so they never name a deleted directory.
  test::TempDir tmp_;
  // The variables hold no trailing separator: EnvDirectory adds a backslash.
  test::ScopedEnv sbbs_{"SBBS", (tmp_ / "sbbs").c_str()};
  test::ScopedEnv ra_{"RA", (tmp_ / "ra").c_str()};
  test::ScopedEnv nemt_{"NEMT", (tmp_ / "nemt").c_str()};
  test::ScopedEnv proboard_{"PROBOARD", (tmp_ / "pb").c_str()};

 private:
  ZepUnitState savedUnit_;
  LogBuffer savedLog_;
};

TEST_F(ReadersTest, SuperBbsNamesEachRecordsAreaAndMerges) {
  // Only the presence of this file matters here: without it the reader prints a warning, and the
  // test expects no output.
  test::WriteFile(tmp_ / "sbbs/sconfig.bbs", Bytes(10));
  const Bytes first = SbbsRecord("Utilities", 10), second = SbbsRecord("Games", 20);
  test::WriteFile(tmp_ / "sbbs/zepearch.bbs", Joined({first, second}, 100));
  // Only Games has a record. Utilities therefore gets default values with the word 0, and Games
  // keeps 42, which shows that records are matched by name and not by position.
  test::WriteFile(tmp_ / "zep/zeparea.cfg", ZepRecord("Games", 42));

  CapturedStdout out;
  ReadSuperBbsAreas();
  EXPECT_EQ(out.Text(), "");

  ASSERT_EQ(Nodes().size(), 2u) << "the torn last record is passed over";
  EXPECT_EQ(Nodes()[0].kind, kKindSuperBbs);
  EXPECT_EQ(BbsNames(), (std::vector<std::string>{"Utilities", "Games"}));
  EXPECT_EQ(ZepNames(), (std::vector<std::string>{"Utilities", "Games"}));
  EXPECT_EQ(Zep(Nodes()[0]).carriedWord1, 0);
  EXPECT_EQ(Zep(Nodes()[1]).carriedWord1, 42);
  EXPECT_EQ(TheBbsAreaList().FindByZepName("Games"), &Nodes()[1]);
}

TEST_F(ReadersTest, NameLengthBeyondItsFieldIsCut) {
  test::WriteFile(tmp_ / "sbbs/sconfig.bbs", Bytes(10));
  Bytes sbbs = SbbsRecord(std::string(60, 'S'), 0);
  // The count byte claims 200 characters in a field of 60. The reader must stop at 60, or the name
  // would run on into the bytes that follow it.
  sbbs[0] = 200;
  test::WriteFile(tmp_ / "sbbs/zepearch.bbs", sbbs);
  ReadSuperBbsAreas();
  ASSERT_EQ(Nodes().size(), 1u);
  EXPECT_EQ(Nodes()[0].AreaName(), std::string(60, 'S'));

  Bytes ra = RaRecord("");
  // 255 is the largest count a byte can hold, and the field has 125. The name here is filler, so
  // only its length is compared.
  ra[0] = 255;
  test::WriteFile(tmp_ / "ra/config.ra", ConfigRa(tmp_.prefix() + "ra"));
  test::WriteFile(tmp_ / "ra/files.ra", ra);
  ReadRaAreas();
  ASSERT_EQ(Nodes().size(), 1u);
  EXPECT_EQ(Nodes()[0].AreaName().size(), 125u);
}

TEST_F(ReadersTest, MissingSconfigWarnsAndGoesOn) {
  test::WriteFile(tmp_ / "sbbs/zepearch.bbs", SbbsRecord("Utilities", 10));
  // The warning goes to the console in both rounds, but into the log buffer only while logging is
  // on. The buffer is emptied each round so that the first line belongs to that round.
  for (bool logEnabled : {true, false}) {
    SCOPED_TRACE(logEnabled);
    ZepUnit().logEnabled = logEnabled;
    TheLogBuffer() = LogBuffer{};
    CapturedStdout out;
    ReadSuperBbsAreas();
    // The bell stands in a literal of its own because E is a hex digit: written together, the
    // escape would be read as \x07E.
    EXPECT_EQ(out.Text(),
              "\x07"
              "ERROR: SCONFIG.BBS not found!\n");
    EXPECT_EQ(MaskDigits(TheLogBuffer().firstLine),
              logEnabled ? "? ##:##:##  ERROR: SCONFIG.BBS not found!" : "");
    EXPECT_EQ(ZepNames(), (std::vector<std::string>{"Utilities"}));
    EXPECT_TRUE(test::ListDir(tmp_ / "zep").empty()) << "a warning is not flushed";
  }
}

TEST_F(ReadersTest, RaFindsFilesRaThroughConfigRa) {
  test::MakeDirs(tmp_ / "c/RA/FILES");
  test::ScopedEnv drive("ORV_DRIVE_C", (tmp_ / "c").c_str());
  // The second area has an empty name and must still become a node, so that the nodes stay in step
  // with the records.
  const Bytes first = RaRecord("Uploads"), second = RaRecord("");
  test::WriteFile(tmp_ / "c/RA/FILES/FILES.RA", Joined({first, second}, 50));

  struct Case {
    const char* name;
    Bytes config;
  };
  // The three files lead to the same FILES.RA. In the first, the blank has to be dropped from the
  // directory to reach FILES; the last file ends right after the text, at 1056 plus one count byte
  // plus the 11 characters of C:\RA\FILES.
  const Case cases[] = {
      {"space inside the directory", ConfigRa("C:\\RA\\FILE S")},
      {"backslash already there", ConfigRa("C:\\RA\\FILES\\")},
      {"config.ra cut after the directory", ConfigRa("C:\\RA\\FILES", 1056 + 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFile(tmp_ / "ra/config.ra", c.config);
    ReadRaAreas();
    ASSERT_EQ(Nodes().size(), 2u);
    EXPECT_EQ(Nodes()[1].kind, kKindRa);
    EXPECT_EQ(BbsNames(), (std::vector<std::string>{"Uploads", ""}));
    EXPECT_EQ(ZepNames(), (std::vector<std::string>{"Uploads", ""}));
  }
}

TEST_F(ReadersTest, CtlNamesAnAreaPerLine) {
  // The lines mix both kinds of line end. An empty line gives no area, but one of blanks gives an
  // area with an empty name; a path alone serves as the name, and underscores in a name become
  // blanks.
  test::WriteText(tmp_ / "work/ZEPEARCH.CTL",
                  "C:\\FILES\\UTIL 10 Utility_Files\r\n"
                  "\r\n"
                  "C:\\DL\n"
                  "   \r\n");
  ScopedWorkingDirectory cwd(tmp_ / "work");
  ReadCtlAreas();

  ASSERT_EQ(Nodes().size(), 3u) << "the empty line is passed over";
  EXPECT_EQ(Nodes()[0].kind, kKindCtl);
  EXPECT_EQ(BbsNames(), (std::vector<std::string>{"Utility Files", "C:\\DL", ""}));
  EXPECT_EQ(ZepNames(), (std::vector<std::string>{"Utility Files", "C:\\DL", ""}));
}

TEST(ParseCtlLine, SplitsPathSecurityAndName) {
  struct Case {
    const char* name;
    std::string line;
    std::string path;
    uint16_t security;
    std::string areaName;
    std::string listPath;
  };
  // 93 characters, longer than the fields it goes into: the path keeps 79 and the list path 67, so
  // nothing of \files.bbs is left at the end.
  const std::string longPath = "C:\\" + std::string(90, 'P');
  // What follows the second field decides its meaning. My_Area ends its line and is the name,
  // while NAME with blanks after it is taken as the security level, which reads as 0 and leaves
  // the name empty. A path loses its closing backslash before \files.bbs is added.
  const Case cases[] = {
      {"three fields", "C:\\FILES\\UTIL 10 Utility_Files", "C:\\FILES\\UTIL", 10, "Utility Files",
       "C:\\FILES\\UTIL\\files.bbs"},
      {"path and name", "C:\\FILES\\UTIL\\ My_Area", "C:\\FILES\\UTIL", 0, "My Area",
       "C:\\FILES\\UTIL\\files.bbs"},
      {"path alone names the area", "C:\\DL", "C:\\DL", 0, "C:\\DL", "C:\\DL\\files.bbs"},
      {"path alone keeps its backslash in the name", "C:\\DL\\", "C:\\DL", 0, "C:\\DL\\",
       "C:\\DL\\files.bbs"},
      {"spaces only", "    ", "", 0, "", "\\files.bbs"},
      {"leading and repeated spaces", "   C:\\X   7   Name", "C:\\X", 7, "Name",
       "C:\\X\\files.bbs"},
      {"security not a number", "C:\\X abc NAME", "C:\\X", 0, "NAME", "C:\\X\\files.bbs"},
      {"two fields and trailing blanks", "C:\\X NAME   ", "C:\\X", 0, "", "C:\\X\\files.bbs"},
      {"name ends at its next space", "C:\\X 5 First Second", "C:\\X", 5, "First",
       "C:\\X\\files.bbs"},
      {"texts cut to their fields", longPath + " 1 " + std::string(70, 'n'), longPath.substr(0, 79),
       1, std::string(60, 'n'), longPath.substr(0, 67)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CtlArea area = ParseCtlLine(c.line);
    EXPECT_EQ(area.path, c.path);
    EXPECT_EQ(area.security, c.security);
    EXPECT_EQ(area.name, c.areaName);
    EXPECT_EQ(area.listPath, c.listPath);
  }
}

TEST_F(ReadersTest, NemtNamesEachEchoByItsTag) {
  test::WriteFile(tmp_ / "nemt/NEECHO.CFF", test::NemtEchoesBytes({}));
  ReadNemtAreas();
  EXPECT_TRUE(Nodes().empty()) << "the head alone holds no echo";

  Bytes file = test::NemtEchoesBytes({{"PC_UTIL", "C:\\FILES\\PCUTIL\\", "PC utilities", 3, 515},
                                      {"GAMES", "C:\\FILES\\GAMES\\", "Games", 0, 7}});
  // 300 filler bytes after the two echoes stand for a torn third one, which must not become a
  // node.
  file.resize(file.size() + 300, 0x41);
  test::WriteFile(tmp_ / "nemt/NEECHO.CFF", file);
  ReadNemtAreas();
  ASSERT_EQ(Nodes().size(), 2u);
  const BbsAreaNode& node = Nodes()[0];
  EXPECT_EQ(node.kind, kKindNemt);
  // The tag names the area, not the description PC utilities, and it keeps its underscore, unlike
  // a name from the CTL list.
  EXPECT_EQ(BbsNames(), (std::vector<std::string>{"PC_UTIL", "GAMES"}));
  EXPECT_EQ(ZepNames(), (std::vector<std::string>{"PC_UTIL", "GAMES"}));
}

TEST_F(ReadersTest, ProBoardNamesEndAtTheirNul) {
  // Fills the 80-character name field to the last byte, which leaves no room for a closing NUL.
  const std::string longName(80, 'N');
  test::WriteFile(tmp_ / "pb/filecfg.pro",
                  Joined({PbRecord("Uploads", "C:\\PB\\UP.LST", "C:\\UP\\", 50, 1),
                          PbRecord(longName, std::string(80, 'L'), "", 0, 0)},
                         200));
  // The record for the long name carries 10, but ZEP's name field keeps 60 characters while the
  // area's name has 80. The two differ, so the 10 must not turn up in the node.
  test::WriteFile(tmp_ / "zep/zeparea.cfg",
                  Joined({ZepRecord("Uploads", 9), ZepRecord(longName, 10)}));
  ReadProBoardAreas();

  ASSERT_EQ(Nodes().size(), 2u);
  const BbsAreaNode& up = Nodes()[0];
  EXPECT_EQ(up.kind, kKindProBoard);
  EXPECT_EQ(up.AreaName(), "Uploads");
  EXPECT_EQ(Zep(up).carriedWord1, 9);

  // Without a NUL all 80 characters count, so no record matches it.
  const BbsAreaNode& full = Nodes()[1];
  EXPECT_EQ(full.AreaName(), longName);
  EXPECT_EQ(Zep(full).areaName, std::string(60, 'N'));
  EXPECT_EQ(Zep(full).carriedWord1, 0);
}

TEST_F(ReadersTest, MissingListStopsTheRun) {
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> read;
    std::string file;
  };
  // The order matters, because files stay from one case to the next: config.ra has to be missing
  // first, is then written empty, and last written whole so that the search gets as far as
  // FILES.RA.
  const Case cases[] = {
      {"zepearch.bbs", [&] { test::WriteFile(tmp_ / "sbbs/sconfig.bbs", Bytes(1)); },
       [] { ReadSuperBbsAreas(); }, "ZEPEARCH.BBS"},
      {"config.ra", [] {}, ReadRaAreas, "CONFIG.RA"},
      {"empty config.ra", [&] { test::WriteFile(tmp_ / "ra/config.ra", {}); }, ReadRaAreas,
       "CONFIG.RA"},
      {"files.ra", [&] { test::WriteFile(tmp_ / "ra/config.ra", ConfigRa(tmp_ / "ra")); },
       ReadRaAreas, "FILES.RA"},
      {"zepearch.ctl", [] {},
       [&] {
         // The object lives inside the lambda, so the old directory is back as soon as ProgramStop
         // leaves it.
         ScopedWorkingDirectory cwd(tmp_ / "work");
         ReadCtlAreas();
       },
       "ZEPEARCH.CTL"},
      {"neecho.cff", [] {}, ReadNemtAreas, "NEECHO.CFF"},
      {"filecfg.pro", [] {}, [] { ReadProBoardAreas(); }, "FILECFG.PRO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The buffer and the log file of the case before are dropped, so the comparison below sees the
    // lines of this case alone.
    TheLogBuffer() = LogBuffer{};
    std::remove(LogFile().c_str());
    c.setUp();
    CapturedStdout out;
    EXPECT_EQ(StopStatus(c.read), kErrorStopStatus);
    EXPECT_EQ(out.Text(),
              "\x07"
              "ERROR: " +
                  c.file + " not found!\n");
    // Unlike a warning, a stop writes the buffered lines to the log file: the error marked with an
    // exclamation mark, then the closing line marked with a plus sign.
    EXPECT_EQ(MaskDigits(test::ReadText(LogFile())),
              "\r\n! ##:##:##  ERROR: " + c.file +
                  " not found!\r\n"
                  "+ ##:##:##  Fatal Error occured, Program down...\r\n");
  }
}

// With logging off a stop still prints its message and throws the same status, but leaves no file
// behind.
TEST_F(ReadersTest, StopWithoutLogWritesOnlyTheConsoleLine) {
  ZepUnit().logEnabled = false;
  CapturedStdout out;
  EXPECT_EQ(StopStatus(ReadNemtAreas), kErrorStopStatus);
  EXPECT_EQ(out.Text(),
            "\x07"
            "ERROR: NEECHO.CFF not found!\n");
  EXPECT_TRUE(test::ListDir(tmp_ / "zep").empty());
}

TEST_F(ReadersTest, ListThatThisRunRebuildsMayBeMissing) {
  struct Case {
    const char* name;
    std::function<void(const RebuiltByThisRun&)> read;
    std::string hostPath;  // the list the reader asks about
    std::string presentAt;
    Bytes content;  // one area named "Area"
  };
  test::WriteFile(tmp_ / "sbbs/sconfig.bbs", Bytes(1));
  // The CTL content has no line end and no second field, so its four characters are a path that
  // also names the area. Its expected question carries the bare file name, since that reader works
  // in the current directory.
  const Case cases[] = {
      {"SuperBBS", [](const RebuiltByThisRun& r) { ReadSuperBbsAreas(r); },
       tmp_ / "sbbs/zepearch.bbs", tmp_ / "sbbs/zepearch.bbs", SbbsRecord("Area", 0)},
      {"ZEPEARCH.CTL",
       [&](const RebuiltByThisRun& r) {
         ScopedWorkingDirectory cwd(tmp_ / "work");
         ReadCtlAreas(r);
       },
       HostPath("zepearch.ctl"), tmp_ / "work/zepearch.ctl", Bytes{'A', 'r', 'e', 'a'}},
      {"ProBoard", [](const RebuiltByThisRun& r) { ReadProBoardAreas(r); }, tmp_ / "pb/filecfg.pro",
       tmp_ / "pb/filecfg.pro", PbRecord("Area", "", "", 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> asked;
    // Answers yes to every question and notes the path asked about, so the test can tell whether,
    // and for which file, the reader called it.
    const RebuiltByThisRun rebuildsIt = [&](const std::string& host) {
      asked.push_back(host);
      return true;
    };
    const RebuiltByThisRun rebuildsOthers = [](const std::string&) { return false; };

    std::remove(c.presentAt.c_str());
    // A reader that returned early without clearing the list would leave these three nodes behind.
    TheBbsAreaList().nodes.resize(3);  // left from an earlier use
    EXPECT_NO_THROW(c.read(rebuildsIt));
    EXPECT_TRUE(Nodes().empty());
    EXPECT_EQ(asked, (std::vector<std::string>{c.hostPath}));

    {
      // Catches the error lines of the two stops. A callback that says no and one that was never
      // set must have the same effect.
      CapturedStdout out;
      EXPECT_EQ(StopStatus([&] { c.read(rebuildsOthers); }), kErrorStopStatus);
      EXPECT_EQ(StopStatus([&] { c.read(RebuiltByThisRun{}); }), kErrorStopStatus);
    }

    // An existing list is read even when the run rebuilds it.
    test::WriteFile(c.presentAt, c.content);
    asked.clear();
    c.read(rebuildsIt);
    EXPECT_EQ(ZepNames(), (std::vector<std::string>{"Area"}));
    // The question is asked only when the file is missing, so here the callback was not used.
    EXPECT_TRUE(asked.empty());
  }
}

TEST_F(ReadersTest, BbsSystemChoosesTheReader) {
  test::WriteFile(tmp_ / "sbbs/sconfig.bbs", Bytes(1));
  test::WriteFile(tmp_ / "sbbs/zepearch.bbs", SbbsRecord("Sbbs area", 0));
  test::WriteFile(tmp_ / "ra/config.ra", ConfigRa(tmp_ / "ra"));
  test::WriteFile(tmp_ / "ra/files.ra", RaRecord("Ra area"));
  test::WriteText(tmp_ / "work/zepearch.ctl", "C:\\CTL 0 Ctl_area\r\n");
  test::WriteFile(tmp_ / "nemt/neecho.cff", test::NemtEchoesBytes({{"NEMT_AREA", "", "", 0, 0}}));
  test::WriteFile(tmp_ / "pb/filecfg.pro", PbRecord("Pb area", "", "", 0, 0));
  // The lists of the five systems now exist side by side, so the system number alone decides which
  // one is read.
  ScopedWorkingDirectory cwd(tmp_ / "work");

  struct Case {
    uint8_t system;
    std::vector<std::string> names;
    uint8_t kind;
  };
  // kBbsRa2 and the number 1 have no reader here and must leave the list empty, even though old
  // nodes were in it. Their kind of 0 is never compared, because the loop below finds no node.
  const Case cases[] = {
      {kBbsSuperBbs, {"Sbbs area"}, kKindSuperBbs},
      {kBbsRa1, {"Ra area"}, kKindRa},
      {kBbsRa2, {}, 0},
      {kBbsCtl, {"Ctl area"}, kKindCtl},
      {kBbsNemt, {"NEMT_AREA"}, kKindNemt},
      {kBbsProBoard, {"Pb area"}, kKindProBoard},
      {1, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.system));
    TheBbsAreaList().nodes.resize(2);  // left from an earlier use
    ReadBbsAreas(c.system);
    EXPECT_EQ(ZepNames(), c.names);
    for (const BbsAreaNode& node : Nodes()) EXPECT_EQ(node.kind, c.kind);
  }
}

}  // namespace
}  // namespace orv
