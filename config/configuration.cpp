// Loading ORV's configuration from NEMT's and ORV's files (whole records,
// a cut one a runtime error) and saving it back, with the name indexes.
#include "config/configuration.h"

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "platform/bytes.h"
#include "platform/cp437.h"
#include "platform/memory_advice.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/replace_file.h"
#include "platform/replace_together.h"
#include "platform/report_error.h"
#include "platform/run_lock.h"

namespace orv {

Configuration& TheConfiguration() {
  static Configuration configuration;
  return configuration;
}

GroupNode* Configuration::FindGroup(std::string_view name) {
  const std::size_t at = groupIndex_.Find(UpcaseShort(name).view(), GroupNameOf{this});
  return at == TextIndex::npos ? nullptr : &groupList[at];
}

EchoNode* Configuration::FindEcho(std::string_view tag) {
  const std::size_t at = echoIndex_.Find(UpcaseShort(tag).view(), EchoTagOf{this});
  return at == TextIndex::npos ? nullptr : &echoList[at];
}

void Configuration::RebuildIndexes() {
  groupIndex_.Clear();
  echoIndex_.Clear();
  groupIndex_.Reserve(groupList.size());
  echoIndex_.Reserve(echoList.size());
  // The first node of a name stays, as a walk from the head finds it.
  const GroupNameOf groupName{this};
  for (std::size_t i = 0; i < groupList.size(); ++i) groupIndex_.Add(i, groupName(i), groupName);
  const EchoTagOf echoTag{this};
  for (std::size_t i = 0; i < echoList.size(); ++i) echoIndex_.Add(i, echoTag(i), echoTag);
}

void Configuration::IndexEchoGroups() const {
  echoGroupIndex_.Clear();
  echoGroups_.clear();
  const EchoGroupOf groupOf{this};
  for (std::size_t i = 0; i < echoList.size(); ++i) {
    const std::string_view name = echoList[i].params.groupName.view();
    const std::size_t at = echoGroupIndex_.Find(name, groupOf);
    if (at != TextIndex::npos) {
      echoGroups_[at].push_back(i);
    } else {
      echoGroups_.push_back({i});
      echoGroupIndex_.Add(echoGroups_.size() - 1, name, groupOf);
    }
  }
  indexedEchoes_ = echoList.data();
  indexedEchoCount_ = echoList.size();
}

const std::vector<std::size_t>& Configuration::EchoesNamed(std::string_view groupName) const {
  static const std::vector<std::size_t> kNone;
  if (indexedEchoes_ != echoList.data() || indexedEchoCount_ != echoList.size()) IndexEchoGroups();
  const std::size_t at = echoGroupIndex_.Find(groupName, EchoGroupOf{this});
  return at == TextIndex::npos ? kNone : echoGroups_[at];
}

namespace {

// Reads whole records of `size` bytes until the end of the file; a record cut
// short ends the run with runtime error 100 (after the whole ones).
template <typename Take>
void ForEachRecord(RecordFile& file, std::size_t size, const Take& take) {
  RecordReader reader(file, size);
  while (const uint8_t* record = reader.Next()) take(record);
}

// Records of `size` bytes still in the file, for reserving list space.
std::size_t RecordsAhead(RecordFile& file, std::size_t size) {
  return static_cast<std::size_t>((file.Size() - file.Position()) / size);
}

// An optional file that did not open: missing, it is only worth the
// warning; any other failure stops the run, for its defaults would stand
// in for what the sysop set (and the editor would save them over it).
void MissingOrStop(const RecordFile& file, std::string_view fileName, std::string_view warning) {
  if (!file.OpenFoundNoFile()) StopUnreadable(fileName, file.OpenFailure());
  ReportError(warning);
}

void SkipNemtHead(RecordFile& file) {
  if (file.Size() == 0) return;
  std::array<uint8_t, kNemtHeadSize> head;
  file.Read(head);
}

void LoadGroups(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    if (!file.OpenFoundNoFile()) StopUnreadable("NEGROUP.CFF", file.OpenFailure());
    ReportError("NEGROUP.CFF not found! Aborting...");
    throw ProgramStop(kErrorStopStatus, "cannot open " + file.OpenFailure());
  }
  SkipNemtHead(file);
  c.groupList.reserve(RecordsAhead(file, NemtGroupRecord::kSize));
  ForEachRecord(file, NemtGroupRecord::kSize, [&](const uint8_t* p) {
    NemtGroupRecord record = NemtGroupRecord::decode(p);
    GroupNode& node = c.groupList.emplace_back(GroupNode{c.defaultAreaParams});
    node.params.groupName.assign(UpcaseShort(record.groupName.view()).view());
  });
  file.Close();
}

void LoadGroupParams(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    MissingOrStop(file, "ORV.CFF", "Warning: ORV.CFF not found! Using defaults...");
    return;
  }
  if (file.Size() > 0) {
    std::array<uint8_t, MainSettings::kSize> settings;
    file.Read(settings);
    c.mainSettings = MainSettings::decode(settings.data());
  }
  c.RebuildIndexes();
  ForEachRecord(file, AreaParams::kSize, [&](const uint8_t* p) {
    AreaParams record = AreaParams::decode(p);
    if (GroupNode* node = c.FindGroup(record.groupName.view())) {
      record.groupName = node->params.groupName;
      node->params = record;
    }
  });
  file.Close();
}

