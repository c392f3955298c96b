// The batch update, both forms:
//
// automatic   every area of NE_AUTO.IFE is appended, in place, to every
//             enabled target that exists;
// conversion  the chosen targets are rebuilt from every echo of NEECHO.CFF.
//             Each is written into a temporary file beside it and put in
//             place only when the whole run has completed, so a run that
//             stops half-way leaves every target as it was.
//
// Per area the working parameters are the group's record (else the default
// record); in the conversion run an echo's override replaces single target
// parts. The writers then fill one record or line per target, in the order
// SuperBBS, ZEPEARCH.CTL, ZEP, Portal-OK-File, ProBoard. An override touches
// only its own part's fields, so each target can be written on its own: the
// conversion gives every target a thread that goes through the echoes for
// it, while the main thread shows them; a failure ends the run as it would
// in one pass, at the earliest area and, there, the first part.
#include "app/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/area_writers.h"
#include "app/portal_ok_record.h"
#include "app/proboard_area_record.h"
#include "app/startup.h"
#include "app/superbbs_area_record.h"
#include "config/configuration.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "zep/area_list_readers.h"
#include "zep/bbs_area_list.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {

namespace {

// How many input records ahead the conversion asks for its lookups.
constexpr std::size_t kLookAhead = 8;
// The area of no failure.
constexpr uint64_t kNoArea = UINT64_MAX;

// The conversion decodes an echo's texts straight into its area.
static_assert(decltype(NemtEchoRecord::echoTag)::kCapacity ==
              decltype(NemtNewAreaRecord::echoTag)::kCapacity);
static_assert(decltype(NemtEchoRecord::areaPath)::kCapacity ==
              decltype(NemtNewAreaRecord::areaPath)::kCapacity);
static_assert(decltype(NemtEchoRecord::description)::kCapacity ==
              decltype(NemtNewAreaRecord::description)::kCapacity);

// A host path as an absolute, lexically normal one, so that names built
// from different directories ("./ZEPEARCH.CTL", "zepearch.ctl") compare.
std::string Absolute(const std::string& hostPath) {
  if (hostPath.empty()) return hostPath;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(hostPath, error);
  return error ? hostPath : path.lexically_normal().string();
}

// One target file of the run.
//
// Automatic run: the existing file gains the new records at its end. They
// are not written into it in place: a kill can cut any write short where it
// crosses a page boundary of the file, which would leave a part of a record
// at its end. So the old content and the new records go into a replacement
// that takes the file's place when the run completes, or, with the records
// written so far, when it stops with an error. Only a target that is no
// regular file (a device) is written in place.
// Conversion run: the file is rebuilt in a temporary file that replaces it
// when the whole run has completed.
// Dry run: the file is only checked as the real run would open it, and the
// records it would get are counted.
class Target {
 public:
  ~Target() {
    // The records written so far stay, whatever ends the run.
    try {
      if (appending_) replacement_.Commit();
      if (inPlace_) file_.Close();
    } catch (const RuntimeError&) {
    }
  }

  bool OpenAppend(const std::string& name, bool dry) {
    const RecordFile::Mode mode = dry ? RecordFile::Mode::kRead : RecordFile::Mode::kReadWriteAtEnd;
    if (!file_.Open(name, mode)) return false;
    hostName_ = file_.HostName();
    if (dry && access(hostName_.c_str(), W_OK) != 0) return Drop();
    if (!dry && !IsRegularFile(hostName_)) {
      inPlace_ = true;
    } else if (!dry && !BeginAppending(name)) {
      return Drop();
    }
    open_ = true;
    return true;
  }

  bool OpenRebuild(const std::string& name, bool dry) {
    hostName_ = HostPath(name);
    if (dry) {
      if (!CouldBeCreated(hostName_)) return false;
    } else if (!replacement_.Begin(name)) {
      return false;
    }
    rebuildHostName_ = Absolute(hostName_);
    rebuilding_ = !dry;
    open_ = true;
    return true;
  }

  // Leaves the target out of the run again, untouched.
  bool Drop() {
    file_.CloseQuietly();
    replacement_.Abandon();
    open_ = appending_ = rebuilding_ = inPlace_ = false;
    return false;
  }

