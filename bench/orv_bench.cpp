// orv_bench: ORV's batch runs at 1,000, 10,000, 100,000 and 1,000,000
// echoes, each run kind against the cost of its own I/O.
//
// The trees. For each size it lays out a tree (200 groups, overrides on a
// tenth of the echoes, tags named as file echoes are, ZEP reading
// SuperBBS's areas, existing targets of N areas, a ZEPAREA.CFG of N records
// of which half match, N/10 new areas, every area's directory there on a
// mapped drive in lower case), and at 100,000 echoes also the tree as an
// editor save leaves it (ORVEC.CFF with an entry for every echo, overrides
// still on a tenth). The lists are written in blocks of 4 MB and synced
// before the first run. The areas' directories, which only the check looks
// at, and only by name, lie on a memory file system (/dev/shm) where there
// is one with room: on the disk a million empty directories take minutes to
// make and more to remove. Each tree is removed once it is measured (of the
// three smaller ones all but NEMT's files, which the group switch loads),
// and a size is left out, with a line that says so, when the disk has no
// room for it.
//
// The run kinds:
//   /U=FSPOC   the conversion: every target rebuilt from NEECHO.CFF
//   /U=F       ZEP's list rebuilt from SuperBBS's, with the old ZEPAREA.CFG
//              merged in
//   automatic  orv with N/10 new areas, FILESnnn.BBS numbering on
//   --check    after the automatic run
//
// The floors. Each kind has a floor of its own: the I/O that kind does and
// nothing else. What a kind does is taken from one run of it (the warm-up),
// watched with inotify over every directory of the tree: the files it
// opened for reading (each is read whole by the floor), the directories it
// listed (listed again), the files whose content is new after the run (a
// new inode, or a new size or time; the floor writes as many bytes into a
// file of its own, syncs it, renames it over the old one and syncs the
// directory, as a replacement does, which also drops the old file's
// cached pages) and the files it removed (removed). A backup ORV keeps of
// an old target is a link to the old file, no new content, and is not in
// the floor: it is ORV's own choice, not I/O its work needs. Nor are
// lookups of a name (stat), as the check makes for every entry's
// directory: they read no file. The check writes nothing, so its floor only
// reads.
//
// The pairs. Each kind and its floor are timed in pairs, the floor first,
// every pair on the tree as it was before the run (the files the runs
// change are restored, and synced so that their write-back meets no timed
// run; the check's pair follows the automatic run), 7 pairs after the
// warm-up, 5 at 1,000,000 echoes so that make bench stays within about 10
// minutes. Each figure is the median of its pairs; the peak memory is the
// largest ru_maxrss of the kind's runs.
//
// The table has a row per size and kind: the median time, the floor, their
// ratio, the peak memory, the input (the bytes of the files the kind reads)
// and the limits the figures are held to, a "*" behind a figure over its
// limit. The ratio: the conversion and the automatic run 3.0 at 1,000
// echoes, 1.5 at 10,000, 2.0 at 100,000, none at a million; /U=F 2.5; the
// check none. The peak memory: 1.5 times the input and 32 MB. It also gives
// the group switch, the editor's move from one group to the next in a
// parameter dialog, in-process. The same goes out as JSON, with the files
// each floor reads, lists, writes and removes.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bbs/portal_ok_record.h"
#include "bbs/proboard_area_record.h"
#include "bbs/superbbs_area_record.h"
#include "config/area_params.h"
#include "config/configuration.h"
#include "config/main_settings.h"
#include "config/portal_magic.h"
#include "nemt/echo_record.h"
#include "nemt/group_record.h"
#include "nemt/main_record.h"
#include "nemt/new_area_record.h"
#include "ui/param_set.h"
#include "ui/param_switching.h"
#include "zep/zep_area_record.h"

extern char** environ;

namespace {

using namespace orv;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kGroups = 200;
constexpr int kMillion = 1000000;
// Pairs at a million echoes, where a pair of each of the four kinds takes
// about 40 seconds.
constexpr int kPairsAtMillion = 5;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "orv_bench: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

void Put(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
    Fail(path);
}

void WriteAll(int fd, const uint8_t* data, std::size_t size, const std::string& name) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n <= 0) Fail(name);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// A file written through a buffer, in blocks of 4 MB: a list of a million
// records goes to the disk in a few hundred writes.
class BlockFile {
 public:
  explicit BlockFile(std::string path) : path_(std::move(path)) {
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail(path_);
    buffer_.reserve(kBlock + 4096);
  }
  ~BlockFile() {
    Flush();
    if (close(fd_) != 0) Fail(path_);
  }
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;

  template <typename Record>
  void Add(const Record& record) {
    const std::size_t at = buffer_.size();
    buffer_.resize(at + Record::kSize);
    record.encode(buffer_.data() + at);
    if (buffer_.size() >= kBlock) Flush();
  }
  void AddText(const std::string& text) {
    buffer_.insert(buffer_.end(), text.begin(), text.end());
    if (buffer_.size() >= kBlock) Flush();
  }
  void AddZeros(std::size_t count) { buffer_.resize(buffer_.size() + count, 0); }

