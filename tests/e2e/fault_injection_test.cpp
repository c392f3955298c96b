// Every file operation a run makes below the BBS tree, made to fail one at a
// time: each open, stat, directory listing, read, write, sync, rename,
// unlink and lock, in turn, with strace's fault injection (EIO; ENOSPC for
// writes, ENOLCK for the lock). Whatever fails, a run either ends as a
// clean run on the same files ends, or it says on standard error why it
// stopped, with a status other than 0, and leaves every target old or as
// the clean run wrote it and NE_AUTO.IFE where it was. One more run without
// a fault then brings the tree to the clean run's bytes, with nothing left
// behind. The same holds on file systems that refuse unnamed files, hard
// links, owners and modes, or locks (FileSystem).
//
// The tree is named through DOS names on a mapped drive (C:\NEMT and so
// on, with host directories in lower case), so that every name is also
// looked up case-blind in its directory. The editor's load and save are
// driven the same way by config_save_driver.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "config/area_params.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "fixtures/nemt_files.h"
#include "fixtures/record_bytes.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"
#include "zep/zep_area_record.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::RunResult;

// The system calls that touch files, as strace names them.
constexpr const char* kFileCalls =
    "openat,open,creat,newfstatat,fstat,stat,lstat,statx,access,faccessat,faccessat2,"
    "getdents64,unlink,unlinkat,rename,renameat,renameat2,link,linkat,mkdir,mkdirat,"
    "read,pread64,write,pwrite64,writev,lseek,ftruncate,fsync,fdatasync,sync_file_range,"
    "flock,fchmod,fchmodat,chmod,fchown,readlink,readlinkat,close";

const std::set<std::string> kTargets = {"SBBS/zepearch.bbs", "SBBS/ZEPEARCH.CTL", "PB/FILECFG.PRO",
                                        "PORTAL/PORTAL.OKF", "ZEP/ZEPAREA.CFG"};
// The previous versions the runs keep beside the targets.
const std::set<std::string> kBackups = {"SBBS/zepearch.bb~", "SBBS/ZEPEARCH.CT~", "PB/FILECFG.PR~",
                                        "PORTAL/PORTAL.OK~", "ZEP/ZEPAREA.CF~"};
constexpr char kAutoFile[] = "AUTO/NE_AUTO.IFE";

