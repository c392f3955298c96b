// Writes the seed corpus of every fuzz target: small, valid BBS trees built
// with the program's own record types and target writers, so that the
// fuzzer starts from inputs that reach deep into each reader.
//
//   seed_writer DIRECTORY   writes DIRECTORY/<target>/<seed>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/area_records.h"
#include "config/area_params.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "fuzz/fuzz_input.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "zep/slist_config.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace {

using orv::fuzz::JoinInput;

// Turns one small set of groups and echoes into the bytes of many file formats and combines them
// into named seeds. The builders each return a whole file as a string, the functions returning
// Seeds choose among them and mostly pass them through JoinInput, and main hands each list to
// WriteSeeds. As the builders share kGroups and kEchoes, the tags and paths in one file match
// those in the others. The order of files in a JoinInput call must be the order in which the
// target reads them.
template <typename Record>
std::string Encoded(const Record& record) {
  std::string bytes(Record::kSize, '\0');
  record.encode(reinterpret_cast<uint8_t*>(bytes.data()));
  return bytes;
}

struct Echo {
  const char* tag;
  const char* path;
  const char* description;
  uint16_t groupIndex;
};

// The third name equals the first once upper-cased, so a reader meets two groups of one name;
// FindGroup leads to the first.
const std::vector<std::string> kGroups = {"PCFILES", "AMIGA", "pcfiles"};
const std::vector<Echo> kEchoes = {
    {"PC_UTIL", "C:\\FILES\\UTIL\\", "Utilities", 0},
    {"AMI_GAMES", "D:\\AMI", "Games", 1},
    {"PC_DOCS", "C:\\", "Docs", 0},
    {"LOST", "E:\\LOST", "No group", 9},
};

// Stands before the records in both NEMT files; by itself it is the group file without groups of
// the no-groups seed.
const std::string kNemtHead(orv::kNemtHeadSize, '\0');

std::string Groups() {
  std::string out = kNemtHead;
  for (const std::string& name : kGroups) {
    orv::NemtGroupRecord record;
    record.groupName.assign(name);
    out += Encoded(record);
  }
  return out;
}

std::string Echoes() {
  std::string out = kNemtHead;
  uint16_t number = 1;
  for (const Echo& echo : kEchoes) {
    orv::NemtEchoRecord record;
    record.echoTag.assign(echo.tag);
    record.areaPath.assign(echo.path);
    record.description.assign(echo.description);
    record.groupIndex = echo.groupIndex;
    record.number = number++;
    out += Encoded(record);
  }
  return out;
}

orv::NemtNewAreaRecord Area(const Echo& echo) {
  orv::NemtNewAreaRecord area;
  area.echoTag.assign(echo.tag);
  area.areaPath.assign(echo.path);
  area.description.assign(echo.description);
  // groupIndex counts from 0. LOST has 9, beyond the three names, so it is given no group name;
  // without the check kGroups would be read past its end.
  if (echo.groupIndex < kGroups.size()) area.groupName.assign(kGroups[echo.groupIndex]);
  return area;
}

std::string NewAreas() {
  std::string out;
  for (const Echo& echo : kEchoes) out += Encoded(Area(echo));
  return out;
}

orv::AreaParams Params(const std::string& group, const std::string& tag = "") {
  orv::AreaParams params = orv::MakeDefaultAreaParams();
  params.groupName.assign(group);
  params.echoTag.assign(tag);
  params.sbbsSecurity.assign("10");
  params.sbbsFlagsB.assign("A-C-----");
  params.pbAccessLevel.assign("20");
  params.pbAccessFlags.assign("AB12");
  params.popLevel.assign("5");
  params.zepSorting = 2;
  return params;
}

std::string OrvCff(uint16_t targets, uint16_t filesBbsMode) {
  orv::MainSettings settings;
  settings.updateTargets = targets;
  settings.filesBbsMode = filesBbsMode;
  settings.altDirectory.assign("C:\\LISTS");
  settings.portalPath.assign("portal");
  std::string out = Encoded(settings);
  // The records follow the settings directly, with no count between. The third group gets no
  // record of its own: its name differs from PCFILES only in case.
  out += Encoded(Params("PCFILES"));
  out += Encoded(Params("AMIGA"));
  return out;
}