 private:
  static constexpr std::size_t kBlock = 4 << 20;
  void Flush() {
    WriteAll(fd_, buffer_.data(), buffer_.size(), path_);
    buffer_.clear();
  }
  std::string path_;
  int fd_ = -1;
  Bytes buffer_;
};

std::string Name(const char* prefix, int i) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%06d", prefix, i);
  return buffer;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The tag of echo i as real file echoes are named: a network's or a
// system's prefix, a word and, to keep them apart, a number in base 36, of
// mixed lengths (at most 15 characters). A counter behind one fixed prefix
// would flatter a hash of the tags.
std::string EchoTag(const char* kind, int i) {
  static constexpr const char* kPrefixes[] = {"PC_", "AMI_", "FN_",   "LX_", "W32", "OS2_",
                                              "MAC", "NL_",  "RETRO", "X",   "Z_",  "GAME"};
  static constexpr const char* kWords[] = {"UTIL", "GAMES", "DEV", "NODELIST", "DOC",  "ARC", "NET",
                                           "GFX",  "SND",   "TXT", "SRC",      "DEMO", "MOD"};
  const uint32_t mixed = static_cast<uint32_t>(i) * 2654435761u;
  std::string tag = std::string(kind) + kPrefixes[mixed % 12] + kWords[(mixed >> 8) % 13];
  std::string number;
  for (uint32_t n = static_cast<uint32_t>(i); n > 0 || number.empty(); n /= 36)
    number.insert(number.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[n % 36]);
  return tag.substr(0, 15 - number.size()) + number;
}

struct Tree {
  std::string root;
  std::string nemt, zep, sbbs, pb, portal, autoDir, run, pristine;
  // The drives the areas lie on, their directories named in lower case as
  // a Linux host has them (so each name is found without regard to case).
  std::string drives, driveC, driveD;

  explicit Tree(const std::string& r, const std::string& d = "")
      : root(r),
        nemt(r + "/nemt"),
        zep(r + "/zep"),
        sbbs(r + "/sbbs"),
        pb(r + "/pb"),
        portal(r + "/portal"),
        autoDir(r + "/auto"),
        run(r + "/run"),
        pristine(r + "/pristine"),
        drives(d.empty() ? r : d),
        driveC(drives + "/c"),
        driveD(drives + "/d") {}

  // The files the runs change, restored before every run.
  std::vector<std::string> Changing() const {
    return {sbbs + "/zepearch.bbs", pb + "/FILECFG.PRO",  sbbs + "/ZEPEARCH.CTL",
            portal + "/PORTAL.OKF", zep + "/ZEPAREA.CFG", autoDir + "/NE_AUTO.IFE"};
  }
  // The directories that hold files.
  std::vector<std::string> FileDirectories() const {
    return {nemt, zep, sbbs, pb, portal, autoDir, run};
  }
  // Every directory a run may touch: the tree's, the drives and the
  // directories on them that hold the areas' directories.
  std::vector<std::string> Watched() const {
    std::vector<std::string> all = FileDirectories();
    for (const std::string& d : {root, drives, driveC, driveC + "/files", driveD, driveD + "/new"})
      all.push_back(d);
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
  }
};

void MakeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) Fail(path);
}

