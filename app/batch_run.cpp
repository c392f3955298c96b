// The batch update, both forms, in one pass over the areas:
//
// automatic   every area of NE_AUTO.IFE is appended to every enabled target,
//             unless the target holds it already;
// conversion  the chosen targets are rebuilt from every echo of NEECHO.CFF.
//
// Run() shows the order of the steps: the lock, NEMAIN.CFF, the input (the
// new areas, or NEECHO.CFF), the targets opened (targets.h: rebuilt, or
// copied and looked through for what they hold), then per area its console
// line and its entry in every open target (area_writer.h), and at the end
// the targets put in place (output_file.h) and NE_AUTO.IFE removed.
//
// Whatever ends a run, no target is ever left half-written. Each target is
// written into a replacement beside it (the automatic run first copies the
// old content); only when every replacement holds the whole run and is on
// the disk are they put in place. A run that stops before leaves every
// target as it was; a kill while they are put in place leaves each one old
// or complete. A target that cannot be replaced (a device, a file in a
// directory ORV may not write) is written in place at that moment.
//
// Runs on one NEMT directory take turns (a lock on the directory), so that
// runs from NEMT's hook and from cron meet only one after the other.
// NE_AUTO.IFE is removed only when every enabled target got every area it
// lists, and only as the run read it: a record NEMT adds meanwhile stays
// for the next run, which finds the others already there.
#include "app/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/area_records.h"
#include "app/area_writer.h"
#include "app/nemt_input.h"
#include "app/output_file.h"
#include "app/run_context.h"
#include "app/target_files.h"
#include "app/target_holdings.h"
#include "config/configuration.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "platform/bytes.h"
#include "platform/console.h"
#include "platform/counted.h"
#include "platform/cp437.h"
#include "platform/diagnostic.h"
#include "platform/dos_directory.h"
#include "platform/dos_path.h"
#include "platform/file_identity.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/replace_file.h"
#include "platform/run_lock.h"
#include "zep/area_list_readers.h"
#include "zep/bbs_area_list.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {

namespace {

// The conversion decodes an echo's texts straight into its area.
static_assert(decltype(NemtEchoRecord::echoTag)::kCapacity ==
              decltype(NemtNewAreaRecord::echoTag)::kCapacity);
static_assert(decltype(NemtEchoRecord::areaPath)::kCapacity ==
              decltype(NemtNewAreaRecord::areaPath)::kCapacity);
static_assert(decltype(NemtEchoRecord::description)::kCapacity ==
              decltype(NemtNewAreaRecord::description)::kCapacity);

class BatchRun {
 public:
  BatchRun(const RunContext& context, bool conversion)
      : conversion_(conversion),
        updateSet_(context.targets),
        dryRun_(context.dryRun),
        nemtDirectory_(context.nemtDirectory),
        config_(context.config),
        console_(context.console) {}

  void Run();

 private:
  bool Wants(uint16_t bit) const { return (updateSet_ & bit) != 0; }
  OutputFile& OutputOf(Target target) { return targets_.Of(target); }
  const OutputFile& OutputOf(Target target) const { return targets_.Of(target); }

  void Lock();
  void OpenInput();
  void OpenTargets();
  // ZEP: ZEP.CFG tells whether ZEP is installed at all.
  bool ZepInstalled() const;
  void CountExistingAreas();
  void WriteMagics();

  // The area at hand with the lookups made for it, and buffers kept from
  // area to area to spare allocations.
  struct AreaPass {
    NemtNewAreaRecord area;
    std::size_t group = 0;           // as AreaWriter counts groups: 0 the defaults
    const EchoNode* echo = nullptr;  // conversion: the echo's overrides
    std::vector<std::optional<std::size_t>> groupAt;
    std::string line;  // the console line
  };

  void AppendNewAreas();
  void Convert();
  // Conversion: the echo record as the pass's area, with its group's
  // parameters and its overrides; `records` is the reader it came from.
  void TakeEcho(const uint8_t* bytes, const RecordReader& records, AreaPass& pass);
  void ShowEcho(AreaPass& pass);
  void TrimAreaPath(AreaPass& pass);
  // The group whose parameters an area of that group name takes (the first
  // of that name, whatever the case), as AreaWriter counts groups: 0 for
  // the defaults.
  std::size_t GroupNamed(std::string_view groupName);
  // The same for the name of the group at that index, looked up once a run.
  std::size_t GroupAt(AreaPass& pass, std::size_t groupIndex);

