// orv --check: NEMT's echoes and pending areas against what each target
// holds, told as text or as one JSON document (check_run.h).
#include "app/check_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/batch_run.h"
#include "app/nemt_input.h"
#include "app/run_context.h"
#include "app/target_holdings.h"
#include "bbs/ctl_line.h"
#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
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
#include "platform/json_writer.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/run_lock.h"
#include "platform/text_file.h"
#include "zep/target.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_area_shape.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

// The exit statuses of the check, as diff(1) has them.
constexpr int kInStepStatus = 0;
constexpr int kNotInStepStatus = 1;
constexpr int kNotCheckedStatus = 2;

// A host path as the messages name it: whole, never relative to a working
// directory the reader does not know.
std::string WholeHostPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char* cwd = getcwd(nullptr, 0);
  if (cwd == nullptr) return path;
  std::string whole(cwd);
  std::free(cwd);
  if (whole.back() != '/') whole += '/';
  return whole + (path.starts_with("./") ? path.substr(2) : path);
}

// An entry of a target and the directory it names.
struct Entry {
  std::string name;
  std::string directory;
};

// What the check found in one target.
struct Findings {
  const TargetRow* info = nullptr;
  std::string hostName;
  // ZEP's area list in `updateTargets`, with no ZEP.CFG: left out, as the
  // batch runs leave it out.
  bool notInstalled = false;
  bool present = false;
  bool absent = false;     // the open found no file of the name
  std::string unreadable;  // why the target could not be read
  uint64_t entries = 0;
  std::vector<std::string> missing, pending;
  std::vector<std::pair<std::string, uint32_t>> moreThanOnce;
  std::vector<Entry> withoutDirectory;
  // Areas made by hand whose directory is not there (an offline CD-ROM,
  // say): told in the summary, never a finding.
  uint64_t handMadeWithoutDirectory = 0;

  // The target could be looked at as a whole.
  bool Checked() const { return present && unreadable.empty(); }
  bool InStep() const {
    return Checked() && missing.empty() && pending.empty() && moreThanOnce.empty() &&
           withoutDirectory.empty();
  }
  // What makes it out of step, the counts that are not 0.
  std::string Summary() const {
    std::string out;
    const auto add = [&](std::size_t n, const char* what) {
      if (n == 0) return;
      if (!out.empty()) out += ", ";
      out += std::to_string(n) + " " + what;
    };
    add(missing.size(), "missing");
    add(pending.size(), "not yet delivered");
    add(moreThanOnce.size(), "more than once");
    add(withoutDirectory.size(), "without their directory");
    return out;
  }
};

// The entries of a target that hold no echo, each by its upper-cased name
// (Portal's by their directory), with how many entries it has.
class HandMadeAreas {
 public:
  void Add(std::string_view shown, std::string key) {
    const auto [at, added] = index_.try_emplace(std::move(key), areas_.size());
    if (added) areas_.emplace_back(std::string(shown), 0);
    ++areas_[at->second].second;
  }
  void AddMoreThanOnce(std::vector<std::pair<std::string, uint32_t>>& list) const {
    for (const auto& area : areas_)
      if (area.second > 1) list.push_back(area);
  }

 private:
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::pair<std::string, uint32_t>> areas_;  // in the order first met
};

class Check {
 public:
  Check(const RunContext& context, bool named, bool json)
      : targets_(context.targets),
        named_(named),
        json_(json),
        nemtDirectory_(context.nemtDirectory),
        config_(context.config),
        console_(context.console) {}

  int Run() {
    ReportUnmappedDrives(true);
    // Checks change nothing: they run side by side, and take turns with
    // the batch runs.
    LockNemtDirectory(nemtDirectory_, lock_, true);
    ReadAreas();
    // The entries name mostly the areas' own directories.
    directories_.Reserve(keys_.DirectoryCount());
    for (const TargetRow& info : kTargetTable) {
      if ((targets_ & info.bit) == 0) continue;
      if (info.target == Target::kZep && !TheZepConfig().found) {
        LeaveOutZep(info);
        continue;
      }
      findings_.push_back(Look(info));
    }
    if (std::none_of(findings_.begin(), findings_.end(),
                     [](const Findings& f) { return !f.notInstalled; }) &&
        error_.empty())
      NotChecked("no target to check: ORV.CFF enables none that is installed");

    std::size_t notChecked = 0;
    bool inStep = true;
    for (const Findings& f : findings_) {
      if (f.notInstalled) continue;
      if (!f.Checked()) {
        ++notChecked;
      } else if (!f.InStep()) {
        inStep = false;
        // One line a log's reader can filter by its priority.
        WriteDiagnostic(Severity::kError,
                        "orv: " + std::string(f.info->fileName) + " not in step: " + f.Summary());
      }
    }
    if (notChecked > 0 && error_.empty())
      error_ = Counted(notChecked, "target", "targets") + " could not be checked";
    const int status = !error_.empty() ? kNotCheckedStatus
                       : inStep        ? kInStepStatus
                                       : kNotInStepStatus;
    if (json_) {
      WriteJson(status);
    } else {
      WriteText(status);
    }
    return status;
  }