// saved: ORVEC.CFF as the editor saves it, an entry for every echo.
void MakeTree(const Tree& t, int n, bool saved = false) {
  for (const std::string& d : {t.root, t.nemt, t.zep, t.sbbs, t.pb, t.portal, t.autoDir, t.run,
                               t.pristine, t.driveC + "/files", t.driveD + "/new"})
    fs::create_directories(d);

  {
    BlockFile groups(t.nemt + "/NEGROUP.CFF");
    groups.AddZeros(kNemtHeadSize);
    for (int g = 0; g < kGroups; ++g) {
      NemtGroupRecord r;
      r.groupName.assign(Name("GROUP", g));
      groups.Add(r);
    }
  }
  {
    MainSettings settings;
    settings.updateTargets = 31;
    settings.filesBbsMode = 1;
    settings.altDirectory.assign("C:\\LISTS");
    settings.portalPath.assign(t.portal);
    BlockFile orv(t.nemt + "/ORV.CFF");
    orv.Add(settings);
    for (int g = 0; g < kGroups; ++g) {
      AreaParams a = MakeDefaultAreaParams();
      a.groupName.assign(Name("GROUP", g));
      a.sbbsSecurity.assign(std::to_string(g % 100));
      orv.Add(a);
    }
  }
  {
    BlockFile magics(t.nemt + "/ORVMG.CFF");
    for (int m = 0; m < 5; ++m) {
      PortalMagic magic;
      magic.magicName.assign(Name("MAGIC", m));
      magic.magicPath.assign("C:\\MAGIC\\" + std::to_string(m));
      magics.Add(magic);
    }
  }
  {
    NemtMainRecord main;
    main.newAreaDir = t.autoDir + "/";
    Bytes mainBytes(NemtMainRecord::kSize);
    main.encode(mainBytes.data());
    Put(t.nemt + "/NEMAIN.CFF", mainBytes);
    const std::string zepCfg = "BBSSYSTEM SBBS\r\nLOG N\r\n";
    Put(t.zep + "/ZEP.CFG", Bytes(zepCfg.begin(), zepCfg.end()));
    Put(t.sbbs + "/sconfig.bbs", {});
  }

  // The echoes and the targets that list them, one pass over the echoes.
  {
    BlockFile echoes(t.nemt + "/NEECHO.CFF");
    BlockFile orvec(t.nemt + "/ORVEC.CFF");
    BlockFile sbbs(t.sbbs + "/zepearch.bbs");
    BlockFile pb(t.pb + "/FILECFG.PRO");
    BlockFile ctl(t.sbbs + "/ZEPEARCH.CTL");
    BlockFile portal(t.portal + "/PORTAL.OKF");
    BlockFile zeparea(t.zep + "/ZEPAREA.CFG");
    echoes.AddZeros(kNemtHeadSize);
    zeparea.AddZeros(ZepAreaRecord::kLeadingBlockSize);
    const std::string files = t.driveC + "/files/";
    for (int i = 0; i < n; ++i) {
      const std::string tag = EchoTag("", i);
      const std::string path = "C:\\FILES\\" + tag;
      MakeDirectory(files + Lower(tag));

      NemtEchoRecord r;
      r.echoTag.assign(tag);
      r.areaPath.assign(path + "\\");
      r.description.assign("Echo number " + std::to_string(i));
      r.groupIndex = static_cast<uint16_t>(i % kGroups);
      echoes.Add(r);
      // Overrides on a tenth of the echoes.
      if (saved || i % 10 == 0) {
        OrvEchoEntry e{MakeDefaultAreaParams()};
        e.params.groupName.assign(Name("GROUP", i % kGroups));
        e.params.echoTag.assign(tag);
        e.params.sbbsSecurity.assign("99");
        e.params.pbAccessLevel.assign("500");
        e.overrideSbbs = e.overridePb = i % 10 == 0;
        orvec.Add(e);
      }

      SuperBbsAreaRecord s;
      s.name.assign(tag);
      s.path.assign(path);
      sbbs.Add(s);
      ProBoardAreaRecord p;
      p.name = tag;
      pb.Add(p);
      PortalOkRecord o;
      o.path.assign(path + "\\*.*");
      portal.Add(o);
      ctl.AddText(path + " 10 " + tag + "\r\n");
      // Half of ZEP's records still match an area.
      ZepAreaRecord z = DefaultZepAreaRecord(i % 2 == 0 ? tag : EchoTag("O", i));
      z.carriedWord1 = static_cast<uint16_t>(i);
      zeparea.Add(z);
    }
  }
  {
    BlockFile fresh(t.autoDir + "/NE_AUTO.IFE");
    const std::string newDirs = t.driveD + "/new/";
    for (int i = 0; i < n / 10; ++i) {
      const std::string tag = EchoTag("N", i);
      NemtNewAreaRecord a;
      a.echoTag.assign(tag);
      a.groupName.assign(Name("group", i % kGroups));
      a.description.assign("New area " + std::to_string(i));
      a.areaPath.assign("D:\\NEW\\" + tag + "\\");
      MakeDirectory(newDirs + Lower(tag));
      fresh.Add(a);
    }
  }
  for (const std::string& f : t.Changing())
    fs::copy_file(f, t.pristine + "/" + fs::path(f).filename().string(),
                  fs::copy_options::overwrite_existing);
}

// ---------------------------------------------------------------------------
// Running orv.

struct Sample {
  double seconds = 0;
  long peakKb = 0;
};

// orv runs are started by a launcher: a small process of its own, started
// before the benchmark grows. A child forked from the benchmark itself
// would count the benchmark's pages in its peak memory until its exec.
struct Launcher {
  std::FILE* requests = nullptr;
  std::FILE* replies = nullptr;
};

Launcher& TheLauncher() {
  static Launcher launcher;
  return launcher;
}