  void Finish();
  // Removes NE_AUTO.IFE when it is still as the run read it.
  void RemoveAutoFile();
  bool EveryEnabledTargetWritten() const;
  void ReportDryRun();
  // The dry run's line on the backup a replacement of the target keeps.
  void ReportDryBackup(Target target, const std::string& hostName);

  const bool conversion_;
  const uint16_t updateSet_;
  const bool dryRun_;
  const std::string& nemtDirectory_;
  Configuration& config_;
  Console& console_;

  RunLock lock_;
  NemtInput nemt_{nemtDirectory_, [this](std::string_view line) { console_.WriteLine(line); }};
  std::string autoFile_;  // NE_AUTO.IFE's DOS name
  // NE_AUTO.IFE as the run found it: removed only while it is so.
  struct FileState {
    bool exists = false;
    FileIdentity identity;
    uint64_t size = 0;
  } autoState_;
  RecordFile input_;                         // NEECHO.CFF of the conversion
  std::vector<NemtNewAreaRecord> newAreas_;  // the automatic run's
  AreaKeys keys_;

  TargetFiles targets_{conversion_, dryRun_, console_, newAreas_, keys_};
  bool zepInstalled_ = false;  // ZEP.CFG is there
  bool autoFileKept_ = false;  // NE_AUTO.IFE could not be removed