std::string Orvec() {
  std::string out;
  orv::AreaParams params = Params("PCFILES", "PC_DOCS");
  params.pbAccessLevel.assign("99");
  out += Encoded(params);
  // The flags are bytes of value 1 or 0, not digits, in the order Sbbs, Pb, Pop, Zep; the second
  // entry sets only overridePop. With them an entry has the AreaParams::kSize + 4 bytes of
  // OrvEchoEntry.
  out += std::string{1, 1, 1, 1};
  out += Encoded(Params("AMIGA", "AMI_GAMES"));
  out += std::string{0, 0, 1, 0};
  return out;
}

std::string Magics() {
  std::string out;
  for (const char* name : {"NODELIST", "FILES"}) {
    orv::PortalMagic magic;
    magic.magicName.assign(name);
    magic.magicPath.assign("C:\\MAGIC\\" + std::string(name) + ".ZIP");
    out += Encoded(magic);
  }
  return out;
}

std::string ZepCfg(const char* system) {
  // Lines end with CR LF here; the lf-ends seed of ZepConfigSeeds covers bare line feeds.
  std::string text = "; ZEP configuration\r\nBBSSYSTEM " + std::string(system) + "\r\n";
  for (const char* line : {"LOG Y",
                           "LOGFILE ZEPRUN.LOG",
                           "LOGLEVEL 387",
                           "NODESCRIPTION \"No description\"",
                           "NEWDAYS 14",
                           "LCOUNTER 3",
                           "DATESTR DD.MM.YY",
                           "SHOWEMPTY AN",
                           "KEEPBACKUP Y",
                           "HPATH 1C:\\ZEP\\HEAD1",
                           "STAT 2STATS.LST",
                           "STCFG 2STATS.CFG",
                           "ANNECHO_0 FILES.ANNOUNCE",
                           "ANNAKA_0 2:2476/1.0",
                           "EXCLUDEFILE *.BAK",
                           "EXCLUDEFILE FILES.*",
                           "BESTNUM 20",
                           "FILEDELETED (gone)",
                           "PKTPASSWORD SECRET",
                           "LHAPAR \"e %f -m1 %d\"",
                           "ARJOUT Y",
                           "COLOR Y",
                           "LONGDESC +",
                           "LISTSTYLE B",
                           "  indented comment",
                           "SEARCHFTYPE A"})
    text += std::string(line) + "\r\n";
  return text;
}

std::string Slist() {
  std::string out;
  for (const char* name : {"GAMES", "UTILS"}) {
    orv::SlistEntry entry;
    entry.record[0] = 1;
    entry.record[1] = static_cast<uint8_t>(std::string(name).size());
    // Byte 1 bounds the copy, so it must be set first: for GAMES it is 5, the letters fill bytes 2
    // to 6, and the literal's closing zero stays out.
    std::copy(name, name + entry.record[1], entry.record.begin() + 2);
    out.append(reinterpret_cast<const char*>(entry.record.data()), entry.record.size());
  }
  return out;
}

// recordSize may be less than kSize, for files with shorter records, but must not be more: the
// buffer holds kSize bytes, and append would read past it.
std::string ZepArea(std::size_t recordSize, bool leadingBlock) {
  std::string out = leadingBlock ? std::string(orv::ZepAreaRecord::kLeadingBlockSize, '\x07') : "";
  for (const Echo& echo : kEchoes) {
    orv::ZepAreaRecord record = orv::FillZepAreaRecord(echo.tag, Params("PCFILES"), nullptr);
    record.carriedWord1 = 0x1111;
    std::array<uint8_t, orv::ZepAreaRecord::kSize> bytes{};
    record.encode(bytes.data(), recordSize);
    out.append(reinterpret_cast<const char*>(bytes.data()), recordSize);
  }
  return out;
}

std::string SuperBbsAreas() {
  std::string out;
  // Each record takes the PCFILES parameters, whatever group Area gives its echo.
  for (const Echo& echo : kEchoes)
    out += Encoded(orv::FillSuperBbsRecord(Area(echo), Params("PCFILES"), false, "C:\\F.BBS"));
  return out;
}