void LoadEchoes(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    if (!file.OpenFoundNoFile()) StopUnreadable("NEECHO.CFF", file.OpenFailure());
    ReportError("NEECHO.CFF not found! Aborting...");
    throw ProgramStop(kErrorStopStatus, "cannot open " + file.OpenFailure());
  }
  SkipNemtHead(file);
  c.echoList.reserve(RecordsAhead(file, NemtEchoRecord::kSize));
  AdviseHugePages(c.echoList.data(), c.echoList.capacity() * sizeof(EchoNode));
  ForEachRecord(file, NemtEchoRecord::kSize, [&](const uint8_t* p) {
    const NemtEchoRecord record = NemtEchoRecord::decode(p);
    const uint16_t groupIndex = record.groupIndex;
    EchoNode& node = c.echoList.emplace_back(EchoNode{c.defaultAreaParams});
    node.params.echoTag.assign(UpcaseShort(record.echoTag.view()).view());
    // An index beyond the groups leaves the echo without a group: it gets
    // the default parameters and is not saved into ORVEC.CFF.
    if (groupIndex < c.groupList.size())
      node.params.groupName = c.groupList[groupIndex].params.groupName;
  });
  file.Close();
}

// NEECHO.CFF as LoadEchoes checks it, without its records: the same stop
// when it is missing, the same runtime error when a record is cut short.
void CheckEchoes(const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    if (!file.OpenFoundNoFile()) StopUnreadable("NEECHO.CFF", file.OpenFailure());
    ReportError("NEECHO.CFF not found! Aborting...");
    throw ProgramStop(kErrorStopStatus, "cannot open " + file.OpenFailure());
  }
  const uint64_t size = file.Size();
  if (size > 0 && (size < kNemtHeadSize || (size - kNemtHeadSize) % NemtEchoRecord::kSize != 0))
    throw RuntimeError(kDiskReadError, file.HostName(), kEndsInsideARecord);
  file.Close();
}

// An ORVEC.CFF entry's values into an echo's node.
void TakeEntry(const OrvEchoEntry& entry, EchoNode& node) {
  node.params = entry.params;
  node.overrideSbbs = entry.overrideSbbs;
  node.overridePb = entry.overridePb;
  node.overridePop = entry.overridePop;
  node.overrideZep = entry.overrideZep;
}

void LoadEchoParams(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    MissingOrStop(file, "ORVEC.CFF", "Warning: ORVEC.CFF not found! Using defaults...");
    return;
  }
  ForEachRecord(file, OrvEchoEntry::kSize, [&](const uint8_t* p) {
    OrvEchoEntry entry = OrvEchoEntry::decode(p);
    if (EchoNode* node = c.FindEcho(entry.params.echoTag.view())) {
      entry.params.groupName = node->params.groupName;
      entry.params.echoTag = node->params.echoTag;
      TakeEntry(entry, *node);
    }
  });
  file.Close();
}