void StartLauncher(const char* self) {
  int toLauncher[2], fromLauncher[2];
  if (pipe(toLauncher) != 0 || pipe(fromLauncher) != 0) Fail("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toLauncher[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromLauncher[1], 1);
  posix_spawn_file_actions_addclose(&actions, toLauncher[1]);
  posix_spawn_file_actions_addclose(&actions, fromLauncher[0]);
  char launch[] = "--launcher";
  std::string binary = self;
  char* argv[] = {binary.data(), launch, nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) Fail("launcher");
  posix_spawn_file_actions_destroy(&actions);
  close(toLauncher[0]);
  close(fromLauncher[1]);
  TheLauncher().requests = fdopen(toLauncher[1], "w");
  TheLauncher().replies = fdopen(fromLauncher[0], "r");
}

// The launcher: per line "root<TAB>drives<TAB>arg<TAB>arg...", runs orv in
// that tree with its output to /dev/null and answers "seconds peakKb
// status".
int RunLauncher() {
  char* line = nullptr;
  std::size_t room = 0;
  while (getline(&line, &room, stdin) > 0) {
    std::vector<std::string> fields;
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    for (std::size_t at = 0;;) {
      const std::size_t tab = text.find('\t', at);
      fields.push_back(text.substr(at, tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const Tree t(fields[0], fields[1]);
    std::vector<std::string> env = {"NEMT=" + t.nemt,
                                    "ZEP=" + t.zep,
                                    "SBBS=" + t.sbbs,
                                    "PROBOARD=" + t.pb,
                                    "ORV_DRIVE_C=" + t.driveC,
                                    "ORV_DRIVE_D=" + t.driveD,
                                    "LC_ALL=C"};
    std::string binary = ORV_BINARY;
    std::vector<char*> argv{binary.data()};
    for (std::size_t k = 2; k < fields.size(); ++k) argv.push_back(fields[k].data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      if (chdir(t.run.c_str()) != 0) _exit(126);
      execve(binary.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%.9f %ld %d\n", seconds, usage.ru_maxrss, status);
    std::fflush(stdout);
  }
  return 0;
}

// What one run did with the tree's files, as the system reported it.
struct RunIo {
  std::vector<std::pair<std::string, uint64_t>> reads;   // file, its size before the run
  std::vector<std::string> listings;                     // directories listed
  std::vector<std::pair<std::string, uint64_t>> writes;  // file, its size after the run
  std::vector<std::string> removals;

  uint64_t ReadBytes() const {
    uint64_t sum = 0;
    for (const auto& r : reads) sum += r.second;
    return sum;
  }
  uint64_t WrittenBytes() const {
    uint64_t sum = 0;
    for (const auto& w : writes) sum += w.second;
    return sum;
  }
};

// The tree's files before or after a run: what a run writes has a new
// inode, or its old one with a new size or time.
struct FileState {
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
};
using Snapshot = std::map<std::string, FileState>;

Snapshot TakeSnapshot(const Tree& t) {
  Snapshot files;
  for (const std::string& d : t.FileDirectories()) {
    DIR* dir = opendir(d.c_str());
    if (!dir) Fail(d);
    while (const dirent* e = readdir(dir)) {
      const std::string path = d + "/" + e->d_name;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        files[path] = {st.st_ino, st.st_size, st.st_mtim};
    }
    closedir(dir);
  }
  return files;
}

// The reads and listings of a run, from inotify over every directory of
// the tree; read while the run goes on, so that the queue never fills.
class ReadWatch {
 public:
  explicit ReadWatch(const Tree& t) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) Fail("inotify");
    for (const std::string& d : t.Watched()) {
      const int wd = inotify_add_watch(fd_, d.c_str(), IN_ACCESS | IN_CLOSE_NOWRITE | IN_ONLYDIR);
      if (wd < 0) Fail(d);
      directories_[wd] = d;
    }
  }
  ~ReadWatch() { close(fd_); }
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;

  int Descriptor() const { return fd_; }

  // Takes the events that are there.
  void Take() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EAGAIN) return;
      if (got <= 0) Fail("inotify read");
      for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        if (e->mask & IN_Q_OVERFLOW) {
          errno = EOVERFLOW;
          Fail("inotify lost events");
        }
        const auto d = directories_.find(e->wd);
        if (d == directories_.end()) continue;
        const std::string path = e->len ? d->second + "/" + e->name : d->second;
        if (!(e->mask & IN_ISDIR)) {
          // Opened for reading, or read: an input.
          files_.insert(path);
        } else if (e->mask & IN_ACCESS) {
          listed_.insert(path);
        }
      }
    }
  }

  const std::set<std::string>& Files() const { return files_; }
  const std::set<std::string>& Listed() const { return listed_; }

 private:
  int fd_ = -1;
  std::map<int, std::string> directories_;
  std::set<std::string> files_, listed_;
};

void Request(const Tree& t, const std::vector<std::string>& args) {
  Launcher& launcher = TheLauncher();
  std::string request = t.root + "\t" + t.drives;
  for (const std::string& a : args) request += "\t" + a;
  std::fprintf(launcher.requests, "%s\n", request.c_str());
  std::fflush(launcher.requests);
}

// The launcher's answer; a status up to `ok` counts as a run that worked
// (orv --check ends in 1 when it finds something).
Sample Reply(int ok) {
  Sample s;
  int status = -1;
  if (std::fscanf(TheLauncher().replies, "%lf %ld %d", &s.seconds, &s.peakKb, &status) != 3) {
    std::fprintf(stderr, "orv_bench: the launcher did not answer\n");
    std::exit(1);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) > ok) {
    std::fprintf(stderr, "orv_bench: orv failed with status %d\n", status);
    std::exit(1);
  }
  return s;
}

Sample RunOrv(const Tree& t, const std::vector<std::string>& args, int ok = 0) {
  Request(t, args);
  return Reply(ok);
}