std::string ProBoardAreas() {
  std::string out;
  for (const Echo& echo : kEchoes)
    out += Encoded(orv::FillProBoardRecord(Area(echo), Params("AMIGA"), true, "D:\\F.BBS"));
  return out;
}

std::string PortalAreas() {
  std::string out;
  for (const Echo& echo : kEchoes) out += Encoded(orv::FillPortalAreaRecord(echo.path, Params("")));
  return out;
}

std::string CtlLines() {
  std::string out;
  for (const Echo& echo : kEchoes)
    out += orv::MakeCtlLine(Area(echo), Params("PCFILES"), false) + "\r\n";
  return out;
}

// RA's config.ra with an empty directory (files.ra in the working
// directory), and a files.ra whose records start with the area name.
std::string ConfigRa() {
  return std::string(3186, '\0');
}

std::string FilesRa() {
  std::string out;
  for (const Echo& echo : kEchoes) {
    std::string record(126, '\0');
    record[0] = static_cast<char>(std::string(echo.tag).size());
    // Replaces as many bytes as the tag has, so the record keeps its 126 bytes: for PC_UTIL byte 0
    // is 7 and the text fills bytes 1 to 7.
    record.replace(1, record[0], echo.tag);
    out += record;
  }
  return out;
}

using Seeds = std::vector<std::pair<std::string, std::string>>;

// These lines are not joined: the ctl_line target has no control byte and takes the whole input as
// one line. The long seed's path of 303 characters and name of 100 exceed the 79 and 60 that the
// target checks.
Seeds CtlLineSeeds() {
  return {{"full", "C:\\FILES\\UTIL 10 PC_UTIL"},
          {"path-only", "D:\\AMI\\"},
          {"two-fields", "  E:\\X PC_DOCS_AND_MORE"},
          {"extra-fields", "C:\\ 100 DOCS extra words"},
          {"long", "C:\\" + std::string(300, 'A') + " 65535 " + std::string(100, '_')}};
}

Seeds NemtFileSeeds() {
  orv::NemtMainRecord main;
  main.newAreaDir = "C:\\NEMT\\AUTO\\";
  const std::string mainBytes = Encoded(main);
  std::string cut = Echoes();
  // Makes the file stop short of its last record's end.
  cut.resize(cut.size() - 100);
  return {{"all", JoinInput(0, {mainBytes, Groups(), Echoes(), NewAreas()})},
          {"empty-files", JoinInput(0, {mainBytes, "", "", ""})},
          {"cut-echoes", JoinInput(0, {mainBytes.substr(0, 500), Groups(), cut, NewAreas()})}};
}

Seeds OrvConfigSeeds() {
  // 31 is 1 + 2 + 4 + 8 + 16, every UpdateBit. Cutting at 142 bytes leaves MainSettings alone, and
  // the two files not listed there do not exist, while the "" that ends no-groups makes an empty
  // ORVMG.CFF.
  return {{"all", JoinInput(0, {Groups(), Echoes(), OrvCff(31, 1), Orvec(), Magics()})},
          {"settings-only", JoinInput(0, {Groups(), Echoes(), OrvCff(0, 0).substr(0, 142)})},
          {"no-groups", JoinInput(0, {kNemtHead, Echoes(), OrvCff(5, 0), Orvec(), ""})}};
}

Seeds ZepConfigSeeds() {
  // The second seed has no second file at all, the third an empty one. The third also puts byte
  // 0x1A, the DOS end-of-text mark, before its last line.
  return {{"sbbs", JoinInput(0, {ZepCfg("SBBS"), Slist()})},
          {"pb-no-slist", JoinInput(0, {ZepCfg("PB")})},
          {"lf-ends", JoinInput(0, {"BBSSYSTEM CTL\nLOG N\nNEWDAYS 400\n\x1AHPATH 0X", ""})}};
}