 private:
  // NEECHO.CFF's echoes and NE_AUTO.IFE's areas, as the keys to look for.
  void ReadAreas() {
    NemtInput nemt(nemtDirectory_, [this](std::string_view line) { Say(line); });
    nemt.ReadMain();
    RecordFile echoes;
    nemt.OpenEchoList(echoes);
    RecordReader records(echoes, NemtEchoRecord::kSize);
    keys_.Reserve(static_cast<std::size_t>(records.RecordsLeft()));
    pending_.reserve(static_cast<std::size_t>(records.RecordsLeft()));
    // Of each echo only its tag and directory, each key's slot asked for
    // some echoes ahead.
    const auto tagOf = [](const uint8_t* p) {
      return CountedTextView(p + OffsetOf(kNemtEchoLayout, "echoTag"),
                             decltype(NemtEchoRecord::echoTag)::kCapacity);
    };
    const auto pathOf = [](const uint8_t* p) {
      return CountedTextView(p + OffsetOf(kNemtEchoLayout, "areaPath"),
                             decltype(NemtEchoRecord::areaPath)::kCapacity);
    };
    while (const uint8_t* p = records.Next()) {
      if (const uint8_t* ahead = records.Peek(kLookAhead))
        keys_.Prefetch(tagOf(ahead), pathOf(ahead));
      AddArea(tagOf(p), pathOf(p), false);
    }

    RecordFile autoFile;
    if (!nemt.OpenAutoList(autoFile)) return;
    for (const NemtNewAreaRecord& area : NemtInput::ReadNewAreas(autoFile, autoFile.Size()))
      AddArea(area.echoTag.view(), area.areaPath.view(), true);
  }

  // Both containers must grow together: an area's position in pending_ is the index by which
  // KeyOfArea and TagOfArea are asked about it. An area listed twice gets two indexes, which may
  // share one key.
  void AddArea(std::string_view tag, std::string_view path, bool pending) {
    keys_.Add(tag, path);
    pending_.push_back(pending);
  }

  // A check that cannot look at all it was asked to: the reason on
  // standard error, and status 2.
  void NotChecked(const std::string& reason) {
    WriteDiagnostic(Severity::kError, "orv: " + reason);
    if (error_.empty()) error_ = reason;
  }

  // ZEP's area list without ZEP.CFG: asked for by its letter, it cannot be
  // checked; enabled in ORV.CFF, it is left out as the batch runs leave it.
  void LeaveOutZep(const TargetRow& info) {
    const std::string zepConfig = WholeHostPath(HostPath(ZepUnit().zepDirectory + "ZEP.CFG"));
    if (named_) {
      NotChecked(zepConfig + ": not there, ZEP is not installed; " + info.fileName +
                 " not checked");
      return;
    }
    Findings f;
    f.info = &info;
    f.notInstalled = true;
    f.hostName = zepConfig;
    findings_.push_back(std::move(f));
  }

