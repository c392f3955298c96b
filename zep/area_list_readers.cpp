#include "zep/area_list_readers.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "bbs/ctl_line.h"
#include "bbs/proboard_area_record.h"
#include "bbs/ra_records.h"
#include "bbs/superbbs_area_record.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/dos_directory.h"
#include "platform/dos_path.h"
#include "platform/memory_advice.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/report_error.h"
#include "platform/text_file.h"
#include "zep/bbs_area_list.h"
#include "zep/log.h"
#include "zep/utilities.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

// RA's config.ra: one record, of which only the directory of files.ra
// matters here.
constexpr std::size_t kConfigRaSize = RaConfigRecord::kSize;
constexpr std::size_t kConfigRaDirectoryOffset = OffsetOf(kRaConfigLayout, "directory");
constexpr std::size_t kConfigRaDirectoryCapacity = decltype(RaConfigRecord::directory)::kCapacity;
// RA's files.ra: records whose first field is the area name; its name may
// claim at most what is left of the record.
constexpr std::size_t kRaAreaSize = RaFilesRecord::kSize;
constexpr std::size_t kRaNameCapacity = decltype(RaFilesRecord::name)::kCapacity;

constexpr std::size_t kSuperBbsNameCapacity = decltype(SuperBbsAreaRecord::name)::kCapacity;

constexpr char kSconfigMissing[] = "ERROR: SCONFIG.BBS not found!";

// The common end of a reader whose list is missing; `file` is the name as
// the messages spell it.
// `failure` is the opening's "<host file>: <reason>".
[[noreturn]] void StopNotFound(std::string_view file, const std::string& failure) {
  const std::string text = "ERROR: " + std::string(file) + " not found!";
  FatalStop(text, "  " + text, "cannot open " + failure);
}

// A missing list is no error when this conversion run rebuilds it (one that
// is there but does not open always is): the run
// puts its targets in place only at its end, so what the reader would see
// is the state before the run, and a first run finds nothing there.
bool RebuiltByRun(const RebuiltByThisRun& rebuilt, std::string_view dosName) {
  return rebuilt && rebuilt(HostPath(dosName));
}

// Reads every whole record behind the head into a node of its own, in file
// order; nameOf gives a record's area name. A torn last record holds no
// whole area; it is passed over rather than stopping the run.
template <typename NameOf>
void ReadRecords(RecordFile& file, std::size_t recordSize, uint64_t headSize, BbsKind kind,
                 NameOf nameOf) {
  const uint64_t size = file.Size();
  const uint64_t count = size > headSize ? (size - headSize) / recordSize : 0;
  if (count == 0) return;
  BbsAreaList& list = TheBbsAreaList();
  list.nodes.reserve(static_cast<std::size_t>(count));
  AdviseHugePages(list.nodes.data(), list.nodes.capacity() * sizeof(BbsAreaNode));
  file.Seek(headSize);
  RecordReader reader(file, recordSize, RecordReader::Tail::kIgnored);
  while (const uint8_t* record = reader.Next()) list.Append(kind, nameOf(record));
}

// The directory named in config.ra as a prefix for "files.ra". A DOS
// directory name holds no spaces, so any in the field are dropped.
std::string FilesRaDirectory(const uint8_t* config) {
  std::string directory =
      ReadCountedText(config + kConfigRaDirectoryOffset, kConfigRaDirectoryCapacity);
  std::erase(directory, ' ');
  return DosDirectory(directory).Prefix(kConfigRaDirectoryCapacity);
}

}  // namespace

void CheckSuperBbsConfig() {
  // SCONFIG.BBS is only looked for: without it SuperBBS is not set up
  // there, which is worth a warning, but the area file may still be good.
  RecordFile config;
  if (OpenFileChecked(config, EnvDirectory("SBBS") + "sconfig.bbs")) {
    config.CloseQuietly();
  } else if (!config.OpenFoundNoFile()) {
    StopUnreadable("SCONFIG.BBS", config.OpenFailure());
  } else {
    Console::Standard().Bell();
    Console::Standard().WriteLine(kSconfigMissing);
    LogWarning("  " + std::string(kSconfigMissing));
  }
}