Seeds AreaListSeeds() {
  const std::string zepArea = ZepArea(orv::ZepAreaRecord::kSize, true);
  // The control byte is the system code, plus 8 for a present SCONFIG.BBS and 16 for the log
  // turned off. The last seed is that byte alone, so File(0) is null and the list is absent rather
  // than empty.
  return {
      {"sbbs", JoinInput(orv::kBbsSuperBbs | 8, {SuperBbsAreas(), zepArea})},
      {"sbbs-no-sconfig", JoinInput(orv::kBbsSuperBbs, {SuperBbsAreas(), ""})},
      {"ra", JoinInput(orv::kBbsRa1, {FilesRa(), zepArea, ConfigRa()})},
      {"ctl", JoinInput(orv::kBbsCtl, {CtlLines(), ZepArea(orv::ZepAreaRecord::kOldSize, false)})},
      {"nemt", JoinInput(orv::kBbsNemt | 16, {Echoes(), zepArea})},
      {"pb", JoinInput(orv::kBbsProBoard, {ProBoardAreas(), zepArea})},
      {"missing-list", JoinInput(orv::kBbsProBoard, {})},
  };
}

Seeds WholeRunSeeds() {
  // The files in the order the whole-run target lays them out.
  auto tree = [](const char* system, const std::string& orvCff) {
    // The joined input holds no names, only positions, so leaving out one of the 16 files would
    // turn each later one into its neighbour. A file not wanted must be passed as an empty string.
    return std::vector<std::string>{Groups(),          Echoes(),        orvCff,          Orvec(),
                                    Magics(),          NewAreas(),      ZepCfg(system),  Slist(),
                                    ZepArea(92, true), SuperBbsAreas(), ProBoardAreas(), CtlLines(),
                                    PortalAreas(),     CtlLines(),      ConfigRa(),      FilesRa()};
  };
  // The masks share no bit and together fill the byte. kAllLetters covers bits 1 to 5, so 0x06
  // picks two of the letters and 0x02 one.
  constexpr uint8_t kConversion = 1, kAllLetters = 0x3E, kDryRun = 0x40, kSconfig = 0x80;
  return {
      {"automatic", JoinInput(kSconfig, tree("SBBS", OrvCff(31, 0)))},
      {"automatic-numbered", JoinInput(kSconfig, tree("SBBS", OrvCff(31, 1)))},
      {"conversion", JoinInput(kConversion | kAllLetters | kSconfig, tree("SBBS", OrvCff(31, 0)))},
      {"conversion-ctl", JoinInput(kConversion | kAllLetters, tree("CTL", OrvCff(0, 1)))},
      {"conversion-nemt", JoinInput(kConversion | 0x02, tree("NEMT", OrvCff(0, 0)))},
      {"conversion-pb", JoinInput(kConversion | 0x06, tree("PB", OrvCff(0, 0)))},
      {"conversion-ra", JoinInput(kConversion | 0x02, tree("RA1", OrvCff(0, 0)))},
      {"dry-run", JoinInput(kConversion | kAllLetters | kDryRun, tree("SBBS", OrvCff(31, 0)))},
      {"automatic-dry-run", JoinInput(kDryRun | kSconfig, tree("SBBS", OrvCff(31, 1)))},
  };
}

bool WriteSeeds(const std::filesystem::path& directory, const Seeds& seeds) {
  std::filesystem::create_directories(directory);
  for (const auto& [name, bytes] : seeds) {
    std::ofstream out(directory / ("seed-" + name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also ends here, since the stream keeps its error state through write. Seeds
    // written before the failure stay on disk.
    if (!out) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: seed_writer DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // All seeds are built in memory before the first file is written; each name becomes a directory
  // below root.
  const std::pair<const char*, Seeds> targets[] = {
      {"ctl_line", CtlLineSeeds()},     {"nemt_files", NemtFileSeeds()},
      {"orv_config", OrvConfigSeeds()}, {"zep_config", ZepConfigSeeds()},
      {"area_lists", AreaListSeeds()},  {"whole_run", WholeRunSeeds()},
  };
  for (const auto& [target, seeds] : targets) {
    if (!WriteSeeds(root / target, seeds)) {
      std::fprintf(stderr, "seed_writer: cannot write %s\n", target);
      return 1;
    }
  }
  return 0;
}