  Findings Look(const TargetRow& info) {
    Findings f;
    f.info = &info;
    RecordFile file;
    const std::string name = TargetDosName(info.target, config_.mainSettings);
    if (!file.Open(name, RecordFile::Mode::kRead)) {
      f.hostName = WholeHostPath(file.OpenFailedName());
      // The file is there when the system finds it, whether or not it may
      // be read.
      const HostLookup host = LookUpHostPath(name);
      struct stat st;
      f.present = !host.path.empty() && host.error == 0 && stat(host.path.c_str(), &st) == 0;
      f.absent = file.OpenFoundNoFile();
      f.unreadable = f.absent ? SystemReason(ENOENT) : file.OpenFailureReason();
      WriteDiagnostic(Severity::kError, "orv: " + f.hostName + ": " + f.unreadable + "; " +
                                            info.fileName + " not checked");
      return f;
    }
    f.hostName = WholeHostPath(file.HostName());
    f.present = true;
    std::vector<uint32_t> held(keys_.KeyCount(info.target), 0);
    try {
      if (info.target == Target::kCtl) {
        LookThroughLines(file, f, held);
      } else {
        LookThroughRecords(info.target, file, f, held);
      }
    } catch (const RuntimeError& error) {
      f.unreadable = error.reason();
      WriteDiagnostic(Severity::kError, "orv: " + WholeHostPath(error.file()) + ": " +
                                            error.reason() + "; " + info.fileName + " not checked");
      return f;
    }
    // Each area once: an echo NE_AUTO.IFE lists again is pending, not
    // missing twice.
    std::vector<bool> told(held.size(), false);
    for (std::size_t i = pending_.size(); i-- > 0;) {
      const std::size_t key = keys_.KeyOfArea(info.target, i);
      if (told[key]) continue;
      told[key] = true;
      const std::string_view tag = keys_.Tag(keys_.TagOfArea(i));
      if (held[key] == 0) {
        (pending_[i] ? f.pending : f.missing).emplace_back(tag);
      } else if (held[key] > 1) {
        f.moreThanOnce.emplace_back(tag, held[key]);
      }
    }
    std::reverse(f.missing.begin(), f.missing.end());
    std::reverse(f.pending.begin(), f.pending.end());
    std::reverse(f.moreThanOnce.begin(), f.moreThanOnce.end());
    handMade_.AddMoreThanOnce(f.moreThanOnce);
    return f;
  }

  void LookThroughRecords(Target target, RecordFile& file, Findings& f,
                          std::vector<uint32_t>& held) {
    std::size_t recordSize = FixedRecordSize(target);
    if (target == Target::kZep) {
      // ZEPAREA.CFG: today's records or the older ones, maybe behind a
      // leading block, read as the runs read them.
      const ZepAreaShape shape = DetectZepAreaRecordSize(file);
      if (shape.verdict == ZepAreaShape::Verdict::kUntold)
        throw RuntimeError(kDiskReadError, file.HostName(), std::string(kZepAreaFormUntold));
      if (shape.verdict == ZepAreaShape::Verdict::kTorn)
        throw RuntimeError(kDiskReadError, file.HostName(), kPartialRecord);
      recordSize = shape.recordSize;
      file.Seek(shape.headSize);
    } else if (!FixedTargetShapeOf(target, file.Size()).Whole()) {
      throw RuntimeError(kDiskReadError, file.HostName(), kPartialRecord);
    }
    RecordReader records(file, recordSize);
    handMade_ = {};
    KeyHint hint;
    // The directory of the entry some records ahead is asked for before it
    // is needed.
    while (const uint8_t* p = records.Next()) {
      if (const uint8_t* ahead = records.Peek(kLookAhead))
        directories_.Prefetch(EntryOf(target, ahead).directory);
      ++f.entries;
      const bool echo = CountRecordHoldings(target, p, keys_, held, hint);
      const EntryText entry = EntryOf(target, p);
      if (!echo) AddHandMade(target, p, entry);
      CheckDirectory(entry.name, entry.directory, f, echo);
    }
  }

  // An entry's name and the directory it names, as the check shows them.
  // Only these fields are read out of the record.
  struct EntryText {
    std::string_view name, directory;
  };
  static EntryText EntryOf(Target target, const uint8_t* p) {
    switch (target) {
      case Target::kSuperBbs:
        return {CountedTextView(p + OffsetOf(kSuperBbsAreaLayout, "name"),
                                decltype(SuperBbsAreaRecord::name)::kCapacity),
                CountedTextView(p + OffsetOf(kSuperBbsAreaLayout, "path"),
                                decltype(SuperBbsAreaRecord::path)::kCapacity)};
      case Target::kProBoard:
        return {NulTextView(p + OffsetOf(kProBoardAreaLayout, "name")),
                NulTextView(p + OffsetOf(kProBoardAreaLayout, "path"))};
      case Target::kPortal: {
        const std::string_view path = CountedTextView(p + OffsetOf(kPortalOkLayout, "path"),
                                                      decltype(PortalOkRecord::path)::kCapacity);
        const std::string_view magic =
            CountedTextView(p + OffsetOf(kPortalOkLayout, "magicName"),
                            decltype(PortalOkRecord::magicName)::kCapacity);
        return {magic.empty() ? path : magic, PortalDirectory(path)};
      }
      case Target::kCtl:
      case Target::kZep:
        break;  // a line of its own; ZEP names no directory
    }
    return {};
  }

