#include "app/check_run.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/batch_run.h"
#include "app/startup.h"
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
#include "platform/cp437.h"
#include "platform/diagnostic.h"
#include "platform/dos_path.h"
#include "platform/process_end.h"
#include "platform/record_file.h"
#include "platform/record_reader.h"
#include "platform/run_lock.h"
#include "platform/text_file.h"
#include "zep/utilities.h"
#include "zep/zep_area_record.h"
#include "zep/zep_config.h"

namespace orv {
namespace {

struct TargetInfo {
  Output part;
  uint16_t bit;
  const char* fileName;  // as the console names the file
  const char* shown;     // as the check names the target
};

constexpr TargetInfo kTargets[] = {
    {Output::kSuperBbs, kUpdateSuperBbs, "zepearch.bbs", "SuperBBS-Config"},
    {Output::kProBoard, kUpdateProBoard, "FILECFG.PRO", "Proboard-Config"},
    {Output::kCtl, kUpdateCtl, "ZEPEARCH.CTL", "ZEPEARCH.CTL"},
    {Output::kPortal, kUpdatePortal, "PORTAL.OKF", "Portal-OK-File"},
    {Output::kZep, kUpdateZep, "ZEPAREA.CFG", "ZEP-Config"},
};

// An entry of a target and the directory it names.
struct Entry {
  std::string name;
  std::string directory;
};

// What the check found in one target.
struct Findings {
  const TargetInfo* info = nullptr;
  std::string hostName;
  bool present = false;
  std::string unreadable;  // why the target could not be read
  uint64_t entries = 0;
  std::vector<std::string> missing, pending;
  std::vector<std::pair<std::string, uint32_t>> moreThanOnce;
  std::vector<Entry> withoutDirectory;

  bool InStep() const {
    return present && unreadable.empty() && missing.empty() && pending.empty() &&
           moreThanOnce.empty() && withoutDirectory.empty();
  }
};

class Check {
 public:
  Check(uint16_t targets, bool json)
      : targets_(targets),
        json_(json),
        config_(TheConfiguration()),
        console_(Console::Standard()) {}

  int Run() {
    ReportUnmappedDrives(true);
    LockNemtDirectory(lock_);
    ReadAreas();
    // The entries name mostly the areas' own directories.
    directories_.Reserve(keys_.DirectoryCount());
    for (const TargetInfo& info : kTargets) {
      if ((targets_ & info.bit) == 0) continue;
      if (info.part == Output::kZep && !TheZepConfig().found) continue;
      findings_.push_back(Look(info));
    }
    bool inStep = true;
    for (const Findings& f : findings_) inStep &= f.InStep();
    if (json_) {
      WriteJson(inStep);
    } else {
      WriteText(inStep);
    }
    return inStep ? 0 : kErrorStopStatus;
  }

 private:
  // NEECHO.CFF's echoes and NE_AUTO.IFE's areas, as the keys to look for.
  void ReadAreas() {
    const std::string& nemtDirectory = TheStartupState().nemtDirectory;
    NemtMainRecord nemtMain;
    if (!ReadNemtMain(nemtDirectory, nemtMain)) {
      Say("Error opening NEMAIN.CFF! Aborted...");
      RecordFile probe;
      probe.Open(nemtDirectory + "NEMAIN.CFF", RecordFile::Mode::kRead);
      throw ProgramStop(kErrorStopStatus, "cannot open " + probe.OpenFailure());
    }
    RecordFile echoes;
    if (!echoes.Open(nemtDirectory + "NEECHO.CFF", RecordFile::Mode::kRead)) {
      Say("ERROR: Could not open NEECHO.CFF!");
      throw ProgramStop(kErrorStopStatus, "cannot open " + echoes.OpenFailure());
    }
    const uint64_t size = echoes.Size();
    if (size > 0 && (size < kNemtHeadSize || (size - kNemtHeadSize) % NemtEchoRecord::kSize != 0))
      throw RuntimeError(kDiskReadError, echoes.HostName(), kEndsInsideARecord);
    if (size > 0) echoes.Seek(kNemtHeadSize);
    RecordReader records(echoes, NemtEchoRecord::kSize);
    keys_.Reserve(static_cast<std::size_t>(records.RecordsLeft()));
    pending_.reserve(static_cast<std::size_t>(records.RecordsLeft()));
    // Of each echo only its tag and directory, each key's slot asked for
    // some echoes ahead.
    constexpr std::size_t kLookAhead = 8;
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
    if (!autoFile.Open(nemtMain.newAreaDir + "NE_AUTO.IFE", RecordFile::Mode::kRead)) {
      if (autoFile.OpenFoundNoFile()) return;
      Say("Error opening NE_AUTO.IFE! Aborted...");
      throw ProgramStop(kErrorStopStatus, "cannot open " + autoFile.OpenFailure());
    }
    if (autoFile.Size() % NemtNewAreaRecord::kSize != 0)
      throw RuntimeError(kDiskReadError, autoFile.HostName(), kEndsInsideARecord);
    RecordReader pending(autoFile, NemtNewAreaRecord::kSize);
    while (const uint8_t* p = pending.Next()) {
      const NemtNewAreaRecord area = NemtNewAreaRecord::decode(p);
      AddArea(area.echoTag.view(), area.areaPath.view(), true);
    }
  }