std::string StraceBinary() {
  for (const char* dir : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    const std::string path = std::string(dir) + "/strace";
    if (access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// One file below the tree: its permissions and bytes.
struct FileState {
  mode_t mode = 0;
  Bytes bytes;
  bool operator==(const FileState&) const = default;
};
using Snapshot = std::map<std::string, FileState>;

Snapshot Take(const std::string& root) {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    struct stat st;
    stat(entry.path().c_str(), &st);
    files[fs::relative(entry.path(), root).string()] = {static_cast<mode_t>(st.st_mode & 07777),
                                                        test::ReadFile(entry.path().string())};
  }
  return files;
}

// A name a killed or failed replacement leaves beside its target.
bool IsTemporary(const std::string& name) {
  const std::size_t at = name.rfind(".orv-");
  return at != std::string::npos && name.size() == at + 5 + 6;
}

std::string Describe(const Snapshot& a, const Snapshot& b) {
  std::string text;
  std::set<std::string> names;
  for (const auto& [name, state] : a) names.insert(name);
  for (const auto& [name, state] : b) names.insert(name);
  for (const std::string& name : names) {
    const auto x = a.find(name), y = b.find(name);
    if (x == a.end()) {
      text += "  only after: " + name + "\n";
    } else if (y == b.end()) {
      text += "  only before: " + name + "\n";
    } else if (!(x->second == y->second)) {
      text += "  differs: " + name + "\n";
    }
  }
  return text;
}

// The echoes of the sample tree; NEMT adds the last one before the run.
const std::vector<test::EchoSpec> kEchoes = {{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0},
                                             {"AMI_GAMES", "C:\\FILES\\AMI", "Games", 1},
                                             {"PC_DOCS", "C:\\FILES\\DOCS", "Docs", 0},
                                             {"PC_NEW", "C:\\FILES\\NEW", "New files", 0}};

// The sample tree, ZEP reading its areas from `source`: two groups, three
// echoes with an override, a magic, every target present, and RA's files.
void WriteTree(const std::string& root, const std::string& source) {
  for (const char* dir : {"NEMT", "AUTO", "ZEP", "SBBS", "PB", "PORTAL", "RA/FILES"})
    test::MakeDirs(root + "/" + dir);
  test::WriteFile(root + "/NEMT/NEGROUP.CFF", test::NemtGroupsBytes({"PCFILES", "AMIGA"}));
  test::WriteFile(root + "/NEMT/NEECHO.CFF",
                  test::NemtEchoesBytes({kEchoes.begin(), kEchoes.end() - 1}));
  test::WriteFile(root + "/NEMT/NEMAIN.CFF", test::NemtMainBytes("C:\\AUTO\\"));
  MainSettings settings;
  settings.updateTargets =
      kUpdateZep | kUpdateProBoard | kUpdateSuperBbs | kUpdateCtl | kUpdatePortal;
  settings.portalPath.assign("C:\\PORTAL");
  test::WriteFile(
      root + "/NEMT/ORV.CFF",
      test::OrvCffBytes(settings, {test::GroupParams("PCFILES"), test::GroupParams("AMIGA")}));
  OrvEchoEntry docs{test::GroupParams("PCFILES", "PC_DOCS")};
  docs.params.sbbsSecurity.assign("50");
  docs.overrideSbbs = 1;
  test::WriteFile(root + "/NEMT/ORVEC.CFF", test::OrvecBytes({docs}));
  PortalMagic magic;
  magic.magicName.assign("NODELIST");
  magic.magicPath.assign("C:\\NODELIST");
  test::WriteFile(root + "/NEMT/ORVMG.CFF", test::OrvmgBytes({magic}));

  test::WriteText(root + "/ZEP/ZEP.CFG", "BBSSYSTEM " + source + "\r\nLOG N\r\n");
  test::WriteFile(root + "/ZEP/SLIST.CFG", test::SlistBytes({"NEWFILES"}));
  // ZEP's own values of two areas, which a rebuild must carry.
  std::vector<ZepAreaRecord> zep(2);
  zep[0].areaName.assign("PC_UTIL");
  zep[0].carriedWord1 = 0x1234;
  zep[1].areaName.assign("AMI_GAMES");
  zep[1].carriedWord2 = 0x5678;
  test::WriteFile(root + "/ZEP/ZEPAREA.CFG", test::ZepAreaBytes(zep));
  test::WriteFile(root + "/SBBS/sconfig.bbs", {});

  // RA's config.ra names the directory of files.ra.
  Bytes config(3186, 0);
  const std::string filesDir = "C:\\RA\\FILES";
  config[1056] = static_cast<uint8_t>(filesDir.size());
  std::copy(filesDir.begin(), filesDir.end(), config.begin() + 1057);
  test::WriteFile(root + "/RA/config.ra", config);
  Bytes files(2 * 126, 0);
  files[0] = 7;
  std::copy_n("PC_UTIL", 7, files.begin() + 1);
  files[126] = 9;
  std::copy_n("AMI_GAMES", 9, files.begin() + 127);
  test::WriteFile(root + "/RA/FILES/files.ra", files);
}

// A file system unlike the one the tests run on, as a run meets it: FAT,
// SMB and NFS shares and FUSE mounts refuse unnamed files, hard links,
// owners and modes, or locks. Every run of a case, the clean one too, meets
// the same refusals.
struct FileSystem {
  std::map<std::string, std::string> env;
  std::vector<std::string> refused;  // system calls that always fail
  std::string error;                 // with this error
};

// O_TMPFILE cannot be told apart by strace's filters: the replacements'
// own switch takes the named way (ORV_TEST_NO_TMPFILE).
const FileSystem kNoUnnamedFiles{{{"ORV_TEST_NO_TMPFILE", "1"}}, {}, ""};
const FileSystem kNoLinks{{}, {"link", "linkat"}, "EPERM"};
const FileSystem kNoModesPermitted{{}, {"fchmod", "fchmodat", "chmod", "fchown"}, "EPERM"};
const FileSystem kNoModesAtAll{{}, {"fchmod", "fchmodat", "chmod", "fchown"}, "ENOSYS"};
const FileSystem kNoLocks{{}, {"flock"}, "ENOLCK"};

struct Case {
  const char* name;
  const char* zepSource;  // BBSSYSTEM of ZEP.CFG
  std::vector<std::string> args;
  FileSystem fs = {};
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// One operation of the listing: the system call and which of its calls it
// is (strace counts the calls of each system call from 1).
struct Operation {
  std::string call;
  int ordinal = 0;
  std::string line;

  // strace's options that make this operation, and it alone, fail.
  std::string Inject() const {
    return call + ":error=" + ErrorFor(call) + ":when=" + std::to_string(ordinal);
  }
  std::vector<std::string> StraceOptions() const {
    return {"-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e", "inject=" + Inject()};
  }
  static std::string ErrorFor(const std::string& call) {
    if (call == "write" || call == "pwrite64" || call == "writev") return "ENOSPC";
    if (call == "flock") return "ENOLCK";
    return "EIO";
  }
};

// The judgement of one faulted run against the tree before it and after a
// clean run; empty when it holds.
std::string Judge(const RunResult& r, const Snapshot& before, const Snapshot& clean,
                  const Snapshot& after) {
  if (r.status >= 128) return "crashed (status " + std::to_string(r.status) + ")";
  if (r.err.find("Sanitizer") != std::string::npos ||
      r.err.find("runtime error:") != std::string::npos)
    return "sanitizer: " + r.err;
  if (r.status == 0) {
    if (after != clean) return "status 0, but not as a clean run:\n" + Describe(clean, after);
    return {};
  }
  if (r.err.empty())
    return "status " + std::to_string(r.status) + " with nothing on standard error";
  std::string wrong;
  for (const auto& [name, state] : after) {
    if (IsTemporary(name)) continue;
    const auto old = before.find(name);
    const auto done = clean.find(name);
    const bool isOld = old != before.end() && old->second == state;
    const bool isClean = (kTargets.count(name) || kBackups.count(name)) && done != clean.end() &&
                         done->second == state;
    if (!isOld && !isClean) wrong += "  " + name + " is neither old nor as after a clean run\n";
  }
  // A file a clean run removes (NE_AUTO.IFE) may be gone only once every
  // target is as after a clean run: a backup that could not be made.
  const bool targetsClean = std::ranges::all_of(kTargets, [&](const std::string& name) {
    const auto done = clean.find(name);
    const auto now = after.find(name);
    return (done == clean.end()) == (now == after.end()) &&
           (done == clean.end() || done->second == now->second);
  });
  // A backup that could not be made takes the older one with it, once its
  // target is new: the older one would pass for the version replaced.
  const auto targetNew = [&](const std::string& backup) {
    for (const std::string& target : kTargets) {
      if (target.size() != backup.size() ||
          target.compare(0, target.size() - 1, backup, 0, backup.size() - 1) != 0)
        continue;
      const auto done = clean.find(target);
      const auto now = after.find(target);
      return done != clean.end() && now != after.end() && done->second == now->second;
    }
    return false;
  };
  for (const auto& [name, state] : before) {
    if (after.count(name) || (kBackups.count(name) && targetNew(name))) continue;
    if (clean.count(name) || !targetsClean) wrong += "  " + name + " is gone\n";
  }
  return wrong.empty() ? std::string() : "status " + std::to_string(r.status) + ":\n" + wrong;
}

// Runs `judge` on every operation, a few at a time (the runs are
// independent), and reports the verdicts that are not empty.
void JudgeEach(const std::vector<Operation>& operations,
               const std::function<std::string(const Operation&)>& judge) {
  std::vector<std::string> verdicts(operations.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i = next++; i < operations.size(); i = next++)
      verdicts[i] = judge(operations[i]);
  };
  std::vector<std::thread> workers;
  for (unsigned n = 0; n < std::max(2u, std::thread::hardware_concurrency() / 2); ++n)
    workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  int failures = 0;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    if (verdicts[i].empty() || ++failures > 30) continue;
    ADD_FAILURE() << operations[i].Inject() << "  [" << operations[i].line.substr(0, 160) << "]\n"
                  << verdicts[i];
  }
  EXPECT_EQ(failures, 0) << "of " << operations.size() << " operations";
}

class FaultInjectionTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    strace_ = StraceBinary();
    ASSERT_FALSE(strace_.empty()) << "strace is needed (scripts/install-deps test)";
  }

  std::map<std::string, std::string> Env(const std::string& root) const {
    return {{"ORV_DRIVE_C", root}, {"NEMT", "C:\\NEMT"},   {"ZEP", "C:\\ZEP"},
            {"SBBS", "C:\\SBBS"},  {"PROBOARD", "C:\\PB"}, {"RA", "C:\\RA"},
            {"ORV_LOCK_WAIT", "0"}};
  }

  // orv (or `binary`) on the tree at root, under strace when `strace` holds
  // its options.
  RunResult RunOn(const std::string& root, const std::vector<std::string>& args,
                  std::vector<std::string> strace = {},
                  const std::string& binary = ORV_BINARY) const {
    test::RunOptions options;
    options.env = Env(root);
    options.env.insert(fs_.env.begin(), fs_.env.end());
    // The file system's refusals join whatever strace is asked for.
    if (!fs_.refused.empty()) {
      if (strace.empty()) strace = {"-qq", "-o", "/dev/null"};
      std::string calls;
      for (const std::string& call : fs_.refused) {
        calls += (calls.empty() ? "" : ",") + call;
        strace.insert(strace.end(), {"-e", "inject=" + call + ":error=" + fs_.error});
      }
      const auto trace = std::ranges::find_if(
          strace, [](const std::string& option) { return option.starts_with("trace="); });
      if (trace == strace.end()) {
        strace.insert(strace.end(), {"-e", "trace=" + calls});
      } else {
        *trace += "," + calls;
      }
    }
    // The control file ZEP reads lies in the working directory.
    options.cwd = root + "/SBBS";
    if (strace.empty()) {
      options.binary = binary;
      options.args = args;
    } else {
      // LeakSanitizer cannot look at a traced process; the runs without
      // strace still have it look for leaks.
      options.env["ASAN_OPTIONS"] = "detect_leaks=0";
      options.binary = strace_;
      options.args = strace;
      options.args.push_back(binary);
      options.args.insert(options.args.end(), args.begin(), args.end());
    }
    return test::RunProgram(options);
  }

  // A tree at `root` as the case starts from: every target as a clean
  // conversion left it; then NEMT made a new echo and lists it in
  // NE_AUTO.IFE, with an area that every target holds already.
  void Prepare(const std::string& root, const Case& c) const {
    WriteTree(root, c.zepSource);
    const RunResult setup = RunOn(root, {"/U=FSPOC"});
    ASSERT_EQ(setup.status, 0) << setup.out << setup.err;
    test::WriteFile(root + "/NEMT/NEECHO.CFF", test::NemtEchoesBytes(kEchoes));
    test::WriteFile(
        root + "/" + kAutoFile,
        test::NewAreasBytes({test::NewArea("PC_NEW", "PCFILES", "New files", "C:\\FILES\\NEW"),
                             test::NewArea("PC_UTIL", "PCFILES", "Utilities", "C:\\FILES\\UTIL")}));
  }

  // Every operation of the run below the tree, in order.
  std::vector<Operation> List(const std::string& root, const std::vector<std::string>& args,
                              const std::string& binary = ORV_BINARY) const {
    const std::string log = logDir_ / "trace";
    const RunResult r = RunOn(
        root, args, {"-qq", "-y", "-o", log, "-e", std::string("trace=") + kFileCalls}, binary);
    EXPECT_LT(r.status, 128) << r.err;
    std::vector<Operation> operations;
    std::map<std::string, int> calls;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      const std::size_t paren = line.find('(');
      if (paren == std::string::npos || paren == 0) continue;
      const std::string name = line.substr(0, paren);
      if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
        continue;
      const int ordinal = ++calls[name];
      // Names relative to the working directory are shown with it; what
      // counts is the file the call names.
      std::string named = line;
      for (std::size_t at = named.find("AT_FDCWD<"); at != std::string::npos;
           at = named.find("AT_FDCWD<", at + 1))
        named.erase(at + 8, named.find('>', at) - (at + 8) + 1);
      if (named.find(root + "/") == std::string::npos &&
          named.find(root + "\"") == std::string::npos &&
          named.find(root + ">") == std::string::npos)
        continue;
      operations.push_back({name, ordinal, line});
    }
    return operations;
  }

  // One run with the operation failing, judged, and the run after it; the
  // verdict is empty when both hold.
  std::string TryFault(const Operation& op, const std::string& masterRoot,
                       const std::vector<std::string>& args, const Snapshot& before,
                       const Snapshot& clean) const {
    test::TempDir runDir;
    const std::string root = runDir / "tree";
    fs::copy(masterRoot, root, fs::copy_options::recursive);
    const RunResult r = RunOn(root, args, op.StraceOptions());
    std::string verdict = Judge(r, before, clean, Take(root));
    // Then without a fault: the clean run's bytes, and nothing else. The
    // backups are not compared: each run keeps what it replaced, and a run
    // that replaces nothing keeps none.
    if (verdict.empty()) {
      const RunResult again = RunOn(root, args);
      Snapshot converged = Take(root);
      Snapshot wanted = clean;
      for (const std::string& backup : kBackups) {
        converged.erase(backup);
        wanted.erase(backup);
      }
      if (again.status != 0 || converged != wanted)
        verdict = "the next run (status " + std::to_string(again.status) +
                  ") does not converge:\n" + Describe(wanted, converged) + again.out + again.err;
    }
    return verdict.empty() ? verdict : verdict + "\nout: " + r.out + "err: " + r.err;
  }

  // Operations the file system refuses always are no faults of their own.
  std::vector<Operation> Faultable(std::vector<Operation> operations) const {
    std::erase_if(operations, [this](const Operation& op) {
      return std::ranges::find(fs_.refused, op.call) != fs_.refused.end();
    });
    return operations;
  }

  void JudgeSaves();

  std::string strace_;
  test::TempDir logDir_;
  FileSystem fs_;
};