// The echo list of EchoLoad::kOverriddenOnly. Of the entries of an echo
// the last one counts, as LoadEchoParams leaves it; an echo is kept only
// when that entry sets an override. After an editor save ORVEC.CFF holds an
// entry for every echo, most without one, and the run needs none of those.
void LoadOverriddenEchoes(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    MissingOrStop(file, "ORVEC.CFF", "Warning: ORVEC.CFF not found! Using defaults...");
    return;
  }
  // Most entries are looked at only for their tag and flags.
  const auto overrides = [](const uint8_t* p) {
    for (const char* flag : {"overrideSbbs", "overridePb", "overridePop", "overrideZep"}) {
      if (p[OffsetOf(kOrvEchoEntryLayout, flag)] != 0) return true;
    }
    return false;
  };
  // The kept echoes by upper-cased tag; a later entry replaces its node,
  // one without overrides leaves it switched off.
  TextIndex kept;
  const auto tagOf = [&c](std::size_t i) { return c.echoList[i].params.echoTag.view(); };
  // Room in the list for every entry from the start, so that its nodes never
  // move on the way; only the kept nodes' memory is ever touched. The index
  // grows with the kept ones: after an editor save most entries are not.
  c.echoList.reserve(RecordsAhead(file, OrvEchoEntry::kSize));
  bool switchedOff = false;
  ForEachRecord(file, OrvEchoEntry::kSize, [&](const uint8_t* p) {
    const UpcasedText tag = UpcaseShort(CountedTextView(p + OffsetOf(kAreaParamsLayout, "echoTag"),
                                                        decltype(AreaParams::echoTag)::kCapacity));
    const std::size_t at = kept.Find(tag.view(), tagOf);
    if (at == TextIndex::npos && !overrides(p)) return;
    OrvEchoEntry decoded = OrvEchoEntry::decode(p);
    decoded.params.echoTag.assign(tag.view());
    EchoNode entry;
    TakeEntry(decoded, entry);
    if (at != TextIndex::npos) {
      switchedOff |= !decoded.AnyOverride();
      c.echoList[at] = entry;
      return;
    }
    c.echoList.push_back(entry);
    kept.Add(c.echoList.size() - 1, c.echoList.back().params.echoTag.view(), tagOf);
  });
  file.Close();
  if (switchedOff) {
    std::erase_if(c.echoList, [](const EchoNode& node) {
      return (node.overrideSbbs | node.overridePb | node.overridePop | node.overrideZep) == 0;
    });
  }
  c.RebuildIndexes();
}

void LoadMagics(Configuration& c, const std::string& name) {
  RecordFile file;
  if (!file.Open(name, RecordFile::Mode::kRead)) {
    MissingOrStop(file, "ORVMG.CFF", "Warning: ORVMG.CFF not found...");
    return;
  }
  ForEachRecord(file, PortalMagic::kSize, [&](const uint8_t* p) {
    c.magicList.push_back(MagicNode{PortalMagic::decode(p)});
  });
  file.Close();
}

// Reports a file of the save that could not be written: the message, and
// the host file and the reason on a row below.
void ReportSaveFailure(std::string_view failureMessage, const std::string& why) {
  // Host names are UTF-8; the texts ORV shows are code page 437.
  ReportError(std::string(failureMessage) + "\n" + Utf8ToCp437(why));
}

// Writes one file of the save into a replacement and puts it on the disk,
// but not yet in place. On any failure the message is reported and there
// is no replacement; the old file stays.
std::unique_ptr<FileReplacement> PrepareFile(const std::string& name,
                                             std::string_view failureMessage,
                                             const std::function<void(RecordFile&)>& write) {
  const auto fail = [&](const std::string& why) {
    ReportSaveFailure(failureMessage, why);
    return nullptr;
  };
  try {
    auto replacement = std::make_unique<FileReplacement>();
    // The editor saves under its own lock, and no batch run writes these
    // files: what a killed save left beside them is nobody's, and goes
    // before this save makes its own.
    const auto leftovers =
        EditorLockHeld() ? FileReplacement::Leftovers::kRemove : FileReplacement::Leftovers::kKeep;
    if (!replacement->Begin(name, leftovers)) {
      const std::string host =
          replacement->TargetHostName().empty() ? name : replacement->TargetHostName();
      return fail(host + ": " + SystemReason(replacement->BeginErrno()));
    }
    write(replacement->file());
    replacement->Sync();
    return replacement;
  } catch (const RuntimeError& error) {
    return fail(error.file() + (error.reason().empty() ? "" : ": " + error.reason()));
  }
}

// One file of the save.
struct SavedFile {
  std::string name;
  std::string_view failureMessage;
  std::function<void(RecordFile&)> write;
};

}  // namespace