// Runs orv once and tells what it read, listed, wrote and removed.
RunIo WatchRun(const Tree& t, const std::vector<std::string>& args, int ok, Sample& sample) {
  const Snapshot before = TakeSnapshot(t);
  ReadWatch watch(t);
  Request(t, args);
  pollfd waits[2] = {{fileno(TheLauncher().replies), POLLIN, 0}, {watch.Descriptor(), POLLIN, 0}};
  for (;;) {
    if (poll(waits, 2, -1) < 0 && errno != EINTR) Fail("poll");
    watch.Take();
    if (waits[0].revents) break;
  }
  sample = Reply(ok);
  watch.Take();
  const Snapshot after = TakeSnapshot(t);

  RunIo io;
  for (const std::string& f : watch.Files()) {
    const auto old = before.find(f);
    // A file of the run's own making (its new targets) is no input.
    if (old != before.end()) io.reads.push_back({f, static_cast<uint64_t>(old->second.size)});
  }
  io.listings.assign(watch.Listed().begin(), watch.Listed().end());
  std::set<ino_t> oldInodes;
  for (const auto& [path, state] : before) oldInodes.insert(state.inode);
  for (const auto& [path, state] : after) {
    const auto old = before.find(path);
    const bool sameFile = old != before.end() && old->second.inode == state.inode;
    const bool written =
        sameFile ? old->second.size != state.size ||
                       old->second.modified.tv_sec != state.modified.tv_sec ||
                       old->second.modified.tv_nsec != state.modified.tv_nsec
                 : !oldInodes.count(state.inode);  // a link to an old file is no new content
    if (written) io.writes.push_back({path, static_cast<uint64_t>(state.size)});
  }
  for (const auto& [path, state] : before)
    if (!after.count(path)) io.removals.push_back(path);
  return io;
}

// The floor of a run kind: the I/O of `io` and nothing else.
double IoFloor(const RunIo& io) {
  static std::vector<uint8_t> buffer(1 << 16);
  const auto start = Clock::now();
  for (const auto& [file, size] : io.reads) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail(file);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  for (const std::string& directory : io.listings) {
    DIR* dir = opendir(directory.c_str());
    if (!dir) Fail(directory);
    while (readdir(dir)) {
    }
    closedir(dir);
  }
  for (const auto& [target, size] : io.writes) {
    const std::string name = target + ".floor";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail(name);
    for (uint64_t left = size; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(left, buffer.size()));
      WriteAll(fd, buffer.data(), n, name);
      left -= n;
    }
    if (fsync(fd) != 0) Fail(name);
    close(fd);
    // As a replacement does: the new file takes the target's place, which
    // also drops the old file's cached pages, and the directory goes to the
    // disk. The tree is restored before the next run.
    if (rename(name.c_str(), target.c_str()) != 0) Fail(target);
    const std::string directory = target.substr(0, target.rfind('/'));
    const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || fsync(dir) != 0) Fail(directory);
    close(dir);
  }
  for (const std::string& file : io.removals)
    if (unlink(file.c_str()) != 0) Fail(file);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Puts back the files the runs change, those that changed, and puts them on