TEST_P(FaultInjectionTest, EveryFailingOperationStopsOrChangesNothing) {
  const Case& c = GetParam();
  fs_ = c.fs;
  test::TempDir master;
  const std::string masterRoot = master / "tree";
  Prepare(masterRoot, c);
  const Snapshot before = Take(masterRoot);

  // The clean run, on a copy of its own.
  test::TempDir cleanDir;
  const std::string cleanRoot = cleanDir / "tree";
  fs::copy(masterRoot, cleanRoot, fs::copy_options::recursive);
  const RunResult cleanRun = RunOn(cleanRoot, c.args);
  ASSERT_EQ(cleanRun.status, 0) << cleanRun.out << cleanRun.err;
  const Snapshot clean = Take(cleanRoot);
  ASSERT_NE(clean, before);

  // Every run works on a copy at a name as long as the master's, so that
  // the system calls before the fault are the same ones.
  test::TempDir listDir;
  const std::string listRoot = listDir / "tree";
  fs::copy(masterRoot, listRoot, fs::copy_options::recursive);
  const std::vector<Operation> operations = Faultable(List(listRoot, c.args));
  ASSERT_GT(operations.size(), 20u);

  JudgeEach(operations,
            [&](const Operation& op) { return TryFault(op, masterRoot, c.args, before, clean); });
}

