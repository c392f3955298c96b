// orvdump run as a program: files written by the fixture writers, dumped as
// JSON and read back; the trouble it must show; its exit statuses.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "fixtures/nemt_files.h"
#include "fixtures/record_bytes.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"
#include "nemt/main_record.h"
#include "orvdump/json_documents.h"
#include "zep/zep_area_record.h"

namespace orv::test {
namespace {

// Starts the orvdump binary as a child process and holds its output and exit status to what the
// fixture files should give. RunDump is the plain call that the checks on text output and exit
// status use; DumpJson builds on it, adds --json and hands back the parsed document, which the
// tests then query by slash-separated paths. Tables of RoundTrip, PartialCase and LengthCase rows
// feed three parameterised suites, each row becoming a test named by its label. Files are written
// into a TempDir local to the test, so no test depends on another's. The statuses expected are 0
// for a good file, 1 for trouble inside a file and 2 for a file, option or output that cannot be
// used.
RunResult RunDump(const std::vector<std::string>& args) {
  RunOptions options;
  options.args = args;
  options.binary = ORVDUMP_BINARY;
  return RunProgram(options);
}

// Dumps one file as JSON; the document must parse.
Json DumpJson(const std::string& path, int expectedStatus,
              const std::vector<std::string>& more = {}) {
  // The path goes last, behind the further options, so that an option in more can bring its own
  // value, as in --kind FileCfg.Pro.
  std::vector<std::string> args = {"--json"};
  args.insert(args.end(), more.begin(), more.end());
  args.push_back(path);
  const RunResult run = RunDump(args);
  // An ASSERT cannot stand in a function that returns a value, so a wrong status is only recorded,
  // with the program's error output, and the parsing goes on.
  EXPECT_EQ(run.status, expectedStatus) << run.err;
  const std::vector<Json> documents = ParseJsonDocuments(run.out);
  // Anything but one document leaves nothing sensible to return. The exception ends the test, and
  // GoogleTest reports it as a failure together with the raw output.
  if (documents.size() != 1) throw std::runtime_error("expected one document:\n" + run.out);
  return documents[0];
}

// One expected value in a dump. The path steps through objects by key and through arrays by index
// from 0, so records/1/groupName is the second record's; the value is compared as text, numbers
// and sets included.
struct Check {
  std::string path;
  std::string value;
};

// One row of the round trip. The fileName is both the name on disk and the kind the dump must
// report, so it has to be spelled as orvdump prints it. The label becomes part of the test's name
// and must be unique and hold only letters, digits and underscores.
struct RoundTrip {
  std::string label;
  std::string fileName;
  Bytes bytes;
  int recordCount;
  std::vector<Check> checks;
};

// Every text field filled to its capacity where the row says so: a wrong
// offset of a length byte would then find a character above the capacity
// and report trouble that is not there.
std::vector<RoundTrip> RoundTrips() {
  std::vector<RoundTrip> rows;

  rows.push_back({"NemtMain",
                  "NEMAIN.CFF",
                  NemtMainBytes("C:\\NEMT\\AUTO\\"),
                  1,
                  {{"records/0/newAreaDir", "C:\\NEMT\\AUTO\\"}}});

  rows.push_back({"NemtGroups",
                  "NEGROUP.CFF",
                  NemtGroupsBytes({"PCFILES", "AMIGA"}),
                  2,
                  {{"head/bytes", "000000"}, {"records/1/groupName", "AMIGA"}}});

  // The number 420 is 0x01A4, so both of its bytes are non-zero and a reading of one byte alone,
  // or in the wrong order, would show another number.
  rows.push_back(
      {"NemtEchoes",
       "NEECHO.CFF",
       NemtEchoesBytes({{"PC_UTILITIES_XY", std::string(70, 'p'), std::string(60, 'd'), 2, 420}}),
       1,
       {{"records/0/echoTag", "PC_UTILITIES_XY"},
        {"records/0/areaPath", std::string(70, 'p')},
        {"records/0/groupIndex", "2"},
        {"records/0/number", "420"}}});

  rows.push_back({"NewAreas",
                  "NE_AUTO.IFE",
                  NewAreasBytes({NewArea("PC_EMU", std::string(40, 'g'), std::string(60, 'd'),
                                         "C:\\FILES\\EMU\\"),
                                 NewArea("RETRO", "", "Retro computing", "D:\\RETRO")}),
                  2,
                  {{"records/0/groupName", std::string(40, 'g')},
                   {"records/0/areaPath", "C:\\FILES\\EMU\\"},
                   {"records/1/description", "Retro computing"}}});

  {
    // Flags are given here as constants and checked as the names orvdump prints, so this row ties
    // the bit values the settings use to the wording of the dump.
    MainSettings settings;
    settings.updateTargets = kUpdateSuperBbs | kUpdatePortal;
    settings.filesBbsMode = 1;
    settings.altDirectory.assign("D:\\LISTS");
    AreaParams group = GroupParams(std::string(40, 'G'));
    group.sbbsOptions = kSbbsTemplate | kSbbsDownload | kSbbsUpload | kSbbsDupeScan;
    group.pbAccessFlags.assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456");
    group.popNodeStatus = 2;
    group.zepHeader = 3;
    // Entries count from 1, eight to a byte with the lowest bit first. Bit 0 of byte 0 is entry 1,
    // and bit 7 of byte 8 is 8 * 8 + 7 + 1 = 72.
    group.zepSlist[0] = 0x01;
    group.zepSlist[8] = 0x80;  // entry 72
    rows.push_back({"OrvSettingsAndGroups",
                    "ORV.CFF",
                    OrvCffBytes(settings, {group}),
                    1,
                    {{"head/name", "MainSettings"},
                     {"head/updateTargets/set", "[SuperBBS (S),Portal-OK-File (O)]"},
                     {"head/filesBbsMode/name", "FILESnnn.BBS in altDirectory"},
                     {"head/altDirectory", "D:\\LISTS"},
                     {"records/0/sbbsOptions/set", "[Template,Download,Upload,Dupe Scan]"},
                     {"records/0/pbAccessFlags", "ABCDEFGHIJKLMNOPQRSTUVWXYZ123456"},
                     {"records/0/popNodeStatus/name", "Pwd"},
                     {"records/0/zepHeader/name", "HPATH3"},
                     {"records/0/zepSlist/set", "[1,72]"}}});
  }

  {
    // One override is set and another left at its default, so the two checks below would notice if
    // the dump took one for the other.
    OrvEchoEntry echo{GroupParams("FIDONET", "FN_NODELIST")};
    echo.params.zepSwitches = kZepProcessArea | kZepNoListHeader;
    echo.overridePb = 1;
    rows.push_back({"OrvEchoes",
                    "ORVEC.CFF",
                    OrvecBytes({echo}),
                    1,
                    {{"records/0/echoTag", "FN_NODELIST"},
                     {"records/0/zepSwitches/set", "[Process Area,No Header in Filelist]"},
                     {"records/0/overridePb", "1"},
                     {"records/0/overrideZep", "0"}}});
  }

  {
    PortalMagic magic;
    magic.magicName.assign(std::string(20, 'M'));
    magic.magicPath.assign(std::string(79, 'P'));
    // Value 2 reads "No way!" here, whereas in PORTAL.OKF the same words stand for 0. The two
    // kinds number the choice differently, and a shared table of names would break one of the
    // rows.
    magic.freeArea = 2;
    magic.keys.assign("10000001");
    rows.push_back({"PortalMagics",
                    "ORVMG.CFF",
                    OrvmgBytes({magic}),
                    1,
                    {{"records/0/magicName", std::string(20, 'M')},
                     {"records/0/freeArea/name", "No way!"},
                     {"records/0/keys", "10000001"}}});
  }

  rows.push_back({"SlistEntries",
                  "SLIST.CFG",
                  SlistBytes({"NEWUPLOADS", "CDROM"}),
                  2,
                  {{"records/1/name", "CDROM"}}});

  {
    SuperBbsAreaRecord area;
    // The escape \x8E ends only because r is no hex digit; a following letter from a to f would be
    // swallowed into it. The name is 1 + 5 + 54 = 60 characters and fills the field, yet takes 61
    // bytes in the dump, since Ä is two bytes in UTF-8.
    area.name.assign("\x8Erger " + std::string(54, 'n'));  // code page 437 0x8E is Ä
    area.path.assign(std::string(79, 'p'));
    area.security = 100;
    // Each byte is a set of its own, numbered from 1 at the lowest bit: 5 is bits 0 and 2, shown
    // as [1,3], and 128 is bit 7, shown as [8].
    area.flags = {0, 5, 0, 128};
    // 40 is 32 + 8, New Scan and Virus Check; the dump lists them in the order of their bits,
    // lowest first.
    area.optionsOff = 40;
    area.listPath.assign("D:\\FILES\\UTIL\\FILES.BBS");
    rows.push_back({"SuperBbsAreas",
                    "zepearch.bbs",
                    RecordBytes<SuperBbsAreaRecord>({area}),
                    1,
                    {{"records/0/name", "\xC3\x84rger " + std::string(54, 'n')},
                     {"records/0/security", "100"},
                     {"records/0/flagsB/set", "[1,3]"},
                     {"records/0/flagsD/set", "[8]"},
                     {"records/0/optionsOff/set", "[Virus Check,New Scan]"},
                     {"records/0/listPath", "D:\\FILES\\UTIL\\FILES.BBS"}}});
  }

  {
    ProBoardAreaRecord area;
    area.name = "PC_UTIL - Utilities";
    area.listPath = std::string(80, 'L');  // fills the field, no terminator
    area.path = "D:\\FILES\\UTIL";
    // The highest value of an unsigned 16-bit number; a signed reading would show -1.
    area.level = 65535;
    // These flags run from the top bit down, unlike the other sets: A is bit 31, Z is bit 31 - 25
    // = 6, and the digits 1 to 6 follow in bits 5 to 0.
    area.flags = (1u << 31) | (1u << 6) | (1u << 5) | 1u;  // A, Z, 1, 6
    area.cdRom = '1';
    area.maxKb = 4096;
    rows.push_back({"ProBoardAreas",
                    "FILECFG.PRO",
                    RecordBytes<ProBoardAreaRecord>({area}),
                    1,
                    {{"records/0/listPath", std::string(80, 'L')},
                     {"records/0/level", "65535"},
                     {"records/0/flags/set", "[A,Z,1,6]"},
                     {"records/0/cdRom/name", "yes"},
                     {"records/0/maxKb", "4096"}}});
  }

  {
    PortalOkRecord area;
    area.nodeStatus = 1;
    area.path.assign("D:\\FILES\\UTIL\\*.*");
    area.password.assign(std::string(10, 'w'));
    // 129 is 128 + 1, bits 7 and 0, which the dump numbers from 1 as [1,8]. ORVMG.CFF holds its
    // keys as a text of eight digits instead, hence the different check there.
    area.keys = 129;
    area.freeArea = 0;
    rows.push_back({"PortalOkAreas",
                    "PORTAL.OKF",
                    RecordBytes<PortalOkRecord>({area}),
                    1,
                    {{"records/0/nodeStatus/name", "Kwn"},
                     {"records/0/magicName", ""},
                     {"records/0/path", "D:\\FILES\\UTIL\\*.*"},
                     {"records/0/keys/set", "[1,8]"},
                     {"records/0/freeArea/name", "No way!"}}});
  }

  {
    ZepAreaRecord area = DefaultZepAreaRecord(std::string(60, 'z'));
    area.headerNumber = 3;
    // This set is numbered from 0 in hex digits: 0x8001 has bits 0 and 15, shown as [0,F].
    area.announceSet = 0x8001;
    area.carriedWord1 = 1234;
    Bytes leadingBlock(ZepAreaRecord::kLeadingBlockSize, 0);
    // One byte other than zero shows that the head is dumped from the file in order: "ab" and 38
    // zeros are the 40 hex digits of 20 bytes.
    leadingBlock[0] = 0xAB;
    rows.push_back(
        {"ZepAreasBehindLeadingBlock",
         "ZEPAREA.CFG",
         ZepAreaBytes({area, DefaultZepAreaRecord("PC_UTIL")}, ZepAreaRecord::kSize, leadingBlock),
         2,
         {{"recordSize", "92"},
          {"head/name", "leading block"},
          {"head/bytes", "ab" + std::string(38, '0')},
          {"records/0/headerNumber/name", "HPATH3"},
          {"records/0/announceSet/set", "[0,F]"},
          {"records/0/carriedWord1", "1234"},
          {"records/1/areaName", "PC_UTIL"},
          {"records/1/headerNumber/name", "Default"}}});
    // The same area in 77-byte records and with no block before them, so headSize is 0 and the
    // record size has to be found from the file itself.
    rows.push_back({"ZepAreasOfTheOlderForm",
                    "ZEPAREA.CFG",
                    ZepAreaBytes({area}, ZepAreaRecord::kOldSize),
                    1,
                    {{"recordSize", "77"}, {"headSize", "0"}, {"records/0/sortMode/value", "1"}}});
  }

  {
    RaConfigRecord config;
    config.directory.assign("C:\\RA\\FILES");
    rows.push_back({"RaConfig",
                    "config.ra",
                    RecordBytes<RaConfigRecord>({config}),
                    1,
                    {{"records/0/directory", "C:\\RA\\FILES"}}});
    RaFilesRecord area;
    area.name.assign("Utilities");
    rows.push_back({"RaFiles",
                    "files.ra",
                    RecordBytes<RaFilesRecord>({area, area}),
                    2,
                    {{"records/1/name", "Utilities"}}});
  }
  return rows;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of RoundTrip. Failure
// messages then name the row by its label instead of listing its raw bytes.
void PrintTo(const RoundTrip& row, std::ostream* os) {
  *os << row.label;
}

class RoundTripTest : public testing::TestWithParam<RoundTrip> {};

// Status 0 and an empty trouble list are part of the check, for they show that well-formed fields,
// even ones filled to capacity, raise no false alarm.
TEST_P(RoundTripTest, DumpShowsWhatTheFixtureWrote) {
  const RoundTrip& row = GetParam();
  TempDir dir;
  WriteFile(dir / row.fileName, row.bytes);
  const Json dump = DumpJson(dir / row.fileName, 0);
  EXPECT_EQ(dump.At("kind").Text(), row.fileName);
  EXPECT_EQ(dump.At("size").Text(), std::to_string(row.bytes.size()));
  EXPECT_EQ(dump.At("recordCount").Text(), std::to_string(row.recordCount));
  // The count that the dump states and the records it really lists are checked apart, as one could
  // be right without the other.
  EXPECT_EQ(dump.At("records").items.size(), static_cast<std::size_t>(row.recordCount));
  EXPECT_EQ(dump.At("trouble").Text(), "[]");
  for (const Check& check : row.checks)
    EXPECT_EQ(dump.At(check.path).Text(), check.value) << check.path;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, RoundTripTest, testing::ValuesIn(RoundTrips()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                           return info.param.label;
                         });

TEST(OrvdumpSecrets, PasswordsAreHiddenUnlessAskedFor) {
  TempDir dir;
  PortalOkRecord area;
  area.password.assign("SESAME");
  // The second record keeps its empty password, so that the run with --show-secrets has to show an
  // empty text for it and not the placeholder.
  PortalOkRecord open;
  WriteFile(dir / "PORTAL.OKF", RecordBytes<PortalOkRecord>({area, open}));
  const RunResult hidden = RunDump({dir / "PORTAL.OKF"});
  EXPECT_EQ(hidden.status, 0);
  EXPECT_EQ(hidden.out.find("SESAME"), std::string::npos) << hidden.out;
  EXPECT_NE(hidden.out.find("\"(hidden)\""), std::string::npos) << hidden.out;
  const RunResult shown = RunDump({"--show-secrets", "--json", dir / "PORTAL.OKF"});
  EXPECT_NE(shown.out.find("\"password\":\"SESAME\""), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("\"password\":\"\""), std::string::npos) << shown.out;
}

// The first file is recognised by its lower-case name and still reported in the kind's own
// spelling. The second has a name that says nothing, so only --kind, itself matched without case,
// tells how to read it.
TEST(OrvdumpKinds, NameIsMatchedWithoutCaseAndKindOptionNamesAnyFile) {
  TempDir dir;
  ProBoardAreaRecord area;
  area.name = "PC_UTIL";
  const Bytes bytes = RecordBytes<ProBoardAreaRecord>({area});
  WriteFile(dir / "filecfg.pro", bytes);
  WriteFile(dir / "areas.old", bytes);
  EXPECT_EQ(DumpJson(dir / "filecfg.pro", 0).At("kind").Text(), "FILECFG.PRO");
  EXPECT_EQ(DumpJson(dir / "areas.old", 0, {"--kind", "FileCfg.Pro"}).At("records/0/name").Text(),
            "PC_UTIL");
}

TEST(OrvdumpText, ShowsHeadFieldsByNameAndTrouble) {
  TempDir dir;
  SuperBbsAreaRecord area;
  area.name.assign("PC_UTIL");
  area.optionsOff = kSbbsTemplate | kSbbsNewScan;
  Bytes bytes = RecordBytes<SuperBbsAreaRecord>({area});
  // One byte too many makes the file 254 bytes: a whole record of 253 and a second that begins at
  // offset 253 with a single byte. That is why the status is 1 although the first record is shown
  // in full.
  bytes.push_back(0);
  WriteFile(dir / "zepearch.bbs", bytes);
  const RunResult run = RunDump({dir / "zepearch.bbs"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("kind          zepearch.bbs: SuperBBS's file areas\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("records       1 of 253 bytes, and 1 byte of a partial one\n"),
            std::string::npos);
  EXPECT_NE(run.out.find("  name            \"PC_UTIL\"\n"), std::string::npos);
  EXPECT_NE(run.out.find("  optionsOff      33 = Template, New Scan\n"), std::string::npos);
  EXPECT_NE(run.out.find("! at offset 253: record 2 is partial"), std::string::npos);
}

// Control codes of a text go out escaped in both forms, DEL among them: the
// text form keeps "\xNN", JSON has "\u00NN"; neither sends the byte.
TEST(OrvdumpText, ControlCodesOfATextAreEscapedInBothForms) {
  TempDir dir;
  // Sent raw, ESC ]0; up to BEL would set a terminal's title, and ESC [2J in the description would
  // clear its screen. The tag is 9 characters long, which fits the field, so nothing is cut and
  // status 0 is right.
  const std::string tag = "EV\x1b]0;T\x07\x7f";
  WriteFile(dir / "NEECHO.CFF", NemtEchoesBytes({{tag, "C:\\X\r", "D\x1b[2J", 0, 1}}));
  const RunResult text = RunDump({dir / "NEECHO.CFF"});
  EXPECT_NE(text.out.find("\"EV\\x1b]0;T\\x07\\x7f\""), std::string::npos) << text.out;
  const RunResult json = RunDump({"--json", dir / "NEECHO.CFF"});
  EXPECT_NE(json.out.find("\"EV\\u001b]0;T\\u0007\\u007f\""), std::string::npos) << json.out;
  for (const RunResult* run : {&text, &json}) {
    EXPECT_EQ(run->status, 0) << run->err;
    // Newline is let through because the output's own lines end with it. The cast matters where
    // char is signed: a byte from 0x80 up would be negative there and count as a control code.
    for (const char c : run->out)
      EXPECT_TRUE(c == '\n' || !(static_cast<unsigned char>(c) < 0x20 || c == 0x7F))
          << static_cast<int>(c) << " in\n"
          << run->out;
  }
  // Parsing the JSON must give back the very bytes written, so the escaping loses nothing.
  EXPECT_EQ(DumpJson(dir / "NEECHO.CFF", 0).At("records/0/echoTag").Text(), tag);
}

// Trouble: a partial record, at the end or where a head or a single record
// is expected.
struct PartialCase {
  std::string label;
  std::string fileName;
  Bytes bytes;
  std::string problem;
  // Counted from 1, unlike the index in a records path; 0 stands for trouble in the head, where
  // the dump must give null.
  int record;  // 0: none
  int offset;
};

void PrintTo(const PartialCase& row, std::ostream* os) {
  *os << row.label;
}

class PartialTest : public testing::TestWithParam<PartialCase> {};

// A partial record or head must give exactly one entry of trouble, with field null because no
// single field is to blame. The offset is where the cut piece begins, not where the file ends.
TEST_P(PartialTest, IsReportedWithStatusOne) {
  const PartialCase& row = GetParam();
  TempDir dir;
  WriteFile(dir / row.fileName, row.bytes);
  const Json dump = DumpJson(dir / row.fileName, 1);
  ASSERT_EQ(dump.At("trouble").items.size(), 1u) << dump.At("trouble").Text();
  const Json& trouble = dump.At("trouble/0");
  EXPECT_EQ(trouble.At("problem").Text(), row.problem);
  EXPECT_EQ(trouble.At("record").Text(), row.record ? std::to_string(row.record) : "null");
  EXPECT_EQ(trouble.At("offset").Text(), std::to_string(row.offset));
  EXPECT_EQ(trouble.At("field").Text(), "null");
}

// Meant for a size below that of the bytes given, since resize would otherwise pad with zeros and
// cut nothing.
Bytes Cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The offsets follow from the sizes. In FILECFG.PRO two records of 266 bytes are whole and the
// third begins at 532; in ZEPAREA.CFG the 20-byte block and one record of 92 put the second at
// 112. Two bytes are too few for the head of NEGROUP.CFF, so its trouble carries no record number.
INSTANTIATE_TEST_SUITE_P(
    Cases, PartialTest,
    testing::Values(
        PartialCase{"TornLastRecord", "FILECFG.PRO",
                    Cut(RecordBytes<ProBoardAreaRecord>({{}, {}, {}}), 2 * 266 + 10),
                    "partialRecord", 3, 532},
        PartialCase{"TornHead", "NEGROUP.CFF", Bytes(2, 0), "partialHead", 0, 0},
        PartialCase{"ShortSingleRecord", "config.ra", Bytes(1000, 0), "partialRecord", 1, 0},
        PartialCase{"TornBehindLeadingBlock", "ZEPAREA.CFG",
                    Cut(ZepAreaBytes({{}, {}}, ZepAreaRecord::kSize, Bytes(20, 0)), 20 + 92 + 5),
                    "partialRecord", 2, 112}),
    [](const testing::TestParamInfo<PartialCase>& info) { return info.param.label; });

// ZEPAREA.CFG in either form, at the counts whose size fits the other form
// too: shown in its own form, as ORV's runs read it; where the records fit
// both readings, no record is shown in a guessed one.
TEST(OrvdumpZepArea, EachFormAsTheRunsReadIt) {
  TempDir dir;
  struct Case {
    std::size_t recordSize;
    std::size_t count;
    bool withBlock;
  };
  // Size alone cannot settle these forms: 27 records of 92 make 2484 bytes, as do 32 of 77 behind
  // the 20-byte block. Both of those are listed, so orvdump must look at the contents. The last
  // row, 78 of 92 behind the block, is 7196 bytes and fits no whole number of 77-byte records,
  // with the block or without.
  const Case cases[] = {
      {92, 27, false},  {92, 77, false}, {92, 104, false}, {92, 154, false}, {92, 50, true},
      {92, 77, true},   {92, 127, true}, {92, 154, true},  {77, 60, false},  {77, 92, false},
      {77, 152, false}, {77, 32, true},  {77, 92, true},   {77, 124, true},  {92, 78, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.recordSize) +
                 (c.withBlock ? " behind the block" : ""));
    WriteFile(dir / "ZEPAREA.CFG",
              ZepAreaBytes(SampleZepAreas(c.count), c.recordSize,
                           c.withBlock ? Bytes(ZepAreaRecord::kLeadingBlockSize, 0) : Bytes{}));
    const Json dump = DumpJson(dir / "ZEPAREA.CFG", 0);
    EXPECT_EQ(dump.At("recordSize").Text(), std::to_string(c.recordSize));
    EXPECT_EQ(dump.At("headSize").Text(), c.withBlock ? "20" : "0");
    EXPECT_EQ(dump.At("recordCount").Text(), std::to_string(c.count));
    // The last record is the one to check, because a wrong record size or head moves it furthest.
    // SampleZepAreas is called anew for the comparison and so has to give the same names each time
    // for one count.
    EXPECT_EQ(dump.At("records/" + std::to_string(c.count - 1) + "/areaName").Text(),
              SampleZepAreas(c.count).back().areaName.str());
  }
  // These 7104 bytes are 20 + 77 * 92, which is 77 records of 92 or 92 records of 77 behind the
  // block, and zeros give no hint which. The dump must then list no record and say formUntold,
  // with status 1.
  WriteFile(dir / "ZEPAREA.CFG", Bytes(20 + 77 * 92, 0));
  const Json untold = DumpJson(dir / "ZEPAREA.CFG", 1);
  EXPECT_EQ(untold.At("recordCount").Text(), "0");
  ASSERT_EQ(untold.At("trouble").items.size(), 1u);
  EXPECT_EQ(untold.At("trouble/0/problem").Text(), "formUntold");
}

// Trouble: a length byte beyond its field's capacity, which the decoders
// cut silently. Each field holds a text shorter than its capacity, so the
// text shown at full capacity proves that the byte changed is the one the
// record type decodes, and the trouble that orvdump looks at that byte too.
struct LengthCase {
  std::string label;
  std::string fileName;
  Bytes bytes;
  std::size_t lengthOffset;  // in the file
  std::string field;
  std::string record;  // "null" for the head
  std::string shownPath;
  // The test writes capacity + 1 into a single length byte, so the capacity must stay below 255.
  std::size_t capacity;
};

void PrintTo(const LengthCase& row, std::ostream* os) {
  *os << row.label;
}

class LengthTest : public testing::TestWithParam<LengthCase> {};

// Damages only the length byte of an otherwise good file: for a capacity of 60 it writes 61. The
// one entry of trouble must name the field and the record, while the text shown is cut to 60
// characters.
TEST_P(LengthTest, IsReportedForItsFieldWithStatusOne) {
  const LengthCase& row = GetParam();
  TempDir dir;
  Bytes bytes = row.bytes;
  bytes[row.lengthOffset] = static_cast<uint8_t>(row.capacity + 1);
  WriteFile(dir / row.fileName, bytes);
  const Json dump = DumpJson(dir / row.fileName, 1);
  ASSERT_EQ(dump.At("trouble").items.size(), 1u) << dump.At("trouble").Text();
  EXPECT_EQ(dump.At("trouble/0/problem").Text(), "lengthBeyondCapacity");
  EXPECT_EQ(dump.At("trouble/0/field").Text(), row.field);
  EXPECT_EQ(dump.At("trouble/0/record").Text(), row.record);
  EXPECT_EQ(dump.At(row.shownPath).Text().size(), row.capacity);
}

std::vector<LengthCase> LengthCases() {
  SuperBbsAreaRecord area;
  area.name.assign("PC_UTIL");
  // Two records let the first row hit the second one: its name begins at kSize + 0, so the trouble
  // must say record 2 while the path says records/1. The other rows use a layout's offset as it
  // is, since the structure they damage begins at the start of the file.
  const Bytes two = RecordBytes<SuperBbsAreaRecord>({area, area});
  OrvEchoEntry echo{GroupParams("FIDONET", "FN_NODELIST")};
  echo.params.popKeys.assign("1");
  return {
      {"SuperBbsName", "zepearch.bbs", two, SuperBbsAreaRecord::kSize + 0, "name", "2",
       "records/1/name", 60},
      {"SuperBbsListPath", "zepearch.bbs", two, OffsetOf(kSuperBbsAreaLayout, "listPath"),
       "listPath", "1", "records/0/listPath", 67},
      {"EchoParamsPopKeys", "ORVEC.CFF", OrvecBytes({echo}), OffsetOf(kAreaParamsLayout, "popKeys"),
       "popKeys", "1", "records/0/popKeys", 8},
      {"MainSettingsPortalPath", "ORV.CFF", OrvCffBytes({}, {}),
       OffsetOf(kMainSettingsLayout, "portalPath"), "portalPath", "null", "head/portalPath", 67},
      {"NemtNewAreaDir", "NEMAIN.CFF", NemtMainBytes("C:\\"),
       OffsetOf(kNemtMainLayout, "newAreaDir"), "newAreaDir", "1", "records/0/newAreaDir",
       NemtMainRecord::kNewAreaDirCapacity},
  };
}

INSTANTIATE_TEST_SUITE_P(Fields, LengthTest, testing::ValuesIn(LengthCases()),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                           return info.param.label;
                         });

TEST(OrvdumpStatus, WorstFileDecidesAndEveryGoodFileIsStillDumped) {
  TempDir dir;
  WriteFile(dir / "ORVMG.CFF", OrvmgBytes({PortalMagic{}}));
  WriteFile(dir / "NE_AUTO.IFE", Bytes(10, 0));  // a partial record
  WriteFile(dir / "notes.txt", Bytes(10, 0));
  // A directory with the name of a known kind gets past the matching of names and fails only when
  // it is to be read.
  MakeDirs(dir / "FILECFG.PRO");

  struct Case {
    std::string label;
    std::vector<std::string> args;
    int status;
    int documents;
  };
  // The highest status wins: missingFile pairs a torn file, worth 1, with an absent one, worth 2,
  // and must end with 2 while still dumping the torn one. A bad option stops the run before any
  // dump, so its good file yields no document.
  const std::vector<Case> cases = {
      {"clean", {dir / "ORVMG.CFF"}, 0, 1},
      {"trouble", {dir / "ORVMG.CFF", dir / "NE_AUTO.IFE"}, 1, 2},
      {"unknownKind", {dir / "notes.txt", dir / "ORVMG.CFF"}, 2, 1},
      {"missingFile", {dir / "NE_AUTO.IFE", dir / "NEECHO.CFF"}, 2, 1},
      {"directory", {dir / "FILECFG.PRO"}, 2, 0},
      {"unknownKindOption", {"--kind", "FILES.BBS", dir / "ORVMG.CFF"}, 2, 0},
      {"unknownOption", {"--hex", dir / "ORVMG.CFF"}, 2, 0},
      {"noFile", {}, 2, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--json"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult run = RunDump(args);
    EXPECT_EQ(run.status, c.status) << c.label << "\n" << run.err;
    EXPECT_EQ(ParseJsonDocuments(run.out).size(), static_cast<std::size_t>(c.documents)) << c.label;
    // Error output belongs to status 2 alone; trouble inside a file is told in the document and
    // leaves the error output empty.
    EXPECT_EQ(run.err.empty(), c.status < 2) << c.label << "\n" << run.err;
  }
}

TEST(OrvdumpStatus, ListKindsAndHelpEndWithZero) {
  const RunResult kinds = RunDump({"--list-kinds"});
  EXPECT_EQ(kinds.status, 0);
  for (const char* name : {"NEMAIN.CFF", "ZEPAREA.CFG", "files.ra"})
    EXPECT_NE(kinds.out.find(name), std::string::npos) << name;
  EXPECT_EQ(RunDump({"--help"}).status, 0);
}

TEST(OrvdumpStatus, StandardOutputThatCannotBeWrittenIsAnError) {
  TempDir dir;
  const std::string file = dir.path() + "/NEMAIN.CFF";
  WriteFile(file, Bytes(NemtMainRecord::kSize, 0));
  // The first element spells out its type so that the list's element type can be deduced; the
  // others follow it. Both short listings and real dumps are covered, as each has to notice a
  // failed write.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"--list-kinds"}, {file}, {"--json", file}}) {
    RunOptions options;
    options.args = args;
    options.binary = ORVDUMP_BINARY;
    // On Linux every write to this device fails for lack of space. Buffered output may meet that
    // only when it is flushed, so a program that ignores the final flush would end with 0 here.
    options.stdoutPath = "/dev/full";
    const RunResult r = RunProgram(options);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.err, "orvdump: cannot write standard output: No space left on device\n") << args[0];
  }
}

}  // namespace
}  // namespace orv::test
