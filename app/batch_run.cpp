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

#include <array>
#include <cstdint>
#include <filesystem>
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

// A target of fixed-size records: appended to in place (automatic run) or
// rebuilt in a temporary file (conversion run).
class RecordTarget {
 public:
  bool OpenAppend(const std::string& name) {
    if (!file_.Open(name, RecordFile::Mode::kReadWriteAtEnd)) return false;
    out_ = &file_;
    return true;
  }
  bool OpenRebuild(const std::string& name) {
    if (!replacement_.Begin(name)) return false;
    out_ = &replacement_.file();
    rebuildHostName_ = Absolute(HostPath(name));
    return true;
  }
  // Leaves the target out of the run again, untouched.
  void Drop() {
    file_.CloseQuietly();
    replacement_.Abandon();
    out_ = nullptr;
  }
  bool IsOpen() const { return out_ != nullptr; }
  uint64_t ExistingSize() { return file_.Size(); }
  const std::string& RebuildHostName() const { return rebuildHostName_; }

  void Write(std::span<const uint8_t> bytes) { out_->Write(bytes); }

  // Closes an appended file, or puts a rebuilt one in place.
  void Finish() {
    if (!out_) return;
    if (out_ == &file_)
      file_.Close();
    else
      replacement_.Commit();
    out_ = nullptr;
  }

 private:
  RecordFile file_;
  FileReplacement replacement_;
  RecordFile* out_ = nullptr;
  std::string rebuildHostName_;
};

// ZEPEARCH.CTL: appended as a text file, or rebuilt like the record targets
// with CR LF line ends.
class CtlTarget {
 public:
  bool OpenAppend(const std::string& name) { return appended_.Append(name); }
  bool OpenRebuild(const std::string& name) {
    if (!rebuilt_.OpenRebuild(name)) return false;
    return true;
  }
  bool IsOpen() const { return appended_.IsOpen() || rebuilt_.IsOpen(); }
  const std::string& RebuildHostName() const { return rebuilt_.RebuildHostName(); }

  void WriteLine(const std::string& line) {
    if (appended_.IsOpen()) {
      appended_.WriteLine(line);
      return;
    }
    std::string bytes = line + "\r\n";
    rebuilt_.Write(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  }
  void Finish() {
    if (appended_.IsOpen()) appended_.Close();
    rebuilt_.Finish();
  }

 private:
  TextWriter appended_;
  RecordTarget rebuilt_;
};

template <typename Record>
void WriteRecord(RecordTarget& target, const Record& record) {
  std::array<uint8_t, Record::kSize> bytes;
  record.encode(bytes.data());
  target.Write(bytes);
}

class BatchRun {
 public:
  BatchRun(bool conversion, uint16_t targets)
      : conversion_(conversion),
        targets_(targets),
        config_(TheConfiguration()),
        console_(Console::Standard()) {}

  void Run();

 private:
  bool Wants(uint16_t bit) const { return (targets_ & bit) != 0; }
  void OpenInput();
  void OpenTargets();
  bool OpenAppendChecked(RecordTarget& target, const std::string& name, std::string_view shownName,
                         std::size_t recordSize);
  bool OpenZep();
  bool RebuiltByRun(const std::string& hostPath) const;
  void CountExistingAreas();
  void WriteMagics();
  bool NextArea();
  void WriteArea();
  std::string ListPath(uint64_t& counter);
  void Finish();

  const bool conversion_;
  const uint16_t targets_;
  Configuration& config_;
  Console& console_;

  NemtMainRecord nemtMain_;
  RecordFile input_;
  uint64_t inputRemaining_ = 0;

  RecordTarget superBbs_, proBoard_, portal_, zep_;
  CtlTarget ctl_;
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
bool BatchRun::OpenAppendChecked(RecordTarget& target, const std::string& name,
                                 std::string_view shownName, std::size_t recordSize) {
  if (!target.OpenAppend(name)) return false;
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
        conversion_ ? superBbs_.OpenRebuild(name)
                    : OpenAppendChecked(superBbs_, name, "zepearch.bbs", SuperBbsAreaRecord::kSize);
    if (opened) console_.WriteLine("\xFE Updating SuperBBS-Config...");
  }
  if (Wants(kTargetProBoard)) {
    const std::string name = EnvDirectory("PROBOARD") + "FILECFG.PRO";
    bool opened =
        conversion_ ? proBoard_.OpenRebuild(name)
                    : OpenAppendChecked(proBoard_, name, "FILECFG.PRO", ProBoardAreaRecord::kSize);
    if (opened) console_.WriteLine("\xFE Updating Proboard-Config...");
  }
  if (Wants(kTargetCtl)) {
    const std::string name = sbbsDir + "ZEPEARCH.CTL";
    bool opened = conversion_ ? ctl_.OpenRebuild(name) : ctl_.OpenAppend(name);
    if (opened) console_.WriteLine("\xFE Updating ZEPEARCH.CTL...");
  }
  if (Wants(kTargetPortal)) {
    const std::string portalPath = config_.mainSettings.portalPath.str();
    const std::string name = portalPath.empty() ? "PORTAL.OKF" : portalPath + "\\PORTAL.OKF";
    bool opened = conversion_
                      ? portal_.OpenRebuild(name)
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
    if (!zep_.OpenAppend(name)) return false;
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
  if (!zep_.OpenRebuild(name)) return false;
  zep_.Write(block.bytes);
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
  if (ctl_.IsOpen()) ctl_.WriteLine(MakeCtlLine(area_, params, appendDescription_));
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
  if (config_.mainSettings.deleteAutoFile == 1) DeleteFile(nemtMain_.newAreaDir + "NE_AUTO.IFE");
  console_.WriteLine();
}

}  // namespace

void RunBatchUpdate(bool conversion, uint16_t targets) {
  BatchRun(conversion, targets).Run();
}

}  // namespace orv