// The editor's start: whatever fails while it reads its files, it never
// takes a file that is there for a missing one (whose defaults a save would
// then write over it), and it changes nothing. Without a terminal it ends
// after reading them.
TEST_F(FaultInjectionTest, TheEditorNeverStartsOnDefaultsInPlaceOfItsFiles) {
  test::TempDir master;
  const std::string masterRoot = master / "tree";
  WriteTree(masterRoot, "SBBS");
  const Snapshot before = Take(masterRoot);
  const std::vector<Operation> operations = List(masterRoot, {"/C"});
  ASSERT_GT(operations.size(), 10u);
  JudgeEach(operations, [&](const Operation& op) {
    test::TempDir runDir;
    const std::string root = runDir / "tree";
    fs::copy(masterRoot, root, fs::copy_options::recursive);
    const RunResult r = RunOn(root, {"/C"}, op.StraceOptions());
    std::string verdict;
    if (r.status == 0 || r.status >= 128) verdict += "status " + std::to_string(r.status) + "\n";
    if (r.out.find("not found") != std::string::npos)
      verdict += "a file that is there taken for a missing one\n";
    // The editor's lock file stays where the lock could not be taken.
    Snapshot after = Take(root);
    after.erase("NEMT/ORVEDIT.LCK");
    if (after != before) verdict += "files changed\n";
    return verdict.empty() ? verdict : verdict + r.out + r.err;
  });
}