// the disk: the next timed run meets no write-back of the restore.
void Restore(const Tree& t) {
  for (const std::string& f : t.Changing()) {
    const std::string saved = t.pristine + "/" + fs::path(f).filename().string();
    struct stat now, then;
    if (stat(saved.c_str(), &then) != 0) Fail(saved);
    if (stat(f.c_str(), &now) == 0 && now.st_size == then.st_size &&
        now.st_mtim.tv_sec == then.st_mtim.tv_sec && now.st_mtim.tv_nsec == then.st_mtim.tv_nsec)
      continue;  // as restored last time
    fs::copy_file(saved, f, fs::copy_options::overwrite_existing);
    const int fd = open(f.c_str(), O_RDWR | O_CLOEXEC);
    // The restored file carries the saved one's time, so that the next
    // restore knows it for unchanged.
    const struct timespec times[2] = {then.st_atim, then.st_mtim};
    if (fd < 0 || fdatasync(fd) != 0 || futimens(fd, times) != 0) Fail(f);
    close(fd);
  }
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// ---------------------------------------------------------------------------
// The measurements.

struct Kind {
  const char* label;
  std::vector<std::string> args;
  int ok = 0;          // the highest exit status of a run that worked
  bool writes = true;  // restored before each of its pair's runs
};

const std::vector<Kind>& Kinds() {
  // The check comes last: it looks at the tree the automatic run left.
  static const std::vector<Kind> kinds = {{"/U=FSPOC", {"/U=FSPOC"}},
                                          {"/U=F", {"/U=F"}},
                                          {"automatic", {}},
                                          {"--check", {"--check"}, 1, false}};
  return kinds;
}

// The ratio of time to floor a kind is held to at a size; 0 for none.
double RatioLimit(const std::string& kind, int n) {
  if (kind == "/U=F") return 2.5;
  if (kind == "/U=FSPOC" || kind == "automatic")
    return n == 1000 ? 3.0 : n == 10000 ? 1.5 : n == 100000 ? 2.0 : 0;
  return 0;
}

// Peak memory: at most 1.5 times the input and 32 MB.
double MemoryLimitKb(uint64_t inputBytes) {
  return 1.5 * static_cast<double>(inputBytes) / 1024 + 32 * 1024;
}

struct Row {
  int n = 0;
  bool saved = false;
  std::string kind;
  std::string root, drives;  // of the tree, to name its files in the JSON
  int pairs = 0;
  double seconds = 0, floor = 0;
  long peakKb = 0;
  RunIo io;

  double Ratio() const { return seconds / floor; }
  double Limit() const { return RatioLimit(kind, n); }
  bool OverRatio() const { return Limit() > 0 && Ratio() > Limit(); }
  bool OverMemory() const { return peakKb > MemoryLimitKb(io.ReadBytes()); }
};

// Room for a tree of n echoes: the files about 4 KB an echo (the lists, the
// saved copies, ORV's backups and new files), the areas' directories 4 KB
// each where they lie on the disk.
bool HasRoom(const std::string& base, const std::string& drives, int n) {
  struct statvfs disk {};
  if (statvfs(base.c_str(), &disk) != 0) Fail(base);
  struct stat baseDevice, drivesDevice;
  if (stat(base.c_str(), &baseDevice) != 0 || stat(drives.c_str(), &drivesDevice) != 0)
    Fail(drives);
  const double directories = 1.1 * n;
  double need = 4096.0 * n + (1 << 30);
  if (baseDevice.st_dev == drivesDevice.st_dev) need += 4096 * directories;
  const double free = static_cast<double>(disk.f_bavail) * disk.f_frsize;
  if (free < need || disk.f_favail < directories + 1000) {
    std::fprintf(stderr, "%d echoes left out: %.1f GB free, about %.1f GB needed\n", n, free / 1e9,
                 need / 1e9);
    return false;
  }
  return true;
}

// Measures every kind on a tree of n echoes, laid out anew, and removes the
// tree after; keepNemt keeps NEMT's files for the group switch.
std::vector<Row> Measure(const Tree& t, int n, int pairs, bool saved, bool keepNemt) {
  const auto laying = Clock::now();
  MakeTree(t, n, saved);
  {
    // The layout on the disk before the first run.
    const int fd = open(t.root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || syncfs(fd) != 0) Fail(t.root);
    close(fd);
  }
  std::fprintf(stderr, "  laid out in %.1f s\n",
               std::chrono::duration<double>(Clock::now() - laying).count());

  const std::vector<Kind>& kinds = Kinds();
  std::vector<Row> rows(kinds.size());
  // The warm-up: one watched run of each kind, then one floor.
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    Row& r = rows[k];
    r.n = n;
    r.saved = saved;
    r.kind = kinds[k].label;
    r.root = t.root;
    r.drives = t.drives;
    r.pairs = pairs;
    if (kinds[k].writes) Restore(t);
    Sample s;
    r.io = WatchRun(t, kinds[k].args, kinds[k].ok, s);
  }
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    if (kinds[k].writes) Restore(t);
    IoFloor(rows[k].io);
  }

  std::vector<std::vector<double>> times(kinds.size()), floors(kinds.size());
  for (int i = 0; i < pairs; ++i) {
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      if (kinds[k].writes) Restore(t);
      floors[k].push_back(IoFloor(rows[k].io));
      if (kinds[k].writes) Restore(t);
      const Sample s = RunOrv(t, kinds[k].args, kinds[k].ok);
      times[k].push_back(s.seconds);
      rows[k].peakKb = std::max(rows[k].peakKb, s.peakKb);
    }
  }
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    rows[k].seconds = Median(times[k]);
    rows[k].floor = Median(floors[k]);
  }

  const auto removing = Clock::now();
  for (const fs::directory_entry& e : fs::directory_iterator(t.root))
    if (!(keepNemt && e.path() == t.nemt)) fs::remove_all(e.path());
  if (t.drives != t.root) fs::remove_all(t.drives);
  std::fprintf(stderr, "  removed in %.1f s\n",
               std::chrono::duration<double>(Clock::now() - removing).count());
  return rows;
}

// Median time of one group switch in the SuperBBS dialog over the tree's
// configuration: store the values shown into the group left, load the group
// reached, rebuild its echo lines.
// The times of every switch of `sweeps` walks over all groups.
std::vector<double> GroupSwitchTimes(const Tree& t, int sweeps) {
  // The editor's load: every echo, with the overrides of a tenth of them.
  LoadConfiguration(t.nemt + "/", EchoLoad::kEvery);
  Configuration& c = TheConfiguration();
  AreaParams shown = MakeDefaultAreaParams();
  ParamSwitching switching(
      c, ParamSet::kSbbs, [&](AreaParams& params) { CopySbbsParams(shown, params); },
      [&](const AreaParams& params) { CopySbbsParams(params, shown); });
  std::vector<double> times;
  for (int sweep = 0; sweep < sweeps; ++sweep) {
    for (std::size_t g = 0; g + 1 < static_cast<std::size_t>(kGroups); ++g) {
      const auto start = Clock::now();
      auto lines = switching.GroupFocused(g, g + 1, 0);
      times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (!lines) std::exit(1);
    }
  }
  ReleaseConfiguration();
  return times;
}

// A switch takes microseconds, so the sizes take turns, a few sweeps each,
// and a drift of the machine's speed meets them all alike.
std::vector<double> MeasureGroupSwitches(const std::vector<Tree>& trees) {
  std::vector<std::vector<double>> times(trees.size());
  for (int round = 0; round < 5; ++round) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
      const std::vector<double> more = GroupSwitchTimes(trees[i], 2);
      times[i].insert(times[i].end(), more.begin(), more.end());
    }
  }
  std::vector<double> medians;
  for (const std::vector<double>& t : times) medians.push_back(Median(t));
  return medians;
}

// ---------------------------------------------------------------------------
// The report.

double Mb(double bytes) {
  return bytes / 1048576.0;
}

std::string Figure(double value, int decimals, bool over) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f%s", decimals, value, over ? "*" : "");
  return text;
}

std::string Limit(double value, int decimals) {
  return value > 0 ? Figure(value, decimals, false) : "-";
}