  bool IsOpen() const { return open_; }
  uint64_t ExistingSize() { return file_.Size(); }
  const std::string& HostName() const { return hostName_; }
  const std::string& RebuildHostName() const { return rebuildHostName_; }
  uint64_t Records() const { return records_; }

  // One record (or line), or with counts false a block that is no record.
  void Write(std::span<const uint8_t> bytes, bool counts = true) {
    if (counts) ++records_;
    if (rebuilding_ || appending_) {
      replacement_.file().Write(bytes);
    } else if (inPlace_) {
      file_.Write(bytes);
    }
  }

  // Writes out all the target holds and lets the disk start on it: done
  // for every target before any is put in place, a write that failed stops
  // the run while every target is still as it was, and the disks work on
  // all of them at once.
  void HandToDisk() {
    if (!appending_ && !rebuilding_) return;
    replacement_.file().Flush();
    replacement_.file().StartWriteBack();
  }

  // Puts an appended or rebuilt file in place. The target still counts as
  // part of the run.
  void Finish() {
    if (inPlace_) {
      inPlace_ = false;
      file_.Close();
    }
    file_.CloseQuietly();
    if (appending_ || rebuilding_) {
      appending_ = rebuilding_ = false;
      replacement_.Commit();
    }
  }

 private:
  static bool IsRegularFile(const std::string& hostName) {
    struct stat st;
    return stat(hostName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }

  // The replacement starts as a copy of the file.
  bool BeginAppending(const std::string& name) {
    if (!replacement_.Begin(name)) return false;
    file_.Seek(0);
    std::vector<uint8_t> buffer(64 * 1024);
    while (std::size_t got = file_.ReadSome(buffer))
      replacement_.file().Write(std::span(buffer.data(), got));
    appending_ = true;
    return true;
  }

  // What creating a temporary file beside the target needs.
  static bool CouldBeCreated(const std::string& hostName) {
    if (hostName.empty()) return false;
    struct stat st;
    if (stat(hostName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    const std::string parent = std::filesystem::path(Absolute(hostName)).parent_path().string();
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(parent.c_str(), W_OK) == 0;
  }

  RecordFile file_;
  FileReplacement replacement_;
  bool open_ = false;
  bool appending_ = false;
  bool rebuilding_ = false;
  bool inPlace_ = false;  // appending straight to a file that is no regular file
  uint64_t records_ = 0;
  std::string hostName_;
  std::string rebuildHostName_;
};

// A line and its CR LF; `line` gains the line end.
void WriteLine(Target& target, std::string& line) {
  line += "\r\n";
  target.Write(std::span(reinterpret_cast<const uint8_t*>(line.data()), line.size()));
}

// The number in decimal, at least three digits with leading zeros.
void AppendListNumber(std::string& out, uint64_t number) {
  char digits[24];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count < 3) digits[count++] = '0';
  while (count > 0) out += digits[--count];
}

template <typename Record>
void WriteRecord(Target& target, const Record& record) {
  std::array<uint8_t, Record::kSize> bytes;
  record.encode(bytes.data());
  target.Write(bytes);
}

class BatchRun {
 public:
  BatchRun(bool conversion, uint16_t targets, bool dryRun)
      : conversion_(conversion),
        targets_(targets),
        dryRun_(dryRun),
        config_(TheConfiguration()),
        console_(Console::Standard()) {}

  void Run();

 private:
  bool Wants(uint16_t bit) const { return (targets_ & bit) != 0; }
  void OpenInput();
  void OpenTargets();
  bool OpenAppendChecked(Target& target, const std::string& name, std::string_view shownName,
                         std::size_t recordSize);
  // Automatic run: ZEPAREA.CFG to append to.
  bool OpenZep();
  // Conversion: ZEPAREA.CFG begun anew when ZEP is set up; ReadZepAreas
  // then reads ZEP's areas and the old file's leading block.
  void OpenZepRebuild();
  void ReadZepAreas();
  bool RebuiltByRun(const std::string& hostPath) const;
  void CountExistingAreas();
  void WriteMagics();

  // The parts of the run, in the order each area is written to them.
  enum class Part { kSuperBbs, kCtl, kZep, kPortal, kProBoard };
  Target& TargetOf(Part part);

  // What one pass over the areas keeps of its own: the area at hand, the
  // lookups made for it, and buffers kept from area to area to spare
  // allocations.
  struct AreaPass {
    NemtNewAreaRecord area;
    const AreaParams* groupParams = nullptr;  // of the area's group; null: defaults
    const EchoNode* echo = nullptr;           // conversion: the echo's overrides
    std::vector<std::optional<const AreaParams*>> groupParamsAt;
    std::string line;  // the console line
    std::string listPath;
    std::string ctlLine;
    ProBoardAreaRecord proBoardRecord;
  };

  // Automatic run: the next area of NE_AUTO.IFE, shown on the console.
  bool NextNewArea(AreaPass& pass);
  // Conversion: the echo record as the pass's area, with its group's
  // parameters and its overrides; `records` is the reader it came from.
  void TakeEcho(const uint8_t* bytes, const RecordReader& records, AreaPass& pass, bool zep);
  void TrimAreaPath(AreaPass& pass);
  void WriteArea(AreaPass& pass);
  void WriteAreaTo(Part part, AreaPass& pass);
  std::string_view ListPath(AreaPass& pass, uint64_t& counter);
  // The parameters of the group of that name (the first one, whatever the
  // case), or null for the defaults.
  const AreaParams* GroupParamsNamed(std::string_view groupName);
  // The same for the name of the group at that index, looked up once a pass.
  const AreaParams* GroupParamsAt(AreaPass& pass, std::size_t groupIndex);

  // The conversion's areas: every target is written by a pass of its own,
  // all at once, while this thread reads ZEP's areas (ZEP's pass starts
  // once they are in) and shows the echoes.
  void Convert();
  // A pass that fails keeps its area in failedAt when no pass failed
  // before it; the others go on to that area, no further.
  void ConvertPart(Part part, std::atomic<bool>& stop, std::atomic<uint64_t>& failedAt,
                   uint64_t& failedArea, std::exception_ptr& error);
  void ShowEchoes(const std::atomic<uint64_t>& failedAt);

  void Finish();
  void ReportDryRun();

  const bool conversion_;
  const uint16_t targets_;
  const bool dryRun_;
  Configuration& config_;
  Console& console_;

  NemtMainRecord nemtMain_;
  RecordFile input_;
  uint64_t inputRemaining_ = 0;
  std::optional<RecordReader> inputRecords_;

  Target superBbs_, proBoard_, ctl_, portal_, zep_;
  bool zepConfigured_ = false;  // conversion: ZEP.CFG is there
  std::size_t zepRecordSize_ = ZepAreaRecord::kSize;

  bool appendDescription_ = true;
  uint64_t superBbsCounter_ = 0;  // the SuperBBS pass's alone
  uint64_t proBoardCounter_ = 0;  // the ProBoard pass's alone
  // The numbered lists' directory and "FILES", ahead of the number.
  std::string listPrefix_;
};

void BatchRun::Run() {
  if (!ReadNemtMain(TheStartupState().nemtDirectory, nemtMain_)) {
    console_.WriteLine("Error opening NEMAIN.CFF! Aborted...");
    throw ProgramStop(kErrorStopStatus);
  }
  OpenInput();
  OpenTargets();
  appendDescription_ = !(zep_.IsOpen() && TheZepConfig().bbsSystem != kBbsNemt);
  std::string directory = config_.mainSettings.altDirectory.str();
  if ((directory.empty() || directory.back() != '\\') &&
      directory.size() < decltype(MainSettings::altDirectory)::kCapacity)
    directory += '\\';
  listPrefix_ = directory + "FILES";
  if (!conversion_ && inputRemaining_ > 0) CountExistingAreas();
  if (conversion_) {
    if (portal_.IsOpen()) WriteMagics();
    Convert();
  } else {
    AreaPass pass;
    while (NextNewArea(pass)) WriteArea(pass);
  }
  Finish();
}

void BatchRun::OpenInput() {
  if (conversion_) {
    const std::string name = TheStartupState().nemtDirectory + "NEECHO.CFF";
    if (!OpenFileChecked(input_, name)) {
      console_.WriteLine("ERROR: Could not open NEECHO.CFF!");
      throw ProgramStop(kErrorStopStatus);
    }
    // Only a whole file is converted: a head and whole records, or nothing
    // is touched.
    const uint64_t size = input_.Size();
    if (size < kNemtHeadSize || (size - kNemtHeadSize) % NemtEchoRecord::kSize != 0)
      throw RuntimeError(kDiskReadError, input_.HostName());
    std::array<uint8_t, kNemtHeadSize> head;
    input_.Read(head);
    inputRemaining_ = size - kNemtHeadSize;
  } else {
    const std::string name = nemtMain_.newAreaDir + "NE_AUTO.IFE";
    if (!input_.Open(name, RecordFile::Mode::kRead)) {
      console_.WriteLine("Nothing to do.... (NE_AUTO.IFE not exist)");
      console_.WriteLine();
      throw ProgramStop(0);
    }
    const uint64_t size = input_.Size();
    if (size % NemtNewAreaRecord::kSize != 0) throw RuntimeError(kDiskReadError, input_.HostName());
    inputRemaining_ = size;
  }
}

// An existing target must hold whole records, or new records would land at
// shifted offsets; such a target is left out of the run.
bool BatchRun::OpenAppendChecked(Target& target, const std::string& name,
                                 std::string_view shownName, std::size_t recordSize) {
  if (!target.OpenAppend(name, dryRun_)) return false;
  if (target.ExistingSize() % recordSize == 0) return true;
  target.Drop();
  console_.WriteLine("ERROR: " + std::string(shownName) +
                     " ends in a partial record! Not updated...");
  return false;
}

void BatchRun::OpenTargets() {
  const std::string sbbsDir = EnvDirectory("SBBS");
  if (Wants(kTargetSuperBbs)) {
    const std::string name = sbbsDir + "zepearch.bbs";
    bool opened =
        conversion_ ? superBbs_.OpenRebuild(name, dryRun_)
                    : OpenAppendChecked(superBbs_, name, "zepearch.bbs", SuperBbsAreaRecord::kSize);
    if (opened) console_.WriteLine("\xFE Updating SuperBBS-Config...");
  }
  if (Wants(kTargetProBoard)) {
    const std::string name = EnvDirectory("PROBOARD") + "FILECFG.PRO";
    bool opened =
        conversion_ ? proBoard_.OpenRebuild(name, dryRun_)
                    : OpenAppendChecked(proBoard_, name, "FILECFG.PRO", ProBoardAreaRecord::kSize);
    if (opened) console_.WriteLine("\xFE Updating Proboard-Config...");
  }
  if (Wants(kTargetCtl)) {
    const std::string name = sbbsDir + "ZEPEARCH.CTL";
    bool opened = conversion_ ? ctl_.OpenRebuild(name, dryRun_) : ctl_.OpenAppend(name, dryRun_);
    if (opened) console_.WriteLine("\xFE Updating ZEPEARCH.CTL...");
  }
  if (Wants(kTargetPortal)) {
    const std::string portalPath = config_.mainSettings.portalPath.str();
    const std::string name = portalPath.empty() ? "PORTAL.OKF" : portalPath + "\\PORTAL.OKF";
    bool opened = conversion_
                      ? portal_.OpenRebuild(name, dryRun_)
                      : OpenAppendChecked(portal_, name, "PORTAL.OKF", PortalOkRecord::kSize);
    if (opened) console_.WriteLine("\xFE Updating Portal-OK-File...");
  }
  if (conversion_) {
    // The conversion reads ZEP's areas, and says so, once the other passes
    // are under way (Convert).
    if (Wants(kTargetZep)) OpenZepRebuild();
    return;
  }
  if (Wants(kTargetZep) && OpenZep()) console_.WriteLine("\xFE Updating ZEP-Config...");
  console_.WriteLine();
}

bool BatchRun::RebuiltByRun(const std::string& hostPath) const {
  for (const std::string& rebuilt :
       {superBbs_.RebuildHostName(), proBoard_.RebuildHostName(), ctl_.RebuildHostName()}) {
    if (!rebuilt.empty() && SameIgnoringAsciiCase(rebuilt, Absolute(hostPath))) return true;
  }
  return false;
}

bool BatchRun::OpenZep() {
  const std::string zepDir = ZepUnit().zepDirectory;
  {
    TextReader zepConfig;
    if (!zepConfig.Open(zepDir + "ZEP.CFG")) return false;
  }
  if (!zep_.OpenAppend(zepDir + "ZEPAREA.CFG", dryRun_)) return false;
  const uint64_t size = zep_.ExistingSize();
  // A file of only its leading block holds no records yet: it takes today's
  // 92-byte form.
  zepRecordSize_ = size <= ZepAreaRecord::kLeadingBlockSize ? ZepAreaRecord::kSize
                                                            : DetectZepAreaRecordSize(size);
  const bool whole = size % zepRecordSize_ == 0 ||
                     (size >= ZepAreaRecord::kLeadingBlockSize &&
                      (size - ZepAreaRecord::kLeadingBlockSize) % zepRecordSize_ == 0);
  if (whole) return true;
  zep_.Drop();
  console_.WriteLine("ERROR: ZEPAREA.CFG ends in a partial record! Not updated...");
  return false;
}

void BatchRun::OpenZepRebuild() {
  const std::string zepDir = ZepUnit().zepDirectory;
  {
    TextReader zepConfig;
    if (!zepConfig.Open(zepDir + "ZEP.CFG")) return;
  }
  zepConfigured_ = true;
  // The new file is begun before ZEP's areas are read: whether it can be
  // tells how the other targets name their areas. Until the run completes
  // the old file stays as it is, so the reading is not changed by it.
  zep_.OpenRebuild(zepDir + "ZEPAREA.CFG", dryRun_);
}

void BatchRun::ReadZepAreas() {
  if (!zepConfigured_) return;
  // The areas ZEP knows, with their old ZEPAREA.CFG values, before the file
  // is rebuilt.
  ReadBbsAreas(TheZepConfig().bbsSystem,
               [this](const std::string& hostPath) { return RebuiltByRun(hostPath); });
  if (!zep_.IsOpen()) return;
  LeadingBlock block;
  {
    RecordFile old;
    if (OpenFileChecked(old, ZepUnit().zepDirectory + "ZEPAREA.CFG")) block = ReadLeadingBlock(old);
  }
  zep_.Write(block.bytes, false);
  console_.WriteLine("\xFE Updating ZEP-Config...");
}

void BatchRun::CountExistingAreas() {
  const bool numbered = config_.mainSettings.filesBbsMode == 1;
  if (superBbs_.IsOpen() && numbered) {
    ClearBbsAreaList();
    ReadSuperBbsAreas();
    superBbsCounter_ = TheBbsAreaList().nodes.size();
  }
  if (proBoard_.IsOpen() && numbered) {
    ClearBbsAreaList();
    ReadProBoardAreas();
    proBoardCounter_ = TheBbsAreaList().nodes.size();
  }
  ClearBbsAreaList();
}

void BatchRun::WriteMagics() {
  for (const MagicNode& node : config_.magicList)
    WriteRecord(portal_, FillPortalMagicRecord(node.magic));
}

Target& BatchRun::TargetOf(Part part) {
  switch (part) {
    case Part::kSuperBbs:
      return superBbs_;
    case Part::kCtl:
      return ctl_;
    case Part::kZep:
      return zep_;
    case Part::kPortal:
      return portal_;
    case Part::kProBoard:
      break;
  }
  return proBoard_;
}

bool BatchRun::NextNewArea(AreaPass& pass) {
  if (!inputRecords_) inputRecords_.emplace(input_, NemtNewAreaRecord::kSize);
  const uint8_t* bytes = inputRecords_->Next();
  if (!bytes) return false;
  pass.area = NemtNewAreaRecord::decode(bytes);
  pass.groupParams = GroupParamsNamed(pass.area.groupName.view());
  pass.echo = nullptr;
  pass.line.assign("Found new Area: ").append(pass.area.echoTag.view()).append(" - Group: ");
  pass.line.append(pass.area.groupName.view());
  console_.WriteLine(pass.line);
  TrimAreaPath(pass);
  return true;
}

void BatchRun::TakeEcho(const uint8_t* bytes, const RecordReader& records, AreaPass& pass,
                        bool zep) {
  // The lookups of an area wait on memory; asking for those of an area
  // some records ahead lets them overlap.
  if (const uint8_t* ahead = records.Peek(kLookAhead)) {
    const std::string_view tag = CountedTextView(ahead + NemtEchoRecord::kEchoTagOffset,
                                                 decltype(NemtEchoRecord::echoTag)::kCapacity);
    config_.PrefetchEcho(UpcaseShort(tag).view());
    if (zep) TheBbsAreaList().PrefetchZepName(tag);
  }
  // The echo's texts go straight into the area; an echo record holds the
  // same fields, of the same capacities, as a new-area record.
  NemtNewAreaRecord& area = pass.area;
  area.echoTag.decode(bytes + NemtEchoRecord::kEchoTagOffset);
  area.areaPath.decode(bytes + NemtEchoRecord::kAreaPathOffset);
  area.description.decode(bytes + NemtEchoRecord::kDescriptionOffset);
  const uint16_t groupIndex = GetU16(bytes + NemtEchoRecord::kGroupIndexOffset);
  // An echo whose group index lies beyond the groups has no group.
  pass.groupParams = nullptr;
  area.groupName = {};
  if (groupIndex < config_.groupList.size()) {
    area.groupName = config_.groupList[groupIndex].params.groupName;
    pass.groupParams = GroupParamsAt(pass, groupIndex);
  }
  pass.echo = config_.FindEcho(area.echoTag.view());
  TrimAreaPath(pass);
}

void BatchRun::TrimAreaPath(AreaPass& pass) {
  // One trailing backslash goes, except behind a drive (C:\ stays whole).
  std::string_view path = pass.area.areaPath.view();
  if (!path.empty() && path.back() == '\\' && !(path.size() >= 2 && path[path.size() - 2] == ':'))
    pass.area.areaPath.length--;
}

void BatchRun::Convert() {
  std::vector<Part> parts;
  for (Part part : {Part::kSuperBbs, Part::kCtl, Part::kZep, Part::kPortal, Part::kProBoard}) {
    if (TargetOf(part).IsOpen()) parts.push_back(part);
  }
  std::atomic<bool> stop{false};
  std::atomic<uint64_t> failedAt{kNoArea};
  std::vector<uint64_t> failedAreas(parts.size(), kNoArea);
  std::vector<std::exception_ptr> errors(parts.size());
  std::vector<std::thread> passes;
  const auto joinAll = [&] {
    for (std::thread& pass : passes) {
      if (pass.joinable()) pass.join();
    }
  };
  // A part that gets no thread of its own is written here, after the echoes
  // are shown.
  std::vector<std::size_t> unthreaded;
  const auto start = [&](std::size_t k) {
    try {
      passes.emplace_back([this, &parts, &stop, &failedAt, &failedAreas, &errors, k] {
        ConvertPart(parts[k], stop, failedAt, failedAreas[k], errors[k]);
      });
    } catch (const std::system_error&) {
      unthreaded.push_back(k);
    }
  };
  try {
    // ZEP's pass needs ZEP's areas; the others start while they are read.
    std::size_t zepPass = parts.size();
    for (std::size_t k = 0; k < parts.size(); ++k) {
      if (parts[k] == Part::kZep) {
        zepPass = k;
      } else {
        start(k);
      }
    }
    ReadZepAreas();
    console_.WriteLine();
    if (zepPass < parts.size()) start(zepPass);
    ShowEchoes(failedAt);
    for (std::size_t k : unthreaded)
      ConvertPart(parts[k], stop, failedAt, failedAreas[k], errors[k]);
  } catch (...) {
    stop = true;
    joinAll();
    throw;
  }
  joinAll();
  // The run stops where a single pass would have: at the earliest area that
  // failed, and there at the part it writes first.
  std::size_t first = parts.size();
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (errors[k] && (first == parts.size() || failedAreas[k] < failedAreas[first])) first = k;
  }
  if (first < parts.size()) std::rethrow_exception(errors[first]);
}

void BatchRun::ConvertPart(Part part, std::atomic<bool>& stop, std::atomic<uint64_t>& failedAt,
                           uint64_t& failedArea, std::exception_ptr& error) {
  uint64_t index = 0;
  try {
    // A reader of its own: each pass goes through the echoes at its pace.
    RecordFile input;
    input.OpenOrFail(TheStartupState().nemtDirectory + "NEECHO.CFF", RecordFile::Mode::kRead);
    input.Seek(kNemtHeadSize);
    RecordReader records(input, NemtEchoRecord::kSize);
    AreaPass pass;
    const bool zep = part == Part::kZep;
    // An area behind one that failed in another pass is never reached.
    while (!stop.load(std::memory_order_relaxed) &&
           index <= failedAt.load(std::memory_order_relaxed)) {
      const uint8_t* bytes = records.Next();
      if (!bytes) break;
      TakeEcho(bytes, records, pass, zep);
      WriteAreaTo(part, pass);
      ++index;
    }
  } catch (...) {
    failedArea = index;
    error = std::current_exception();
    uint64_t earliest = failedAt.load();
    while (index < earliest && !failedAt.compare_exchange_weak(earliest, index)) {
    }
  }
}

void BatchRun::ShowEchoes(const std::atomic<uint64_t>& failedAt) {
  RecordReader records(input_, NemtEchoRecord::kSize);
  std::string line;
  // The echoes are shown up to the area a pass failed at, as one pass over
  // the areas shows them before it stops there.
  for (uint64_t index = 0; index <= failedAt.load(std::memory_order_relaxed); ++index) {
    const uint8_t* bytes = records.Next();
    if (!bytes) return;
    const uint16_t groupIndex = GetU16(bytes + NemtEchoRecord::kGroupIndexOffset);
    line.assign("Echo: ")
        .append(CountedTextView(bytes + NemtEchoRecord::kEchoTagOffset,
                                decltype(NemtEchoRecord::echoTag)::kCapacity))
        .append(" - Group: ");
    if (groupIndex < config_.groupList.size())
      line.append(config_.groupList[groupIndex].params.groupName.view());
    console_.ToColumnOne();
    console_.Write(line);
    console_.ClearToEndOfRow();
  }
}

std::string_view BatchRun::ListPath(AreaPass& pass, uint64_t& counter) {
  std::string& name = pass.listPath;
  const std::string_view path = pass.area.areaPath.view();
  if (config_.mainSettings.filesBbsMode == 0) {
    name.assign(path).append(!path.empty() && path.back() == '\\' ? "FILES.BBS" : "\\FILES.BBS");
    return name;
  }
  ++counter;
  name.assign(listPrefix_);
  AppendListNumber(name, counter);
  name.append(".BBS");
  return name;
}

const AreaParams* BatchRun::GroupParamsNamed(std::string_view groupName) {
  if (groupName.empty() || config_.groupList.empty()) return nullptr;
  const GroupNode* group = config_.FindGroup(groupName);
  return group ? &group->params : nullptr;
}

const AreaParams* BatchRun::GroupParamsAt(AreaPass& pass, std::size_t groupIndex) {
  if (pass.groupParamsAt.empty()) pass.groupParamsAt.assign(config_.groupList.size(), std::nullopt);
  std::optional<const AreaParams*>& known = pass.groupParamsAt[groupIndex];
  if (!known) known = GroupParamsNamed(config_.groupList[groupIndex].params.groupName.view());
  return *known;
}

void BatchRun::WriteArea(AreaPass& pass) {
  for (Part part : {Part::kSuperBbs, Part::kCtl, Part::kZep, Part::kPortal, Part::kProBoard}) {
    if (TargetOf(part).IsOpen()) WriteAreaTo(part, pass);
  }
}

// Each part starts from the group's parameters and takes the echo's own
// values for its fields alone, so the parts can be written apart.
void BatchRun::WriteAreaTo(Part part, AreaPass& pass) {
  AreaParams params = pass.groupParams ? *pass.groupParams : config_.defaultAreaParams;
  const EchoNode* echo = pass.echo;
  const NemtNewAreaRecord& area = pass.area;
  switch (part) {
    case Part::kSuperBbs:
      if (echo && echo->overrideSbbs) CopySbbsParams(echo->params, params);
      WriteRecord(superBbs_, FillSuperBbsRecord(area, params, appendDescription_,
                                                ListPath(pass, superBbsCounter_)));
      return;
    case Part::kCtl:
      if (echo && echo->overrideSbbs) CopySbbsParams(echo->params, params);
      MakeCtlLine(area, params, appendDescription_, pass.ctlLine);
      WriteLine(ctl_, pass.ctlLine);
      return;
    case Part::kZep: {
      if (echo && echo->overrideZep) CopyZepParams(echo->params, params);
      const BbsAreaList& list = TheBbsAreaList();
      const BbsAreaNode* node = conversion_ ? list.FindByZepName(area.echoTag.view()) : nullptr;
      std::optional<ZepAreaRecord> carried;
      if (node) carried = list.ZepArea(*node);
      const ZepAreaRecord record =
          FillZepAreaRecord(area.echoTag.view(), params, carried ? &*carried : nullptr);
      std::array<uint8_t, ZepAreaRecord::kSize> bytes;
      record.encode(bytes.data(), zepRecordSize_);
      zep_.Write(std::span(bytes.data(), zepRecordSize_));
      return;
    }
    case Part::kPortal:
      if (echo && echo->overridePop) CopyPopParams(echo->params, params);
      WriteRecord(portal_, FillPortalAreaRecord(area.areaPath.view(), params));
      return;
    case Part::kProBoard:
      if (echo && echo->overridePb) CopyPbParams(echo->params, params);
      FillProBoardRecord(area, params, appendDescription_, ListPath(pass, proBoardCounter_),
                         pass.proBoardRecord);
      WriteRecord(proBoard_, pass.proBoardRecord);
      return;
  }
}

void BatchRun::Finish() {
  input_.Close();
  for (Target* target : {&superBbs_, &ctl_, &zep_, &proBoard_, &portal_}) target->HandToDisk();
  superBbs_.Finish();
  ctl_.Finish();
  zep_.Finish();
  proBoard_.Finish();
  portal_.Finish();
  if (dryRun_) {
    console_.WriteLine();
    ReportDryRun();
    return;
  }
  if (config_.mainSettings.deleteAutoFile == 1) DeleteFile(nemtMain_.newAreaDir + "NE_AUTO.IFE");
  console_.WriteLine();
}

void BatchRun::ReportDryRun() {
  console_.WriteLine("Dry run, no file was changed:");
  const std::pair<const Target*, const char*> targets[] = {{&superBbs_, "records"},
                                                           {&proBoard_, "records"},
                                                           {&ctl_, "lines"},
                                                           {&portal_, "records"},
                                                           {&zep_, "records"}};
  for (const auto& [target, unit] : targets) {
    if (!target->IsOpen()) continue;
    const std::string count = std::to_string(target->Records()) + " " + unit;
    console_.WriteLine("  " + Utf8ToCp437(target->HostName()) + ": " +
                       (conversion_ ? "would hold " + count : count + " would be appended"));
  }
  const std::string autoFile = nemtMain_.newAreaDir + "NE_AUTO.IFE";
  if (config_.mainSettings.deleteAutoFile == 1 && FileExists(autoFile))
    console_.WriteLine("  " + Utf8ToCp437(HostPath(autoFile)) + ": would be removed");
}

}  // namespace

void RunBatchUpdate(bool conversion, uint16_t targets, bool dryRun) {
  BatchRun(conversion, targets, dryRun).Run();
}

}  // namespace orv