// orv --check reads only: whatever fails, no file changes, and an answer
// other than a clean check's comes with a reason on standard error.
TEST_F(FaultInjectionTest, TheCheckChangesNoFileWhateverFails) {
  test::TempDir master;
  const std::string masterRoot = master / "tree";
  Prepare(masterRoot, Case{"", "SBBS", {}});
  const Snapshot before = Take(masterRoot);
  const RunResult cleanRun = RunOn(masterRoot, {"--check"});
  ASSERT_EQ(cleanRun.status, 1) << cleanRun.out << cleanRun.err;  // NE_AUTO.IFE waits
  ASSERT_EQ(Take(masterRoot), before);
  const std::vector<Operation> operations = List(masterRoot, {"--check"});
  ASSERT_GT(operations.size(), 10u);
  JudgeEach(operations, [&](const Operation& op) {
    test::TempDir runDir;
    const std::string root = runDir / "tree";
    fs::copy(masterRoot, root, fs::copy_options::recursive);
    const RunResult r = RunOn(root, {"--check"}, op.StraceOptions());
    std::string verdict;
    if (r.status == 0 || r.status >= 128) verdict += "status " + std::to_string(r.status) + "\n";
    Snapshot after = Take(root);
    if (after != before) verdict += "files changed:\n" + Describe(before, after);
    // The answers name host files below their own trees.
    const auto rooted = [](std::string text, const std::string& at) {
      for (std::size_t i = text.find(at); i != std::string::npos; i = text.find(at, i + 1))
        text.replace(i, at.size(), "@");
      return text;
    };
    const bool asClean =
        r.status == cleanRun.status && rooted(r.out, root) == rooted(cleanRun.out, masterRoot);
    if (!asClean && r.err.empty()) verdict += "another answer, and no reason for it\n";
    return verdict.empty() ? verdict : verdict + r.out + r.err;
  });
}