void PrintTable(const std::vector<Row>& rows) {
  std::printf("%9s %5s %-9s %5s %10s %10s %6s %5s %8s %9s %8s %9s %10s\n", "echoes", "tree", "run",
              "pairs", "median ms", "floor ms", "ratio", "limit", "peak MB", "input MB", "limit MB",
              "read f+d", "written MB");
  for (const Row& r : rows) {
    char reads[32];
    std::snprintf(reads, sizeof reads, "%zu+%zu", r.io.reads.size(), r.io.listings.size());
    std::printf("%9d %5s %-9s %5d %10.1f %10.1f %6s %5s %8s %9.1f %8.1f %9s %10.1f\n", r.n,
                r.saved ? "saved" : "", r.kind.c_str(), r.pairs, r.seconds * 1e3, r.floor * 1e3,
                Figure(r.Ratio(), 2, r.OverRatio()).c_str(), Limit(r.Limit(), 1).c_str(),
                Figure(r.peakKb / 1024.0, 1, r.OverMemory()).c_str(), Mb(r.io.ReadBytes()),
                MemoryLimitKb(r.io.ReadBytes()) / 1024, reads, Mb(r.io.WrittenBytes()));
  }
  std::printf(
      "* over its limit. ratio = median / floor; limit MB = 1.5 x input + 32 MB; read f+d = the "
      "files and directories the floor reads, as the run did.\n");
}