void ReadSuperBbsAreas(const RebuiltByThisRun& rebuilt) {
  ClearBbsAreaList();
  CheckSuperBbsConfig();
  const std::string name = EnvDirectory("SBBS") + "zepearch.bbs";
  RecordFile file;
  if (file.Open(name, RecordFile::Mode::kRead)) {
    // A name length beyond the name field is cut there: the name must not
    // take bytes of the next field.
    ReadRecords(file, SuperBbsAreaRecord::kSize, 0, kKindSuperBbs,
                [](const uint8_t* p) { return CountedTextView(p, kSuperBbsNameCapacity); });
    file.Close();
  } else if (!file.OpenFoundNoFile() || !RebuiltByRun(rebuilt, name)) {
    StopNotFound("ZEPEARCH.BBS", file.OpenFailure());
  }
  MergeZepArea();
}

void ReadRaAreas() {
  ClearBbsAreaList();
  // A config.ra shorter than its record is read as far as it goes, the rest
  // being zero: what counts is the directory field, and a file that holds
  // it is still usable. Only a missing or empty file says RA is not there.
  std::array<uint8_t, kConfigRaSize> config{};
  {
    RecordFile file;
    if (!file.Open(EnvDirectory("RA") + "config.ra", RecordFile::Mode::kRead))
      StopNotFound("CONFIG.RA", file.OpenFailure());
    if (file.Size() == 0) StopNotFound("CONFIG.RA", file.HostName() + ": the file is empty");
    file.ReadSome(std::span<uint8_t>(config));
    file.Close();
  }

  RecordFile file;
  if (!file.Open(FilesRaDirectory(config.data()) + "files.ra", RecordFile::Mode::kRead))
    StopNotFound("FILES.RA", file.OpenFailure());
  ReadRecords(file, kRaAreaSize, 0, kKindRa,
              [](const uint8_t* p) { return CountedTextView(p, kRaNameCapacity); });
  file.Close();
  MergeZepArea();
}

void ReadCtlAreas(const RebuiltByThisRun& rebuilt) {
  ClearBbsAreaList();
  constexpr std::string_view kName = "zepearch.ctl";
  TextReader file;
  if (OpenTextChecked(file, kName)) {
    BbsAreaList& list = TheBbsAreaList();
    std::string line;
    while (file.ReadLine(line)) {
      if (line.empty()) continue;
      list.Append(kKindCtl, ParseCtlLine(line).name);
    }
    file.Close();
  } else if (!file.OpenFoundNoFile() || !RebuiltByRun(rebuilt, kName)) {
    StopNotFound("ZEPEARCH.CTL", file.OpenFailure());
  }
  MergeZepArea();
}

void ReadNemtAreas() {
  ClearBbsAreaList();
  RecordFile file;
  if (!OpenFileChecked(file, EnvDirectory("NEMT") + "neecho.cff"))
    StopNotFound("NEECHO.CFF", file.OpenFailure());
  ReadRecords(file, NemtEchoRecord::kSize, kNemtHeadSize, kKindNemt, [](const uint8_t* p) {
    return CountedTextView(p + OffsetOf(kNemtEchoLayout, "echoTag"),
                           decltype(NemtEchoRecord::echoTag)::kCapacity);
  });
  file.Close();
  MergeZepArea();
}

void ReadProBoardAreas(const RebuiltByThisRun& rebuilt) {
  ClearBbsAreaList();
  const std::string name = EnvDirectory("PROBOARD") + "filecfg.pro";
  RecordFile file;
  if (file.Open(name, RecordFile::Mode::kRead)) {
    ReadRecords(file, ProBoardAreaRecord::kSize, 0, kKindProBoard,
                [](const uint8_t* p) { return NulTextView(p); });
    file.Close();
  } else if (!file.OpenFoundNoFile() || !RebuiltByRun(rebuilt, name)) {
    StopNotFound("FILECFG.PRO", file.OpenFailure());
  }
  MergeZepArea();
}

void ReadBbsAreas(uint8_t bbsSystem, const RebuiltByThisRun& rebuilt) {
  switch (bbsSystem) {
    case kBbsSuperBbs:
      ReadSuperBbsAreas(rebuilt);
      return;
    case kBbsRa1:
      ReadRaAreas();
      return;
    case kBbsCtl:
      ReadCtlAreas(rebuilt);
      return;
    case kBbsNemt:
      ReadNemtAreas();
      return;
    case kBbsProBoard:
      ReadProBoardAreas(rebuilt);
      return;
  }
  // RA2 (and any code without a reader): no areas are known.
  ClearBbsAreaList();
}

}  // namespace orv