// The editor's save, driven without a terminal: whatever fails, ORV.CFF,
// ORVEC.CFF and ORVMG.CFF are all old or all saved whole (they are read
// together), a failure is reported with its reason, and the next save gives
// the files a clean save gives.
TEST_F(FaultInjectionTest, EverySaveLeavesEachFileOldOrNew) {
  JudgeSaves();
}

// The same where the file system has no unnamed files, or keeps no modes.
TEST_F(FaultInjectionTest, EverySaveLeavesEachFileOldOrNewOnOtherFileSystems) {
  for (const FileSystem& fs : {kNoUnnamedFiles, kNoModesAtAll}) {
    fs_ = fs;
    SCOPED_TRACE(fs.refused.empty() ? "no unnamed files" : fs.refused.front() + " " + fs.error);
    JudgeSaves();
  }
}

void FaultInjectionTest::JudgeSaves() {
  test::TempDir master;
  const std::string masterRoot = master / "tree";
  WriteTree(masterRoot, "SBBS");
  const Snapshot before = Take(masterRoot);
  const std::vector<std::string> args = {"C:\\NEMT\\"};
  test::TempDir cleanDir;
  const std::string cleanRoot = cleanDir / "tree";
  fs::copy(masterRoot, cleanRoot, fs::copy_options::recursive);
  const RunResult cleanRun = RunOn(cleanRoot, args, {}, CONFIG_SAVE_DRIVER);
  ASSERT_EQ(cleanRun.status, 0) << cleanRun.err;
  const Snapshot clean = Take(cleanRoot);
  ASSERT_NE(clean, before);
  const std::set<std::string> saved = {"NEMT/ORV.CFF", "NEMT/ORVEC.CFF", "NEMT/ORVMG.CFF"};

  // Listed on a copy: the listing's run saves.
  test::TempDir listDir;
  const std::string listRoot = listDir / "tree";
  fs::copy(masterRoot, listRoot, fs::copy_options::recursive);
  const std::vector<Operation> operations = Faultable(List(listRoot, args, CONFIG_SAVE_DRIVER));
  ASSERT_GT(operations.size(), 10u);
  JudgeEach(operations, [&](const Operation& op) {
    test::TempDir runDir;
    const std::string root = runDir / "tree";
    fs::copy(masterRoot, root, fs::copy_options::recursive);
    const RunResult r = RunOn(root, args, op.StraceOptions(), CONFIG_SAVE_DRIVER);
    Snapshot after = Take(root);
    // The editor's lock file stays where it could not be removed.
    after.erase("NEMT/ORVEDIT.LCK");
    std::string verdict;
    if (r.status >= 128) verdict += "crashed\n";
    // A saved file's old version that could not be removed afterwards is
    // left under a temporary name, which the next save clears.
    Snapshot saveResult = after;
    std::erase_if(saveResult, [](const auto& entry) { return IsTemporary(entry.first); });
    if (r.status == 0 && saveResult != clean)
      verdict += "saved, but not as a clean save:\n" + Describe(clean, after);
    if (r.status != 0 && r.err.empty()) verdict += "failed without a reason\n";
    int oldOnes = 0, newOnes = 0;
    for (const auto& [name, state] : after) {
      if (IsTemporary(name)) continue;
      const bool isOld = before.count(name) && before.at(name) == state;
      const bool isNew = saved.count(name) && clean.count(name) && clean.at(name) == state;
      if (!isOld && !isNew) verdict += "  " + name + " is neither old nor saved\n";
      if (saved.count(name) && !(isOld && isNew)) (isOld ? oldOnes : newOnes) += 1;
    }
    if (oldOnes > 0 && newOnes > 0)
      verdict += "some files old, some saved:\n" + Describe(clean, after);
    if (verdict.empty()) {
      const RunResult again = RunOn(root, args, {}, CONFIG_SAVE_DRIVER);
      const Snapshot converged = Take(root);
      if (again.status != 0 || converged != clean)
        verdict += "the next save does not converge:\n" + Describe(clean, converged) + again.err;
    }
    return verdict.empty() ? verdict : verdict + r.err;
  });
}