  // Portal's magic entries stand for files, not areas: they are never
  // more than once.
  void AddHandMade(Target target, const uint8_t* p, const EntryText& entry) {
    if (target != Target::kPortal) {
      handMade_.Add(entry.name, UpcaseText(entry.name));
      return;
    }
    if (!CountedTextView(p + OffsetOf(kPortalOkLayout, "magicName"),
                         decltype(PortalOkRecord::magicName)::kCapacity)
             .empty())
      return;
    handMade_.Add(entry.name, UpcaseText(entry.directory));
  }

  void LookThroughLines(RecordFile& file, Findings& f, std::vector<uint32_t>& held) {
    file.CloseQuietly();
    TextReader text;
    if (!text.Open(f.hostName)) throw RuntimeError(kDiskReadError, f.hostName, "cannot be read");
    std::string line;
    handMade_ = {};
    KeyHint hint;
    while (text.ReadLine(line)) {
      if (line.empty()) continue;
      ++f.entries;
      const bool echo = CountLineHoldings(line, keys_, held, hint);
      // The entry as the control file's reader takes it: the directory
      // without a trailing backslash, the name with blanks for its
      // underscores.
      const CtlFields fields = SplitCtlLine(line);
      const std::string_view directory = DosDirectory(fields.path).WithoutBackslash();
      if (!echo) {
        std::string shown(fields.name);
        std::replace(shown.begin(), shown.end(), '_', ' ');
        handMade_.Add(shown, UpcaseText(shown));
      }
      CheckDirectory(fields.name, directory, f, echo, true);
    }
  }

  // An entry's directory must be there on the host (an empty one names no
  // directory). Most entries of the targets name the same directories, so
  // each directory is looked up once.
  // `echo`: the entry holds one of NEMT's echoes; one made by hand without
  // its directory is only counted. `underscores`: the entry is named as in
  // the control file, with underscores for the blanks it is shown with.
  void CheckDirectory(std::string_view entryName, std::string_view directory, Findings& f,
                      bool echo, bool underscores = false) {
    if (directory.empty()) return;
    // "C:" alone is the drive's root.
    const HostDirectories::Answer host =
        directories_.Look(DosDirectory(directory).BareDriveAsRoot());
    if (host.isDirectory) return;
    if (!echo) {
      ++f.handMadeWithoutDirectory;
      return;
    }
    std::string entry(entryName);
    if (underscores) std::replace(entry.begin(), entry.end(), '_', ' ');
    // Not there is a finding; not known is an error besides.
    if (host.error != 0 && host.error != ENOENT && host.error != ENOTDIR)
      WriteDiagnostic(Severity::kError, "orv: " + WholeHostPath(host.failedAt) + ": " +
                                            SystemReason(host.error) + "; directory of " +
                                            Cp437ToUtf8(entry) + " not looked at");
    f.withoutDirectory.push_back({std::move(entry), std::string(directory)});
  }

  // In JSON mode the message becomes a diagnostic, because a console line would mix with the
  // document on stdout. Lines are passed in code page 437 and converted for the diagnostic.
  void Say(std::string_view line) {
    if (json_) {
      WriteDiagnostic(Severity::kError, "orv: " + Cp437ToUtf8(line));
    } else {
      console_.WriteLine(line);
    }
  }

  void WriteText(int status) {
    for (const Findings& f : findings_) {
      console_.WriteLine(std::string("\xFE Checking ") + f.info->shown + " (" +
                         Utf8ToCp437(f.hostName) + ")...");
      if (f.notInstalled) {
        console_.WriteLine("  ZEP is not installed (no ZEP.CFG): " + std::string(f.info->fileName) +
                           " left out, as the batch runs leave it out");
        continue;
      }
      if (f.absent) {
        console_.WriteLine("  " + std::string(f.info->fileName) + " is not there");
        continue;
      }
      if (!f.unreadable.empty()) {
        console_.WriteLine("  ERROR: " + std::string(f.info->fileName) + " could not be read (" +
                           Utf8ToCp437(f.unreadable) + ")");
        continue;
      }
      for (const std::string& tag : f.missing) console_.WriteLine("  Missing: " + tag);
      for (const std::string& tag : f.pending)
        console_.WriteLine("  Not yet delivered (NE_AUTO.IFE): " + tag);
      for (const auto& [tag, count] : f.moreThanOnce)
        console_.WriteLine("  More than once: " + tag + " (" + std::to_string(count) + " entries)");
      for (const Entry& entry : f.withoutDirectory)
        console_.WriteLine("  No directory: " + entry.name + " (" + entry.directory + ")");
      std::string summary = "  " + std::string(f.info->fileName) + ": " +
                            Counted(f.entries, "entry", "entries") + ", ";
      if (f.InStep()) {
        summary += "in step";
      } else {
        summary += std::to_string(f.missing.size()) + " missing, " +
                   std::to_string(f.pending.size()) + " not yet delivered, " +
                   std::to_string(f.moreThanOnce.size()) + " more than once, " +
                   std::to_string(f.withoutDirectory.size()) + " without their directory";
      }
      if (f.handMadeWithoutDirectory > 0)
        summary += " (" +
                   Counted(f.handMadeWithoutDirectory, "area made by hand without its directory",
                           "areas made by hand without their directory") +
                   ")";
      console_.WriteLine(summary);
    }
    console_.WriteLine();
    if (status == kInStepStatus)
      console_.WriteLine("Every target is in step with NEMT.");
    else if (status == kNotInStepStatus)
      console_.WriteLine("Not every target is in step with NEMT.");
    else
      console_.WriteLine("Not every target could be checked.");
  }