void LoadConfiguration(std::string_view nemtDirectory, EchoLoad echoes) {
  Configuration& c = TheConfiguration();
  const std::string dir(nemtDirectory);
  ReleaseConfiguration();
  c.defaultAreaParams = MakeDefaultAreaParams();
  c.mainSettings = MainSettings{};

  LoadGroups(c, dir + "NEGROUP.CFF");
  LoadGroupParams(c, dir + "ORV.CFF");
  if (echoes == EchoLoad::kEvery) {
    LoadEchoes(c, dir + "NEECHO.CFF");
    c.RebuildIndexes();
    LoadEchoParams(c, dir + "ORVEC.CFF");
  } else {
    CheckEchoes(dir + "NEECHO.CFF");
    LoadOverriddenEchoes(c, dir + "ORVEC.CFF");
    c.echoesOverriddenOnly = true;
  }
  LoadMagics(c, dir + "ORVMG.CFF");
}

bool SaveConfiguration(std::string_view nemtDirectory) {
  Configuration& c = TheConfiguration();
  const std::string dir(nemtDirectory);
  std::vector<SavedFile> files;

  // ORV.CFF is written even without groups, so that MainSettings survive.
  files.push_back({dir + "ORV.CFF", "Error writing ORV.CFF!", [&](RecordFile& file) {
                     std::array<uint8_t, MainSettings::kSize> settings{};
                     c.mainSettings.encode(settings.data());
                     file.Write(settings);
                     std::array<uint8_t, AreaParams::kSize> record{};
                     for (const GroupNode& node : c.groupList) {
                       if (node.params.groupName.empty()) continue;
                       node.params.encode(record.data());
                       file.Write(record);
                     }
                   }});

  // A list of the overridden echoes alone would drop every other echo's
  // entry.
  if (!c.echoList.empty() && !c.echoesOverriddenOnly) {
    files.push_back({dir + "ORVEC.CFF", "Error writing ORVEC.CFF!", [&](RecordFile& file) {
                       std::array<uint8_t, OrvEchoEntry::kSize> bytes{};
                       for (const EchoNode& node : c.echoList) {
                         if (node.params.groupName.empty()) continue;
                         const OrvEchoEntry entry{node.params, node.overrideSbbs, node.overridePb,
                                                  node.overridePop, node.overrideZep};
                         entry.encode(bytes.data());
                         file.Write(bytes);
                       }
                     }});
  }

  // An empty MagicList is written as an empty file, so that magics the user
  // deleted stay deleted.
  files.push_back({dir + "ORVMG.CFF", "Error writing ORVMG.CFF!", [&](RecordFile& file) {
                     std::array<uint8_t, PortalMagic::kSize> record{};
                     for (const MagicNode& node : c.magicList) {
                       node.magic.encode(record.data());
                       file.Write(record);
                     }
                   }});

  // The files are read together: each group's values in ORV.CFF, its
  // echoes' overrides in ORVEC.CFF. So all of them are written and on the
  // disk before any goes in place, and they go in place together or not at
  // all. Each file that cannot be written is told.
  std::vector<std::unique_ptr<FileReplacement>> prepared;
  bool allPrepared = true;
  for (const SavedFile& file : files) {
    prepared.push_back(PrepareFile(file.name, file.failureMessage, file.write));
    allPrepared &= prepared.back() != nullptr;
  }
  if (!allPrepared) return false;
  std::vector<FileReplacement*> replacements;
  for (const auto& replacement : prepared) replacements.push_back(replacement.get());
  if (const TogetherFailure failure = CommitTogether(replacements)) {
    ReportSaveFailure(files[failure.index].failureMessage,
                      failure.file + (failure.reason.empty() ? "" : ": " + failure.reason));
    return false;
  }
  return true;
}

std::string SaveProblem(std::string_view nemtDirectory) {
  const std::string name = std::string(nemtDirectory) + "ORV.CFF";
  FileReplacement replacement;
  if (replacement.Begin(name)) return {};
  const std::string host =
      replacement.TargetHostName().empty() ? name : replacement.TargetHostName();
  return host + ": " + SystemReason(replacement.BeginErrno());
}

void ReleaseConfiguration() {
  Configuration& c = TheConfiguration();
  c.groupList.clear();
  c.groupList.shrink_to_fit();
  c.echoList.clear();
  c.echoList.shrink_to_fit();
  c.echoesOverriddenOnly = false;
  c.magicList.clear();
  c.RebuildIndexes();
}

}  // namespace orv