// Each file of the save failing in turn as it is put in place: the files
// already replaced get their old versions back, so all three stay as they
// were, and the failure names the file and why.
TEST_F(FaultInjectionTest, ASaveThatFailsMidwayPutsTheFilesReplacedBack) {
  test::TempDir master;
  const std::string masterRoot = master / "tree";
  WriteTree(masterRoot, "SBBS");
  const Snapshot before = Take(masterRoot);
  const std::vector<std::string> args = {"C:\\NEMT\\"};
  test::TempDir listDir;
  const std::string listRoot = listDir / "tree";
  fs::copy(masterRoot, listRoot, fs::copy_options::recursive);
  const std::vector<Operation> operations = List(listRoot, args, CONFIG_SAVE_DRIVER);
  for (const char* file : {"ORV.CFF", "ORVEC.CFF", "ORVMG.CFF"}) {
    SCOPED_TRACE(file);
    // The rename that puts the file in place.
    const auto rename = std::ranges::find_if(operations, [&](const Operation& op) {
      return op.call.starts_with("rename") &&
             op.line.find("/NEMT/" + std::string(file) + "\"") != std::string::npos;
    });
    ASSERT_NE(rename, operations.end());
    test::TempDir runDir;
    const std::string root = runDir / "tree";
    fs::copy(masterRoot, root, fs::copy_options::recursive);
    const RunResult r = RunOn(root, args, rename->StraceOptions(), CONFIG_SAVE_DRIVER);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("report: Error writing " + std::string(file) + "!\n" + root + "/NEMT/" +
                         file + ": "),
              std::string::npos)
        << r.err;
    Snapshot after = Take(root);
    std::erase_if(after, [](const auto& entry) { return IsTemporary(entry.first); });
    EXPECT_EQ(after, before) << Describe(before, after);
    EXPECT_EQ(test::ListDir(root + "/NEMT").size(), test::ListDir(masterRoot + "/NEMT").size())
        << "temporary files left";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FaultInjectionTest,
    ::testing::Values(Case{"AutomaticZepFromSuperBbs", "SBBS", {}},
                      Case{"ConversionZepFromSuperBbs", "SBBS", {"/U=FSPOC"}},
                      Case{"AutomaticZepFromProBoard", "PB", {}},
                      Case{"ConversionZepFromProBoard", "PB", {"/U=FSPOC"}},
                      Case{"AutomaticZepFromRa", "RA1", {}},
                      Case{"ConversionZepFromRa", "RA1", {"/U=FSPOC"}},
                      Case{"AutomaticZepFromTheControlFile", "CTL", {}},
                      Case{"ConversionZepFromTheControlFile", "CTL", {"/U=FSPOC"}},
                      Case{"AutomaticZepFromNemt", "NEMT", {}},
                      Case{"ConversionZepFromNemt", "NEMT", {"/U=FSPOC"}},
                      Case{"AutomaticWithoutUnnamedFiles", "SBBS", {}, kNoUnnamedFiles},
                      Case{"ConversionWithoutUnnamedFiles", "SBBS", {"/U=FSPOC"}, kNoUnnamedFiles},
                      Case{"ConversionWithoutLinks", "SBBS", {"/U=FSPOC"}, kNoLinks},
                      Case{"AutomaticWithModesNotPermitted", "SBBS", {}, kNoModesPermitted},
                      Case{"ConversionWithoutModesAtAll", "SBBS", {"/U=FSPOC"}, kNoModesAtAll},
                      Case{"AutomaticWithoutLocks", "SBBS", {}, kNoLocks}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
