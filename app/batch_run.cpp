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
// SuperBBS, ZEPEARCH.CTL, ZEP, Portal-OK-File, ProBoard.
#include "app/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <span>
#include <string>
#include <string_view>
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
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "zep/area_list_readers.h"
#include "zep/bbs_area_list.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {

namespace {

// A host path as an absolute, lexically normal one, so that names built
// from different directories ("./ZEPEARCH.CTL", "zepearch.ctl") compare.
std::string Absolute(const std::string& hostPath) {
  if (hostPath.empty()) return hostPath;
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(hostPath, error);
  return error ? hostPath : path.lexically_normal().string();
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// One target file of the run.
//
// Automatic run: the existing file is appended to in place. Records are
// written whole, each batch with one write of its own, so a run that is
// killed leaves only whole records at the end of the file.
// Conversion run: the file is rebuilt in a temporary file that replaces it
// when the whole run has completed.
// Dry run: the file is only checked as the real run would open it, and the
// records it would get are counted.
class Target {
 public:
  ~Target() {
    // The records written so far stay, whatever ends the run.
    if (appending_) {
      try {
        FlushPending();
      } catch (const RuntimeError&) {
      }
    }
  }

  bool OpenAppend(const std::string& name, bool dry) {
    const RecordFile::Mode mode = dry ? RecordFile::Mode::kRead : RecordFile::Mode::kReadWriteAtEnd;
    if (!file_.Open(name, mode)) return false;
    hostName_ = file_.HostName();
    if (dry && access(hostName_.c_str(), W_OK) != 0) return Drop();
    appending_ = !dry;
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
    open_ = appending_ = rebuilding_ = false;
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
    if (rebuilding_) {
      replacement_.file().Write(bytes);
    } else if (appending_) {
      pending_.insert(pending_.end(), bytes.begin(), bytes.end());
      if (pending_.size() >= kPendingLimit) FlushPending();
    }
  }

  // Closes an appended file, or puts a rebuilt one in place. The target
  // still counts as part of the run.
  void Finish() {
    if (appending_) {
      FlushPending();
      appending_ = false;
      file_.Close();
    } else if (rebuilding_) {
      rebuilding_ = false;
      replacement_.Commit();
    }
    file_.CloseQuietly();
  }

 private:
  static constexpr std::size_t kPendingLimit = 64 * 1024;

  void FlushPending() {
    if (pending_.empty()) return;
    file_.WriteThrough(pending_);
    pending_.clear();
  }

  // What creating a temporary file beside the target needs.
  static bool CouldBeCreated(const std::string& hostName) {
    if (hostName.empty()) return false;
    struct stat st;
    if (stat(hostName.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    const std::string parent = std::filesystem::path(Absolute(hostName)).parent_path().string();
    return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(parent.c_str(), W_OK) == 0;
  }

  RecordFile file_;
  FileReplacement replacement_;
  bool open_ = false;
  bool appending_ = false;
  bool rebuilding_ = false;
  std::vector<uint8_t> pending_;
  uint64_t records_ = 0;
  std::string hostName_;
  std::string rebuildHostName_;
};

void WriteLine(Target& target, const std::string& line) {
  const std::string bytes = line + "\r\n";
  target.Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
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
  bool OpenZep();
  bool RebuiltByRun(const std::string& hostPath) const;
  void CountExistingAreas();
  void WriteMagics();
  bool NextArea();
  void WriteArea();
  std::string ListPath(uint64_t& counter);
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

  Target superBbs_, proBoard_, ctl_, portal_, zep_;
  std::size_t zepRecordSize_ = ZepAreaRecord::kSize;

  bool appendDescription_ = true;
  uint64_t superBbsCounter_ = 0;
  uint64_t proBoardCounter_ = 0;
  std::string altDirectory_;

  NemtNewAreaRecord area_;
  EchoNode* echo_ = nullptr;
};

void BatchRun::Run() {
  if (!ReadNemtMain(TheStartupState().nemtDirectory, nemtMain_)) {
    console_.WriteLine("Error opening NEMAIN.CFF! Aborted...");
    throw ProgramStop(kErrorStopStatus);
  }
  OpenInput();
  OpenTargets();
  appendDescription_ = !(zep_.IsOpen() && TheZepConfig().bbsSystem != kBbsNemt);
  altDirectory_ = config_.mainSettings.altDirectory.str();
  if (!conversion_ && inputRemaining_ > 0) CountExistingAreas();
  if (conversion_ && portal_.IsOpen()) WriteMagics();
  while (NextArea()) WriteArea();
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
  const std::string name = zepDir + "ZEPAREA.CFG";
  if (!conversion_) {
    if (!zep_.OpenAppend(name, dryRun_)) return false;
    const uint64_t size = zep_.ExistingSize();
    // A file of only its leading block holds no records yet: it takes
    // today's 92-byte form.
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

  // The areas ZEP knows, with their old ZEPAREA.CFG values, before the file
  // is rebuilt.
  ReadBbsAreas(TheZepConfig().bbsSystem,
               [this](const std::string& hostPath) { return RebuiltByRun(hostPath); });
  LeadingBlock block;
  {
    RecordFile old;
    if (OpenFileChecked(old, name)) block = ReadLeadingBlock(old);
  }
  if (!zep_.OpenRebuild(name, dryRun_)) return false;
  zep_.Write(block.bytes, false);
  return true;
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

bool BatchRun::NextArea() {
  if (inputRemaining_ == 0) return false;
  if (conversion_) {
    std::array<uint8_t, NemtEchoRecord::kSize> bytes;
    input_.Read(bytes);
    inputRemaining_ -= bytes.size();
    const NemtEchoRecord echo = NemtEchoRecord::decode(bytes.data());
    area_ = NemtNewAreaRecord{};
    area_.areaPath = echo.areaPath;
    area_.echoTag = echo.echoTag;
    area_.description = echo.description;
    // An echo whose group index lies beyond the groups has no group.
    if (echo.groupIndex < config_.groupList.size())
      area_.groupName = config_.groupList[echo.groupIndex].params.groupName;
    echo_ = config_.FindEcho(area_.echoTag.view());
    console_.ToColumnOne();
    console_.Write("Echo: " + area_.echoTag.str() + " - Group: " + area_.groupName.str());
    console_.ClearToEndOfRow();
  } else {
    std::array<uint8_t, NemtNewAreaRecord::kSize> bytes;
    input_.Read(bytes);
    inputRemaining_ -= bytes.size();
    area_ = NemtNewAreaRecord::decode(bytes.data());
    console_.WriteLine("Found new Area: " + area_.echoTag.str() +
                       " - Group: " + area_.groupName.str());
  }
  // One trailing backslash goes, except behind a drive (C:\ stays whole).
  std::string_view path = area_.areaPath.view();
  if (!path.empty() && path.back() == '\\' && !(path.size() >= 2 && path[path.size() - 2] == ':'))
    area_.areaPath.length--;
  return true;
}

std::string BatchRun::ListPath(uint64_t& counter) {
  const std::string path = area_.areaPath.str();
  if (config_.mainSettings.filesBbsMode == 0)
    return path + (!path.empty() && path.back() == '\\' ? "FILES.BBS" : "\\FILES.BBS");
  ++counter;
  std::string number = std::to_string(counter);
  if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
  if ((altDirectory_.empty() || altDirectory_.back() != '\\') &&
      altDirectory_.size() < MainSettings{}.altDirectory.kCapacity)
    altDirectory_ += '\\';
  return altDirectory_ + "FILES" + number + ".BBS";
}

void BatchRun::WriteArea() {
  AreaParams params = config_.defaultAreaParams;
  if (!area_.groupName.empty() && !config_.groupList.empty()) {
    if (const GroupNode* group = config_.FindGroup(area_.groupName.view())) params = group->params;
  }
  const EchoNode* echo = conversion_ ? echo_ : nullptr;

  if (superBbs_.IsOpen() || ctl_.IsOpen()) {
    if (echo && echo->overrideSbbs) CopySbbsParams(echo->params, params);
  }
  if (superBbs_.IsOpen())
    WriteRecord(superBbs_,
                FillSuperBbsRecord(area_, params, appendDescription_, ListPath(superBbsCounter_)));
  if (ctl_.IsOpen()) WriteLine(ctl_, MakeCtlLine(area_, params, appendDescription_));
  if (zep_.IsOpen()) {
    if (echo && echo->overrideZep) CopyZepParams(echo->params, params);
    const BbsAreaNode* carried =
        conversion_ ? TheBbsAreaList().FindByZepName(area_.echoTag.view()) : nullptr;
    const ZepAreaRecord record =
        FillZepAreaRecord(area_.echoTag.view(), params, carried ? &carried->zepArea : nullptr);
    std::array<uint8_t, ZepAreaRecord::kSize> bytes;
    record.encode(bytes.data(), zepRecordSize_);
    zep_.Write(std::span(bytes.data(), zepRecordSize_));
  }
  if (portal_.IsOpen()) {
    if (echo && echo->overridePop) CopyPopParams(echo->params, params);
    WriteRecord(portal_, FillPortalAreaRecord(area_.areaPath.view(), params));
  }
  if (proBoard_.IsOpen()) {
    if (echo && echo->overridePb) CopyPbParams(echo->params, params);
    WriteRecord(proBoard_,
                FillProBoardRecord(area_, params, appendDescription_, ListPath(proBoardCounter_)));
  }
}

void BatchRun::Finish() {
  input_.Close();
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
  const std::pair<const Target*, const char*> targets[] = {
      {&superBbs_, "records"}, {&proBoard_, "records"}, {&ctl_, "lines"},
      {&portal_, "records"},   {&zep_, "records"}};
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