  AreaWriter writer_{config_, console_, targets_.All(), conversion_};
};

void BatchRun::Run() {
  ReportUnmappedDrives(true);
  Lock();
  nemt_.ReadMain();
  OpenInput();
  const std::string directory = DosDirectory(config_.mainSettings.altDirectory.view())
                                    .WithBackslash(decltype(MainSettings::altDirectory)::kCapacity);
  // The numbered lists' directory and "FILES", ahead of the number; the
  // automatic run looks for the numbers the targets' areas use already.
  const std::string listPrefix = directory + "FILES";
  writer_.SetListPrefix(listPrefix);
  if (!conversion_ && config_.mainSettings.filesBbsMode != 0) targets_.SetListPrefix(listPrefix);
  OpenTargets();
  // ZEP reads its areas from the BBS lists by name, so with ZEP set up to
  // take them from SuperBBS, ProBoard or the control file the names there
  // stay bare tags. What is configured decides, not which file opened: a ZEP
  // target left out this once must not change the names the others get.
  writer_.SetAppendDescription(
      !(Wants(kUpdateZep) && zepInstalled_ && TheZepConfig().bbsSystem != kBbsNemt));
  if (conversion_) {
    if (OutputOf(Target::kPortal).IsOpen()) WriteMagics();
    Convert();
  } else {
    if (!newAreas_.empty()) CountExistingAreas();
    AppendNewAreas();
  }
  Finish();
}

void BatchRun::Lock() {
  LockNemtDirectory(nemtDirectory_, lock_);
  // Without the lock another run may be at work: what looks left over may
  // be its live file.
  targets_.SweepLeftovers(lock_.Held());
}

void BatchRun::OpenInput() {
  autoFile_ = nemt_.AutoListDosName();
  RecordFile autoFile;
  const bool autoOpened = nemt_.OpenAutoList(autoFile);
  if (autoOpened) {
    struct stat st;
    if (fstat(autoFile.Descriptor(), &st) != 0)
      throw RuntimeError(kDiskReadError, autoFile.HostName(), SystemReason(errno));
    autoState_ = {true, IdentityOf(autoFile.Descriptor(), st), static_cast<uint64_t>(st.st_size)};
  }
  if (conversion_) {
    nemt_.OpenEchoList(input_);
    return;
  }
  if (!autoOpened) {
    console_.WriteLine("Nothing to do.... (NE_AUTO.IFE not exist)");
    console_.WriteLine();
    throw ProgramStop(0);
  }
  newAreas_ = NemtInput::ReadNewAreas(autoFile, autoState_.size);
  keys_.Reserve(newAreas_.size());
  for (const NemtNewAreaRecord& area : newAreas_)
    keys_.Add(area.echoTag.view(), area.areaPath.view());
}

void BatchRun::OpenTargets() {
  // Whether ZEP is there at all decides, at the end, what NE_AUTO.IFE waits for.
  zepInstalled_ = ZepInstalled();
  for (const TargetRow& row : kTargetTable) {
    if (!Wants(row.bit) || (row.target == Target::kZep && !zepInstalled_)) continue;
    targets_.Open(row.target, TargetDosName(row.target, config_.mainSettings));
  }
  writer_.SetZepRecordSize(targets_.ZepRecordSize());
  console_.WriteLine();
}

bool BatchRun::ZepInstalled() const {
  // Start-up read ZEP.CFG, and stopped when it was there but did not open.
  return TheZepConfig().found;
}

void BatchRun::CountExistingAreas() {
  const uint16_t mode = config_.mainSettings.filesBbsMode;
  if (mode == 0) return;
  // The numbered lists count on from the areas each list holds (mode 1;
  // SuperBBS's reader has its word on SCONFIG.BBS first), and in any case
  // from above the highest number an area uses: once an area is removed
  // the count falls behind the numbers, and a new area would share the
  // list of one that is still there.
  uint64_t superBbs = 0;
  uint64_t proBoard = 0;
  if (OutputOf(Target::kSuperBbs).IsOpen()) {
    if (mode == 1) {
      CheckSuperBbsConfig();
      superBbs = targets_.OldRecords(Target::kSuperBbs);
    }
    superBbs = std::max(superBbs, targets_.HighestListNumber(Target::kSuperBbs));
  }
  if (OutputOf(Target::kProBoard).IsOpen()) {
    if (mode == 1) proBoard = targets_.OldRecords(Target::kProBoard);
    proBoard = std::max(proBoard, targets_.HighestListNumber(Target::kProBoard));
  }
  writer_.SetListCounters(superBbs, proBoard);
}

void BatchRun::WriteMagics() {
  for (const MagicNode& node : config_.magicList)
    OutputOf(Target::kPortal).WriteRecord(FillPortalMagicRecord(node.magic));
}

void BatchRun::AppendNewAreas() {
  AreaPass pass;
  std::string already;
  for (std::size_t i = 0; i < newAreas_.size(); ++i) {
    pass.area = newAreas_[i];
    pass.group = GroupNamed(pass.area.groupName.view());
    pass.echo = nullptr;
    pass.line.assign("Found new Area: ").append(pass.area.echoTag.view()).append(" - Group: ");
    pass.line.append(pass.area.groupName.view());
    console_.WriteLine(pass.line);
    TrimAreaPath(pass);
    writer_.Begin(pass.area, pass.group, nullptr);
    already.clear();
    for (Target target : kWriteOrder) {
      OutputFile& output = OutputOf(target);
      if (!output.IsOpen()) continue;
      std::vector<uint32_t>& holds = targets_.Holds(target);
      const std::size_t key = keys_.KeyOfArea(target, i);
      // A target that could not be looked through (a device) holds nothing.
      if (key < holds.size() && holds[key] > 0) {
        already.append(already.empty() ? "" : ", ").append(RowOf(target).shown);
        continue;
      }
      writer_.WriteTo(target);
      if (key < holds.size()) ++holds[key];
    }
    if (!already.empty()) console_.WriteLine("Already in " + already + ": not added again");
  }
}

void BatchRun::Convert() {
  RecordReader records(input_, NemtEchoRecord::kSize);
  AreaPass pass;
  while (const uint8_t* bytes = records.Next()) {
    TakeEcho(bytes, records, pass);
    ShowEcho(pass);
    TrimAreaPath(pass);
    writer_.Begin(pass.area, pass.group, pass.echo);
    for (Target target : kWriteOrder) {
      if (OutputOf(target).IsOpen()) writer_.WriteTo(target);
    }
  }
}

void BatchRun::TakeEcho(const uint8_t* bytes, const RecordReader& records, AreaPass& pass) {
  // The lookups of an area wait on memory; asking for those of an area
  // some records ahead lets them overlap.
  if (const uint8_t* ahead = records.Peek(kLookAhead)) {
    const std::string_view tag = CountedTextView(ahead + OffsetOf(kNemtEchoLayout, "echoTag"),
                                                 decltype(NemtEchoRecord::echoTag)::kCapacity);
    if (!config_.echoList.empty()) config_.PrefetchEcho(UpcaseShort(tag).view());
    if (OutputOf(Target::kZep).IsOpen()) writer_.PrefetchZep(tag);
  }
  // The echo's texts go straight into the area; an echo record holds the
  // same fields, of the same capacities, as a new-area record.
  NemtNewAreaRecord& area = pass.area;
  area.echoTag.decode(bytes + OffsetOf(kNemtEchoLayout, "echoTag"));
  area.areaPath.decode(bytes + OffsetOf(kNemtEchoLayout, "areaPath"));
  area.description.decode(bytes + OffsetOf(kNemtEchoLayout, "description"));
  const uint16_t groupIndex = GetU16(bytes + OffsetOf(kNemtEchoLayout, "groupIndex"));
  // An echo whose group index lies beyond the groups has no group.
  pass.group = 0;
  area.groupName = {};
  if (groupIndex < config_.groupList.size()) {
    area.groupName = config_.groupList[groupIndex].params.groupName;
    pass.group = GroupAt(pass, groupIndex);
  }
  // The run knows only the echoes with an override: without any there is
  // nothing to look for.
  pass.echo = config_.echoList.empty() ? nullptr : config_.FindEcho(area.echoTag.view());
}

void BatchRun::ShowEcho(AreaPass& pass) {
  pass.line.assign("Echo: ")
      .append(pass.area.echoTag.view())
      .append(" - Group: ")
      .append(pass.area.groupName.view());
  console_.ToColumnOne();
  console_.Write(pass.line);
  console_.ClearToEndOfRow();
}

void BatchRun::TrimAreaPath(AreaPass& pass) {
  // One trailing backslash goes, except behind a drive (C:\ stays whole).
  pass.area.areaPath.length = static_cast<uint8_t>(
      DosDirectory(pass.area.areaPath.view()).WithoutBackslashBelowDrive().size());
}

std::size_t BatchRun::GroupNamed(std::string_view groupName) {
  if (groupName.empty() || config_.groupList.empty()) return 0;
  const GroupNode* group = config_.FindGroup(groupName);
  return group ? 1 + static_cast<std::size_t>(group - config_.groupList.data()) : 0;
}

std::size_t BatchRun::GroupAt(AreaPass& pass, std::size_t groupIndex) {
  if (pass.groupAt.empty()) pass.groupAt.assign(config_.groupList.size(), std::nullopt);
  std::optional<std::size_t>& known = pass.groupAt[groupIndex];
  if (!known) known = GroupNamed(config_.groupList[groupIndex].params.groupName.view());
  return *known;
}

void BatchRun::Finish() {
  input_.CloseQuietly();
  // The run's last line; in the conversion it also ends the progress line.
  console_.WriteLine();
  if (dryRun_) {
    ReportDryRun();
  } else {
    // Every replacement on the disk before any takes its target's place;
    // the targets written in place get their bytes in between.
    for (OutputFile& output : targets_.All()) output.StartWriteBack();
    for (OutputFile& output : targets_.All()) output.Sync();
    for (OutputFile& output : targets_.All()) output.WriteInPlace();
    // A target another program holds open (a BBS node reading it over a
    // share) stays old and is left out; the others still go in place, and
    // the next run finds what this one could not deliver.
    for (Target target : kCommitOrder) {
      if (!OutputOf(target).Commit())
        targets_.LeaveOutAtCommit(target, OutputOf(target).BusyErrno());
    }
    if (config_.mainSettings.deleteAutoFile == 1 && EveryEnabledTargetWritten()) RemoveAutoFile();
  }
  // A backup that could not be made leaves the run's areas delivered, but
  // not the safety net a run keeps: the status says so.
  const bool backupMissed = std::ranges::any_of(
      targets_.All(), [](const OutputFile& output) { return output.BackupMissed(); });
  if (targets_.AnyLeftOut() || autoFileKept_ || backupMissed) throw ProgramStop(kErrorStopStatus);
}

void BatchRun::RemoveAutoFile() {
  if (!autoState_.exists) return;
  // Every area reached every target by now: a list that cannot be checked
  // or removed is only told, and the next run finds its areas all there.
  const auto cannot = [this](const std::string& host, int err) {
    autoFileKept_ = true;
    WriteDiagnostic(Severity::kError,
                    "orv: " + host + ": " + SystemReason(err) + "; NE_AUTO.IFE not removed");
  };
  const HostLookup host = LookUpHostPath(autoFile_);
  if (host.error != 0) return cannot(host.failedAt, host.error);
  struct stat st;
  if (stat(host.path.c_str(), &st) != 0) {
    // Gone meanwhile: nothing left to remove.
    if (errno != ENOENT) cannot(host.path, errno);
    return;
  }
  // What NEMT wrote since the run read the list waits for the next run.
  if (!SameFile(autoState_.identity, st)) return;
  if (unlink(host.path.c_str()) != 0 && errno != ENOENT) cannot(host.path, errno);
}

// NE_AUTO.IFE may go only when no enabled target still lacks its areas: a
// conversion must have rebuilt every one of them, and no target may have
// been left out. ZEP without ZEP.CFG is not installed and needs nothing.
bool BatchRun::EveryEnabledTargetWritten() const {
  if (targets_.AnyLeftOut()) return false;
  uint16_t enabled = config_.mainSettings.updateTargets;
  if (!zepInstalled_) enabled &= static_cast<uint16_t>(~kUpdateZep);
  return (updateSet_ & enabled) == enabled;
}

void BatchRun::ReportDryRun() {
  console_.WriteLine("Dry run, no file was changed:");
  for (const TargetRow& row : kTargetTable) {
    const Target target = row.target;
    const OutputFile& output = OutputOf(target);
    if (!output.IsOpen()) continue;
    const std::string count = Counted(output.Records(), row.unit);
    console_.WriteLine("  " + Utf8ToCp437(output.HostName()) + ": " +
                       (conversion_ ? "would hold " + count : count + " would be appended"));
    if (conversion_ || output.Records() > 0) ReportDryBackup(target, output.HostName());
  }
  if (config_.mainSettings.deleteAutoFile == 1 && autoState_.exists && EveryEnabledTargetWritten())
    console_.WriteLine("  " + Utf8ToCp437(HostPath(autoFile_)) + ": would be removed");
}

void BatchRun::ReportDryBackup(Target target, const std::string& hostName) {
  // A file that is replaced leaves its old version behind, beside the file
  // a link leads to; one written in place (a device, a directory ORV may
  // not write) leaves none.
  const std::string file = ReplacedFile(hostName);
  struct stat st;
  if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
  const std::string::size_type slash = file.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : file.substr(0, slash);
  if (access(directory.c_str(), W_OK) != 0) return;
  const std::string backup = BackupName(file);
  const std::string line = "  " + Utf8ToCp437(backup) + ": ";
  if (lstat(backup.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    console_.WriteLine(line + "would fail to keep the old " + RowOf(target).fileName + " (" +
                       SystemReason(EISDIR) + ")");
    return;
  }
  console_.WriteLine(line + "would keep the old " + RowOf(target).fileName);
}

}  // namespace

void LockNemtDirectory(const std::string& nemtDirectory, RunLock& lock, bool shared) {
  const std::string host = HostPath(nemtDirectory.empty() ? "." : nemtDirectory);
  if (host.empty()) return;  // on an unmapped drive: NEMAIN.CFF will say so
  const int wait = BatchLockWaitSeconds();
  if (lock.LockForBatchRun(host, wait, shared) == RunLock::Outcome::kTimedOut) {
    throw ProgramStop(kErrorStopStatus, lock.HostName() +
                                            ": still locked by another batch run after " +
                                            Counted(static_cast<uint64_t>(wait), "second"));
  }
}

void RunBatchUpdate(const RunContext& context, bool conversion) {
  BatchRun(context, conversion).Run();
}

}  // namespace orv