  void WriteJson(int status) {
    std::string out;
    JsonWriter json(out, JsonWriter::kSpaced);
    const auto inStep = [&json](bool checked, bool value) {
      if (checked) {
        json.Bool(value);
      } else {
        json.Null();
      }
    };
    const auto textOrNull = [&json](const std::string& utf8) {
      if (utf8.empty()) {
        json.Null();
      } else {
        json.String(utf8);
      }
    };
    json.BeginObject();
    json.Key("inStep");
    inStep(status != kNotCheckedStatus, status == kInStepStatus);
    json.Key("error");
    textOrNull(error_);
    json.Key("targets");
    json.BeginArray();
    for (const Findings& f : findings_) {
      json.Break("\n  ");
      json.BeginObject();
      json.Key("target");
      json.Cp437(f.info->shown);
      json.Key("letter");
      json.String(std::string_view(&f.info->letter, 1));
      json.Key("file");
      json.String(f.hostName);
      json.Key("installed");
      json.Bool(!f.notInstalled);
      json.Key("present");
      json.Bool(f.present);
      json.Key("error");
      textOrNull(f.unreadable);
      json.Key("inStep");
      inStep(f.Checked(), f.InStep());
      json.Key("entries");
      json.Number(f.entries);
      const auto list = [&json](const char* key, const std::vector<std::string>& tags) {
        json.Key(key);
        json.BeginArray();
        for (const std::string& tag : tags) json.Cp437(tag);
        json.EndArray();
      };
      list("missing", f.missing);
      list("notYetDelivered", f.pending);
      json.Key("moreThanOnce");
      json.BeginArray();
      for (const auto& [area, entries] : f.moreThanOnce) {
        json.BeginObject();
        json.Key("area");
        json.Cp437(area);
        json.Key("entries");
        json.Number(entries);
        json.EndObject();
      }
      json.EndArray();
      json.Key("withoutDirectory");
      json.BeginArray();
      for (const Entry& entry : f.withoutDirectory) {
        json.BeginObject();
        json.Key("entry");
        json.Cp437(entry.name);
        json.Key("directory");
        json.Cp437(entry.directory);
        json.EndObject();
      }
      json.EndArray();
      json.Key("handMadeWithoutDirectory");
      json.Number(f.handMadeWithoutDirectory);
      json.EndObject();
    }
    if (!findings_.empty()) json.Raw("\n");
    json.EndArray();
    json.EndObject();
    json.Raw("\n");
    std::fwrite(out.data(), 1, out.size(), stdout);
  }

  const uint16_t targets_;
  const bool named_;  // the targets were named by their letters
  const bool json_;
  const std::string& nemtDirectory_;
  Configuration& config_;
  Console& console_;
  RunLock lock_;
  HostDirectories directories_;
  AreaKeys keys_;
  // The areas, NEECHO.CFF's echoes first, then NE_AUTO.IFE's areas: whether
  // each is listed in NE_AUTO.IFE.
  std::vector<bool> pending_;
  std::vector<Findings> findings_;
  HandMadeAreas handMade_;  // of the target being looked through
  std::string error_;       // why the check could not look at all it was asked to
};

}  // namespace

int RunCheck(const RunContext& context, bool named, bool json) {
  return Check(context, named, json).Run();
}

void WriteCheckNotMade(std::string_view reason) {
  std::string out;
  JsonWriter json(out, JsonWriter::kSpaced);
  json.BeginObject();
  json.Key("inStep");
  json.Null();
  json.Key("error");
  json.String(reason);
  json.Key("targets");
  json.BeginArray();
  json.EndArray();
  json.EndObject();
  json.Raw("\n");
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace orv