const Row* Find(const std::vector<Row>& rows, int n, const std::string& kind) {
  for (const Row& r : rows)
    if (r.n == n && !r.saved && r.kind == kind) return &r;
  return nullptr;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A file of the tree by its name in the tree, or on the drives.
std::string InTree(const Row& r, const std::string& path) {
  for (const std::string& top : {r.root, r.drives})
    if (path.compare(0, top.size() + 1, top + "/") == 0) return Quoted(path.substr(top.size() + 1));
  return Quoted(path);
}

// What the floor of a row does, file by file.
std::string FloorJson(const Row& r) {
  std::string out = "{\"reads\": [";
  for (std::size_t i = 0; i < r.io.reads.size(); ++i)
    out += (i ? ", " : "") + InTree(r, r.io.reads[i].first);
  out += "], \"lists\": [";
  for (std::size_t i = 0; i < r.io.listings.size(); ++i)
    out += (i ? ", " : "") + InTree(r, r.io.listings[i]);
  out += "], \"writes\": [";
  for (std::size_t i = 0; i < r.io.writes.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"file\": " + InTree(r, r.io.writes[i].first) +
           ", \"bytes\": " + std::to_string(r.io.writes[i].second) + "}";
  out += "], \"removes\": [";
  for (std::size_t i = 0; i < r.io.removals.size(); ++i)
    out += (i ? ", " : "") + InTree(r, r.io.removals[i]);
  return out + "]}";
}

void WriteJson(const char* json, int pairs, const std::vector<Row>& rows,
               const std::vector<std::pair<int, double>>& switches) {
  std::FILE* out = std::fopen(json, "w");
  if (!out) Fail(json);
  std::fprintf(out, "{\n  \"pairs\": %d,\n  \"pairs_at_1000000\": %d,\n  \"rows\": [\n", pairs,
               kPairsAtMillion);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    std::string limit = r.Limit() > 0 ? Figure(r.Limit(), 1, false) : "null";
    std::fprintf(out,
                 "    {\"echoes\": %d, \"saved\": %s, \"run\": %s, \"pairs\": %d, "
                 "\"median_ms\": %.2f, \"floor_ms\": %.2f, \"ratio\": %.3f, \"ratio_limit\": %s, "
                 "\"over_ratio\": %s, \"peak_kb\": %ld, \"input_bytes\": %llu, "
                 "\"memory_limit_kb\": %.0f, \"over_memory\": %s, \"bytes_written\": %llu, "
                 "\"floor\": %s}%s\n",
                 r.n, r.saved ? "true" : "false", Quoted(r.kind).c_str(), r.pairs, r.seconds * 1e3,
                 r.floor * 1e3, r.Ratio(), limit.c_str(), r.OverRatio() ? "true" : "false",
                 r.peakKb, static_cast<unsigned long long>(r.io.ReadBytes()),
                 MemoryLimitKb(r.io.ReadBytes()), r.OverMemory() ? "true" : "false",
                 static_cast<unsigned long long>(r.io.WrittenBytes()), FloorJson(r).c_str(),
                 i + 1 < rows.size() ? "," : "");
  }
  std::fprintf(out, "  ],\n  \"group_switch_ms\": [");
  for (std::size_t i = 0; i < switches.size(); ++i)
    std::fprintf(out, "%s{\"echoes\": %d, \"ms\": %.4f}", i ? ", " : "", switches[i].first,
                 switches[i].second * 1e3);
  std::fprintf(out, "]\n}\n");
  std::fclose(out);
}

// Where the benchmark's trees go, removed at its end however it ends.
std::vector<std::string>& Scratch() {
  static auto* directories = new std::vector<std::string>;  // outlives the exit handlers
  return *directories;
}

void RemoveScratch() {
  for (const std::string& d : Scratch()) {
    std::error_code ignored;
    fs::remove_all(d, ignored);
  }
}

std::string MakeScratch(const std::string& under) {
  std::string pattern = under + "/orv-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  Scratch().push_back(pattern);
  return pattern;
}

// The drives' directory: on /dev/shm when it is a memory file system with
// room for n echoes' directories, else beside the tree.
std::string DrivesFor(const std::string& memory, const std::string& root, int n) {
  struct statvfs fs {};
  if (memory.empty() || statvfs(memory.c_str(), &fs) != 0 ||
      fs.f_favail < static_cast<unsigned long>(1.1 * n + 1000))
    return root;
  return memory + "/n" + std::to_string(n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--launcher") return RunLauncher();
  // orv_bench --tree DIR N: only lay out the tree of N echoes, for profiling.
  if (argc == 4 && std::string(argv[1]) == "--tree") {
    MakeTree(Tree(argv[2]), std::atoi(argv[3]));
    return 0;
  }
  // orv_bench --switch DIR: only the group switch, over a tree laid out by
  // --tree.
  if (argc == 3 && std::string(argv[1]) == "--switch") {
    std::printf("group switch: %.4f ms\n", Median(GroupSwitchTimes(Tree(argv[2]), 10)) * 1e3);
    return 0;
  }
  StartLauncher("/proc/self/exe");
  const char* json = argc > 1 ? argv[1] : "bench.json";
  const int pairs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 7;
  const char* tmp = std::getenv("TMPDIR");
  std::atexit(RemoveScratch);
  const std::string base = MakeScratch(tmp && *tmp ? tmp : "/tmp");
  if (base.empty()) Fail("scratch directory");
  struct stat shm;
  const std::string memory =
      stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) && access("/dev/shm", W_OK) == 0
          ? MakeScratch("/dev/shm")
          : "";
  const auto started = Clock::now();

  std::vector<Row> rows;
  std::vector<Tree> switchTrees;
  std::vector<int> switchSizes;
  auto measure = [&](int n, bool saved) {
    const std::string name = (saved ? "saved" : "n") + std::to_string(n);
    const std::string drives = DrivesFor(memory, base + "/" + name, n);
    if (drives != base + "/" + name) fs::create_directories(drives);
    const Tree t(base + "/" + name, drives);
    fs::create_directories(t.root);
    if (!HasRoom(base, drives, n)) return;
    const int p = n >= kMillion ? kPairsAtMillion : pairs;
    std::fprintf(stderr, "measuring %d echoes%s, %d pairs per run...\n", n,
                 saved ? " after an editor save" : "", p);
    const bool keepNemt = !saved && n < kMillion;
    const std::vector<Row> more = Measure(t, n, p, saved, keepNemt);
    rows.insert(rows.end(), more.begin(), more.end());
    if (keepNemt) {
      switchTrees.push_back(t);
      switchSizes.push_back(n);
    }
  };
  // ORV_BENCH_SIZES=1000,10000 measures those sizes alone, for a quick look.
  std::vector<int> only;
  if (const char* sizes = std::getenv("ORV_BENCH_SIZES")) {
    for (const char* p = sizes; *p;) {
      char* end = nullptr;
      const long n = std::strtol(p, &end, 10);
      if (end == p || n <= 0) Fail("ORV_BENCH_SIZES: a comma-separated list of echo counts");
      only.push_back(static_cast<int>(n));
      p = *end == ',' ? end + 1 : end;
    }
  }
  std::vector<double> switchTimes;
  if (!only.empty()) {
    for (int n : only) measure(n, false);
    for (const Tree& t : switchTrees) fs::remove_all(t.root);
    switchTrees.clear();
    switchSizes.clear();
  } else {
    for (int n : {1000, 10000, 100000}) measure(n, false);
    measure(100000, true);
    std::fprintf(stderr, "measuring group switches...\n");
    switchTimes = MeasureGroupSwitches(switchTrees);
    for (const Tree& t : switchTrees) fs::remove_all(t.root);
    measure(kMillion, false);
  }

  PrintTable(rows);
  std::vector<std::pair<int, double>> switches;
  std::printf("group switch:");
  for (std::size_t i = 0; i < switchTimes.size(); ++i) {
    switches.push_back({switchSizes[i], switchTimes[i]});
    std::printf("%s %d echoes %.4f ms", i ? "," : "", switchSizes[i], switchTimes[i] * 1e3);
  }
  std::printf("\n");
  for (const auto& [from, to] : {std::pair{10000, 100000}, std::pair{100000, kMillion}}) {
    std::printf("growth %d -> %d:", from, to);
    for (const Kind& k : Kinds()) {
      const Row* a = Find(rows, from, k.label);
      const Row* b = Find(rows, to, k.label);
      if (a && b) std::printf(" %s %.1fx", k.label, b->seconds / a->seconds);
    }
    std::printf("\n");
  }
  std::printf(
      "%d pairs per run at each size, %d at 1000000 echoes to keep make bench within about 10 "
      "minutes; %.0f s in all\n",
      pairs, kPairsAtMillion, std::chrono::duration<double>(Clock::now() - started).count());
  WriteJson(json, pairs, rows, switches);
  std::printf("written to %s\n", json);
  return 0;
}