  void AddArea(std::string_view tag, std::string_view path, bool pending) {
    keys_.Add(tag, path);
    pending_.push_back(pending);
  }

  std::string DosNameOf(Output part) const {
    switch (part) {
      case Output::kSuperBbs:
        return EnvDirectory("SBBS") + "zepearch.bbs";
      case Output::kProBoard:
        return EnvDirectory("PROBOARD") + "FILECFG.PRO";
      case Output::kCtl:
        return EnvDirectory("SBBS") + "ZEPEARCH.CTL";
      case Output::kPortal: {
        const std::string portalPath = config_.mainSettings.portalPath.str();
        return portalPath.empty() ? "PORTAL.OKF" : portalPath + "\\PORTAL.OKF";
      }
      case Output::kZep:
        break;
    }
    return ZepUnit().zepDirectory + "ZEPAREA.CFG";
  }

  Findings Look(const TargetInfo& info) {
    Findings f;
    f.info = &info;
    RecordFile file;
    const std::string name = DosNameOf(info.part);
    if (!file.Open(name, RecordFile::Mode::kRead)) {
      f.hostName = file.OpenFailedName();
      if (!file.OpenFoundNoFile()) {
        f.unreadable = file.OpenFailureReason();
        WriteDiagnostic(Severity::kError, "orv: " + f.hostName + ": " + f.unreadable + "; " +
                                              info.fileName + " not checked");
      }
      return f;
    }
    f.hostName = file.HostName();
    f.present = true;
    std::vector<uint32_t> held(keys_.KeyCount(info.part), 0);
    try {
      if (info.part == Output::kCtl) {
        LookThroughLines(file, f, held);
      } else {
        LookThroughRecords(info.part, file, f, held);
      }
    } catch (const RuntimeError& error) {
      f.unreadable = error.reason();
      WriteDiagnostic(Severity::kError, "orv: " + error.file() + ": " + error.reason() + "; " +
                                            info.fileName + " not checked");
      return f;
    }
    // Each area once: an echo NE_AUTO.IFE lists again is pending, not
    // missing twice.
    std::vector<bool> told(held.size(), false);
    for (std::size_t i = pending_.size(); i-- > 0;) {
      const std::size_t key = keys_.KeyOfArea(info.part, i);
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
    return f;
  }

  void LookThroughRecords(Output part, RecordFile& file, Findings& f, std::vector<uint32_t>& held) {
    uint64_t size = file.Size();
    std::size_t recordSize = FixedRecordSize(part);
    if (part == Output::kZep) {
      // ZEPAREA.CFG: today's records or the older ones, maybe behind a
      // leading block.
      recordSize = size <= ZepAreaRecord::kLeadingBlockSize ? ZepAreaRecord::kSize
                                                            : DetectZepAreaRecordSize(size);
      if (size % recordSize != 0 && size >= ZepAreaRecord::kLeadingBlockSize &&
          (size - ZepAreaRecord::kLeadingBlockSize) % recordSize == 0) {
        file.Seek(ZepAreaRecord::kLeadingBlockSize);
        size -= ZepAreaRecord::kLeadingBlockSize;
      }
    }
    if (size % recordSize != 0)
      throw RuntimeError(kDiskReadError, file.HostName(), "ends in a partial record");
    RecordReader records(file, recordSize);
    KeyHint hint;
    // The directory of the entry some records ahead is asked for before it
    // is needed.
    constexpr std::size_t kLookAhead = 8;
    while (const uint8_t* p = records.Next()) {
      if (const uint8_t* ahead = records.Peek(kLookAhead))
        directories_.Prefetch(EntryOf(part, ahead).directory);
      ++f.entries;
      CountRecordHoldings(part, p, keys_, held, hint);
      const EntryText entry = EntryOf(part, p);
      CheckDirectory(entry.name, entry.directory, f);
    }
  }

  // An entry's name and the directory it names, as the check shows them.
  // Only these fields are read out of the record.
  struct EntryText {
    std::string_view name, directory;
  };
  static EntryText EntryOf(Output part, const uint8_t* p) {
    switch (part) {
      case Output::kSuperBbs:
        return {CountedTextView(p + OffsetOf(kSuperBbsAreaLayout, "name"),
                                decltype(SuperBbsAreaRecord::name)::kCapacity),
                CountedTextView(p + OffsetOf(kSuperBbsAreaLayout, "path"),
                                decltype(SuperBbsAreaRecord::path)::kCapacity)};
      case Output::kProBoard:
        return {NulTextView(p + OffsetOf(kProBoardAreaLayout, "name")),
                NulTextView(p + OffsetOf(kProBoardAreaLayout, "path"))};
      case Output::kPortal: {
        const std::string_view path = CountedTextView(p + OffsetOf(kPortalOkLayout, "path"),
                                                      decltype(PortalOkRecord::path)::kCapacity);
        const std::string_view magic =
            CountedTextView(p + OffsetOf(kPortalOkLayout, "magicName"),
                            decltype(PortalOkRecord::magicName)::kCapacity);
        return {magic.empty() ? path : magic, PortalDirectory(path)};
      }
      case Output::kCtl:
      case Output::kZep:
        break;  // a line of its own; ZEP names no directory
    }
    return {};
  }

  void LookThroughLines(RecordFile& file, Findings& f, std::vector<uint32_t>& held) {
    file.CloseQuietly();
    TextReader text;
    if (!text.Open(f.hostName)) throw RuntimeError(kDiskReadError, f.hostName, "cannot be read");
    std::string line;
    KeyHint hint;
    while (text.ReadLine(line)) {
      if (line.empty()) continue;
      ++f.entries;
      CountLineHoldings(line, keys_, held, hint);
      // The entry as the control file's reader takes it: the directory
      // without a trailing backslash, the name with blanks for its
      // underscores.
      const CtlFields fields = SplitCtlLine(line);
      std::string_view directory = fields.path;
      if (!directory.empty() && directory.back() == '\\') directory.remove_suffix(1);
      CheckDirectory(fields.name, directory, f, true);
    }
  }

  // An entry's directory must be there on the host (an empty one names no
  // directory). Most entries of the targets name the same directories, so
  // each directory is looked up once.
  // `underscores`: the entry is named as in the control file, with
  // underscores for the blanks it is shown with.
  void CheckDirectory(std::string_view entryName, std::string_view directory, Findings& f,
                      bool underscores = false) {
    if (directory.empty()) return;
    // "C:" alone is the drive's root.
    const char root[] = {directory[0], ':', '\\'};
    const HostDirectories::Answer host = directories_.Look(
        directory.size() == 2 && directory[1] == ':' ? std::string_view(root, 3) : directory);
    if (host.isDirectory) return;
    std::string entry(entryName);
    if (underscores) std::replace(entry.begin(), entry.end(), '_', ' ');
    // Not there is a finding; not known is an error besides.
    if (host.error != 0 && host.error != ENOENT && host.error != ENOTDIR)
      WriteDiagnostic(Severity::kError, "orv: " + host.failedAt + ": " + SystemReason(host.error) +
                                            "; directory of " + Cp437ToUtf8(entry) +
                                            " not looked at");
    f.withoutDirectory.push_back({std::move(entry), std::string(directory)});
  }

  void Say(std::string_view line) {
    if (json_) {
      WriteDiagnostic(Severity::kError, "orv: " + Cp437ToUtf8(line));
    } else {
      console_.WriteLine(line);
    }
  }

  void WriteText(bool inStep) {
    for (const Findings& f : findings_) {
      console_.WriteLine(std::string("\xFE Checking ") + f.info->shown + " (" +
                         Utf8ToCp437(f.hostName) + ")...");
      if (!f.unreadable.empty()) {
        console_.WriteLine("  ERROR: " + std::string(f.info->fileName) + " could not be read (" +
                           f.unreadable + ")");
        continue;
      }
      if (!f.present) {
        console_.WriteLine("  " + std::string(f.info->fileName) + " is not there");
        continue;
      }
      for (const std::string& tag : f.missing) console_.WriteLine("  Missing: " + tag);
      for (const std::string& tag : f.pending)
        console_.WriteLine("  Not yet delivered (NE_AUTO.IFE): " + tag);
      for (const auto& [tag, count] : f.moreThanOnce)
        console_.WriteLine("  More than once: " + tag + " (" + std::to_string(count) + " entries)");
      for (const Entry& entry : f.withoutDirectory)
        console_.WriteLine("  No directory: " + entry.name + " (" + entry.directory + ")");
      std::string summary =
          "  " + std::string(f.info->fileName) + ": " + std::to_string(f.entries) + " entries, ";
      if (f.InStep()) {
        summary += "in step";
      } else {
        summary += std::to_string(f.missing.size()) + " missing, " +
                   std::to_string(f.pending.size()) + " not yet delivered, " +
                   std::to_string(f.moreThanOnce.size()) + " more than once, " +
                   std::to_string(f.withoutDirectory.size()) + " without their directory";
      }
      console_.WriteLine(summary);
    }
    console_.WriteLine();
    if (inStep)
      console_.WriteLine("Every target is in step with NEMT.");
    else
      console_.WriteLine("Not every target is in step with NEMT.");
  }

  void WriteJson(bool inStep) {
    std::string out = "{\"inStep\": " + std::string(inStep ? "true" : "false") + ", \"targets\": [";
    for (std::size_t t = 0; t < findings_.size(); ++t) {
      const Findings& f = findings_[t];
      out += t == 0 ? "\n  " : ",\n  ";
      out += "{\"target\": " + Quoted(f.info->shown) + ", \"file\": " + QuotedHost(f.hostName) +
             ", \"present\": " + (f.present ? "true" : "false");
      if (!f.unreadable.empty()) out += ", \"error\": " + QuotedHost(f.unreadable);
      out += ", \"inStep\": " + std::string(f.InStep() ? "true" : "false") +
             ", \"entries\": " + std::to_string(f.entries);
      const auto list = [&](const char* key, const std::vector<std::string>& tags) {
        out += std::string(", \"") + key + "\": [";
        for (std::size_t i = 0; i < tags.size(); ++i) out += (i ? ", " : "") + Quoted(tags[i]);
        out += "]";
      };
      list("missing", f.missing);
      list("notYetDelivered", f.pending);
      out += ", \"moreThanOnce\": [";
      for (std::size_t i = 0; i < f.moreThanOnce.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"area\": " + Quoted(f.moreThanOnce[i].first) +
               ", \"entries\": " + std::to_string(f.moreThanOnce[i].second) + "}";
      out += "], \"withoutDirectory\": [";
      for (std::size_t i = 0; i < f.withoutDirectory.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"entry\": " + Quoted(f.withoutDirectory[i].name) +
               ", \"directory\": " + Quoted(f.withoutDirectory[i].directory) + "}";
      out += "]}";
    }
    out += findings_.empty() ? "]}\n" : "\n]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
  }

  // A JSON string of a code page 437 text.
  static std::string Quoted(std::string_view cp437) { return QuotedHost(Cp437ToUtf8(cp437)); }
  // A JSON string of a UTF-8 text.
  static std::string QuotedHost(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
      } else if (byte < 0x20 || byte == 0x7F) {
        // DEL too: the text may be shown on a terminal.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out += escaped;
      } else {
        out += c;
      }
    }
    return out + "\"";
  }

  const uint16_t targets_;
  const bool json_;
  Configuration& config_;
  Console& console_;
  RunLock lock_;
  HostDirectories directories_;
  AreaKeys keys_;
  // The areas, NEECHO.CFF's echoes first, then NE_AUTO.IFE's areas: whether
  // each is listed in NE_AUTO.IFE.
  std::vector<bool> pending_;
  std::vector<Findings> findings_;
};

}  // namespace

int RunCheck(uint16_t targets, bool json) {
  return Check(targets, json).Run();
}

}  // namespace orv
