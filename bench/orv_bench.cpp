// orv_bench: ORV's batch runs at 1,000, 10,000 and 100,000 echoes, against
// the cost of the I/O they do.
//
// For each size it lays out a tree (200 groups, overrides on a tenth of the
// echoes, tags named as file echoes are, ZEP reading SuperBBS's areas,
// existing targets of N areas, a ZEPAREA.CFG of N records of which half
// match, N/10 new areas, every area's directory there on a mapped drive in
// lower case), and at
// 100,000 echoes also the tree as an editor save leaves it (ORVEC.CFF with
// an entry for every echo, overrides still on a tenth), and times,
// after a warm-up and over several runs, the medians of:
//   conversion  orv /U=FSPOC
//   automatic   orv with N/10 new areas, FILESnnn.BBS numbering on
//   check       orv --check, after the automatic run
//   floor       reading every input the conversion reads and writing, then
//               syncing and renaming over the targets, as many bytes as it
//               writes into as many files, interleaved with the conversion
//               runs
//   switch      the editor's move from one group to the next in a parameter
//               dialog (the toolkit-free switching), in-process
// It prints a table and writes it as JSON.
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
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

template <typename Record>
void Append(Bytes& out, const Record& record) {
  std::size_t at = out.size();
  out.resize(at + Record::kSize);
  record.encode(out.data() + at);
}

void Put(const std::string& path, const Bytes& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
    std::perror(path.c_str());
    std::exit(1);
  }
}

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
  static constexpr const char* kPrefixes[] = {"PC_", "AMI_", "FN_", "LX_", "W32", "OS2_", "MAC",
                                              "NL_", "RETRO", "X", "Z_", "GAME"};
  static constexpr const char* kWords[] = {"UTIL", "GAMES", "DEV", "NODELIST", "DOC", "ARC",
                                           "NET", "GFX", "SND", "TXT", "SRC", "DEMO", "MOD"};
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
  std::string driveC, driveD;

  explicit Tree(const std::string& r)
      : root(r),
        nemt(r + "/nemt"),
        zep(r + "/zep"),
        sbbs(r + "/sbbs"),
        pb(r + "/pb"),
        portal(r + "/portal"),
        autoDir(r + "/auto"),
        run(r + "/run"),
        pristine(r + "/pristine"),
        driveC(r + "/c"),
        driveD(r + "/d") {}

  // The files the runs change, restored before every run.
  std::vector<std::string> Changing() const {
    return {sbbs + "/zepearch.bbs", pb + "/FILECFG.PRO",  sbbs + "/ZEPEARCH.CTL",
            portal + "/PORTAL.OKF", zep + "/ZEPAREA.CFG", autoDir + "/NE_AUTO.IFE"};
  }
  // What the conversion reads (each once).
  std::vector<std::string> Inputs() const {
    return {nemt + "/NEGROUP.CFF", nemt + "/ORV.CFF",      nemt + "/NEECHO.CFF",
            nemt + "/ORVEC.CFF",   nemt + "/ORVMG.CFF",    nemt + "/NEMAIN.CFF",
            zep + "/ZEP.CFG",      sbbs + "/zepearch.bbs", zep + "/ZEPAREA.CFG"};
  }
  std::vector<std::string> Outputs() const {
    return {sbbs + "/zepearch.bbs", pb + "/FILECFG.PRO", sbbs + "/ZEPEARCH.CTL",
            portal + "/PORTAL.OKF", zep + "/ZEPAREA.CFG"};
  }
};

// saved: ORVEC.CFF as the editor saves it, an entry for every echo.
void MakeTree(const Tree& t, int n, bool saved = false) {
  for (const std::string& d :
       {t.root, t.nemt, t.zep, t.sbbs, t.pb, t.portal, t.autoDir, t.run, t.pristine})
    fs::create_directories(d);

  Bytes groups(kNemtHeadSize, 0);
  for (int g = 0; g < kGroups; ++g) {
    NemtGroupRecord r;
    r.groupName.assign(Name("GROUP", g));
    Append(groups, r);
  }
  Bytes echoes(kNemtHeadSize, 0);
  for (int i = 0; i < n; ++i) {
    NemtEchoRecord r;
    r.echoTag.assign(EchoTag("", i));
    r.areaPath.assign("C:\\FILES\\" + EchoTag("", i) + "\\");
    fs::create_directories(t.driveC + "/files/" + Lower(EchoTag("", i)));
    r.description.assign("Echo number " + std::to_string(i));
    r.groupIndex = static_cast<uint16_t>(i % kGroups);
    Append(echoes, r);
  }
  MainSettings settings;
  settings.updateTargets = 31;
  settings.filesBbsMode = 1;
  settings.altDirectory.assign("C:\\LISTS");
  settings.portalPath.assign(t.portal);
  Bytes orv(MainSettings::kSize);
  settings.encode(orv.data());
  for (int g = 0; g < kGroups; ++g) {
    AreaParams a = MakeDefaultAreaParams();
    a.groupName.assign(Name("GROUP", g));
    a.sbbsSecurity.assign(std::to_string(g % 100));
    Append(orv, a);
  }
  // Overrides on a tenth of the echoes.
  Bytes orvec;
  for (int i = 0; i < n; i += saved ? 1 : 10) {
    OrvEchoEntry e{MakeDefaultAreaParams()};
    e.params.groupName.assign(Name("GROUP", i % kGroups));
    e.params.echoTag.assign(EchoTag("", i));
    e.params.sbbsSecurity.assign("99");
    e.params.pbAccessLevel.assign("500");
    e.overrideSbbs = e.overridePb = i % 10 == 0;
    Append(orvec, e);
  }
  Bytes magics;
  for (int m = 0; m < 5; ++m) {
    PortalMagic magic;
    magic.magicName.assign(Name("MAGIC", m));
    magic.magicPath.assign("C:\\MAGIC\\" + std::to_string(m));
    Append(magics, magic);
  }
  NemtMainRecord main;
  main.newAreaDir = t.autoDir + "/";
  Bytes mainBytes(NemtMainRecord::kSize);
  main.encode(mainBytes.data());

  Bytes sbbs, pb, portal, zeparea(ZepAreaRecord::kLeadingBlockSize, 0);
  std::string ctl;
  for (int i = 0; i < n; ++i) {
    SuperBbsAreaRecord s;
    s.name.assign(EchoTag("", i));
    s.path.assign("C:\\FILES\\" + EchoTag("", i));
    Append(sbbs, s);
    ProBoardAreaRecord p;
    p.name = EchoTag("", i);
    Append(pb, p);
    PortalOkRecord o;
    o.path.assign("C:\\FILES\\" + EchoTag("", i) + "\\*.*");
    Append(portal, o);
    ctl += "C:\\FILES\\" + EchoTag("", i) + " 10 " + EchoTag("", i) + "\r\n";
    // Half of ZEP's records still match an area.
    ZepAreaRecord z = DefaultZepAreaRecord(i % 2 == 0 ? EchoTag("", i) : EchoTag("O", i));
    z.carriedWord1 = static_cast<uint16_t>(i);
    Append(zeparea, z);
  }
  Bytes fresh;
  for (int i = 0; i < n / 10; ++i) {
    NemtNewAreaRecord a;
    a.echoTag.assign(EchoTag("N", i));
    a.groupName.assign(Name("group", i % kGroups));
    a.description.assign("New area " + std::to_string(i));
    a.areaPath.assign("D:\\NEW\\" + EchoTag("N", i) + "\\");
    fs::create_directories(t.driveD + "/new/" + Lower(EchoTag("N", i)));
    Append(fresh, a);
  }
  const std::string zepCfg = "BBSSYSTEM SBBS\r\nLOG N\r\n";

  Put(t.nemt + "/NEGROUP.CFF", groups);
  Put(t.nemt + "/NEECHO.CFF", echoes);
  Put(t.nemt + "/ORV.CFF", orv);
  Put(t.nemt + "/ORVEC.CFF", orvec);
  Put(t.nemt + "/ORVMG.CFF", magics);
  Put(t.nemt + "/NEMAIN.CFF", mainBytes);
  Put(t.zep + "/ZEP.CFG", Bytes(zepCfg.begin(), zepCfg.end()));
  Put(t.sbbs + "/sconfig.bbs", {});
  Put(t.sbbs + "/zepearch.bbs", sbbs);
  Put(t.pb + "/FILECFG.PRO", pb);
  Put(t.sbbs + "/ZEPEARCH.CTL", Bytes(ctl.begin(), ctl.end()));
  Put(t.portal + "/PORTAL.OKF", portal);
  Put(t.zep + "/ZEPAREA.CFG", zeparea);
  Put(t.autoDir + "/NE_AUTO.IFE", fresh);
  for (const std::string& f : t.Changing())
    fs::copy_file(f, t.pristine + "/" + fs::path(f).filename().string(),
                  fs::copy_options::overwrite_existing);
}

void Restore(const Tree& t) {
  for (const std::string& f : t.Changing())
    fs::copy_file(t.pristine + "/" + fs::path(f).filename().string(), f,
                  fs::copy_options::overwrite_existing);
}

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
  if (pipe(toLauncher) != 0 || pipe(fromLauncher) != 0) std::exit(1);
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
  if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) std::exit(1);
  posix_spawn_file_actions_destroy(&actions);
  close(toLauncher[0]);
  close(fromLauncher[1]);
  TheLauncher().requests = fdopen(toLauncher[1], "w");
  TheLauncher().replies = fdopen(fromLauncher[0], "r");
}

// The launcher: per line "root<TAB>arg<TAB>arg...", runs orv in that tree
// with its output to /dev/null and answers "seconds peakKb status".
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
    const Tree t(fields[0]);
    std::vector<std::string> env = {"NEMT=" + t.nemt,         "ZEP=" + t.zep,
                                    "SBBS=" + t.sbbs,         "PROBOARD=" + t.pb,
                                    "ORV_DRIVE_C=" + t.driveC, "ORV_DRIVE_D=" + t.driveD,
                                    "LC_ALL=C"};
    std::string binary = ORV_BINARY;
    std::vector<char*> argv{binary.data()};
    for (std::size_t k = 1; k < fields.size(); ++k) argv.push_back(fields[k].data());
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

// Runs orv in the tree, through the launcher; a status up to `ok` counts
// as a run that worked (orv --check ends in 1 when it finds something).
Sample RunOrv(const Tree& t, const std::vector<std::string>& args, int ok = 0) {
  Launcher& launcher = TheLauncher();
  std::string request = t.root;
  for (const std::string& a : args) request += "\t" + a;
  std::fprintf(launcher.requests, "%s\n", request.c_str());
  std::fflush(launcher.requests);
  Sample s;
  int status = -1;
  if (std::fscanf(launcher.replies, "%lf %ld %d", &s.seconds, &s.peakKb, &status) != 3) {
    std::fprintf(stderr, "the launcher did not answer\n");
    std::exit(1);
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) > ok) {
    std::fprintf(stderr, "orv failed with status %d\n", status);
    std::exit(1);
  }
  return s;
}

// Reads every input and writes, then syncs, the same bytes in as many files.
Sample IoFloor(const Tree& t, const std::vector<uint64_t>& outputSizes) {
  static std::vector<char> buffer(1 << 16);
  const auto start = Clock::now();
  for (const std::string& f : t.Inputs()) {
    int fd = open(f.c_str(), O_RDONLY);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
  }
  const std::vector<std::string> targets = t.Outputs();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string name = targets[i] + ".floor";
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (uint64_t left = outputSizes[i]; left > 0;) {
      const std::size_t n = static_cast<std::size_t>(std::min<uint64_t>(left, buffer.size()));
      if (write(fd, buffer.data(), n) != static_cast<ssize_t>(n)) std::exit(1);
      left -= n;
    }
    fsync(fd);
    close(fd);
    // As a replacement does: the new file takes the target's place, which
    // also drops the old file's cached pages, and the directory goes to the
    // disk. The tree is restored before the next run.
    if (rename(name.c_str(), targets[i].c_str()) != 0) std::exit(1);
    const std::string directory = targets[i].substr(0, targets[i].rfind('/'));
    const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    fsync(dir);
    close(dir);
  }
  Sample s;
  s.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return s;
}

uint64_t SizeOf(const std::string& f) {
  return fs::file_size(f);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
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

struct Result {
  int n = 0;
  bool saved = false;
  double groupSwitch = 0;
  double conversion = 0, automatic = 0, floor = 0, check = 0;
  long conversionPeakKb = 0, automaticPeakKb = 0;
  uint64_t inputBytes = 0;
};

Result Measure(const Tree& t, int n, int runs, bool saved = false) {
  MakeTree(t, n, saved);
  Result r;
  r.n = n;
  r.saved = saved;
  for (const std::string& f : t.Inputs()) r.inputBytes += SizeOf(f);

  // Warm-up, which also tells how much the conversion writes.
  Restore(t);
  RunOrv(t, {"/U=FSPOC"});
  std::vector<uint64_t> outputSizes;
  for (const std::string& f : t.Outputs()) outputSizes.push_back(SizeOf(f));
  IoFloor(t, outputSizes);
  Restore(t);
  RunOrv(t, {});

  std::vector<double> conversion, automatic, floor, check;
  for (int i = 0; i < runs; ++i) {
    Restore(t);
    Sample c = RunOrv(t, {"/U=FSPOC"});
    conversion.push_back(c.seconds);
    r.conversionPeakKb = std::max(r.conversionPeakKb, c.peakKb);
    floor.push_back(IoFloor(t, outputSizes).seconds);
    Restore(t);
    Sample a = RunOrv(t, {});
    automatic.push_back(a.seconds);
    r.automaticPeakKb = std::max(r.automaticPeakKb, a.peakKb);
    check.push_back(RunOrv(t, {"--check"}, 1).seconds);
  }
  r.conversion = Median(conversion);
  r.automatic = Median(automatic);
  r.floor = Median(floor);
  r.check = Median(check);
  return r;
}

// A switch takes microseconds, so the sizes take turns, a few sweeps each,
// and a drift of the machine's speed meets them all alike.
void MeasureGroupSwitches(const std::vector<Tree>& trees, std::vector<Result>& results) {
  std::vector<std::vector<double>> times(trees.size());
  for (int round = 0; round < 5; ++round) {
    for (std::size_t i = 0; i < trees.size(); ++i) {
      const std::vector<double> more = GroupSwitchTimes(trees[i], 2);
      times[i].insert(times[i].end(), more.begin(), more.end());
    }
  }
  for (std::size_t i = 0; i < trees.size(); ++i) results[i].groupSwitch = Median(times[i]);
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
  const int runs = argc > 2 ? std::max(5, std::atoi(argv[2])) : 7;
  char pattern[] = "/tmp/orv-bench-XXXXXX";
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp && *tmp ? std::string(tmp) + "/orv-bench-XXXXXX" : pattern;
  if (!mkdtemp(base.data())) return 1;

  std::vector<Result> results;
  std::vector<Tree> trees;
  for (int n : {1000, 10000, 100000}) {
    std::fprintf(stderr, "measuring %d echoes...\n", n);
    trees.emplace_back(base + "/n" + std::to_string(n));
    results.push_back(Measure(trees.back(), n, runs));
  }
  std::fprintf(stderr, "measuring group switches...\n");
  MeasureGroupSwitches(trees, results);
  std::fprintf(stderr, "measuring 100000 echoes after an editor save...\n");
  {
    const Tree saved(base + "/saved");
    results.push_back(Measure(saved, 100000, runs, true));
  }
  fs::remove_all(base);

  std::printf("%8s %6s %14s %14s %12s %10s %12s %12s %10s %10s %10s\n", "echoes", "tree",
              "conversion ms", "automatic ms", "I/O floor ms", "conv/floor", "peak MB conv",
              "peak MB auto", "input MB", "switch ms", "check ms");
  for (const Result& r : results) {
    std::printf("%8d %6s %14.1f %14.1f %12.1f %10.2f %12.1f %12.1f %10.1f %10.4f %10.1f\n", r.n,
                r.saved ? "saved" : "", r.conversion * 1e3, r.automatic * 1e3, r.floor * 1e3,
                r.conversion / r.floor, r.conversionPeakKb / 1024.0, r.automaticPeakKb / 1024.0,
                r.inputBytes / 1048576.0, r.groupSwitch * 1e3, r.check * 1e3);
  }
  const Result& a = results[1];
  const Result& b = results[2];
  std::printf(
      "growth 10,000 -> 100,000: conversion %.1fx, automatic %.1fx, floor %.1fx, switch %.1fx\n",
      b.conversion / a.conversion, b.automatic / a.automatic, b.floor / a.floor,
      b.groupSwitch / a.groupSwitch);
  std::printf("peak memory limit at 100,000 (1.5 x input + 32 MB): %.1f MB\n",
              1.5 * b.inputBytes / 1048576.0 + 32);
  const Result& s = results[3];
  std::printf("after an editor save: peak memory limit %.1f MB; automatic / conversion %.2f\n",
              1.5 * s.inputBytes / 1048576.0 + 32, s.automatic / s.conversion);

  std::FILE* out = std::fopen(json, "w");
  if (!out) return 1;
  std::fprintf(out, "{\n  \"runs\": %d,\n  \"sizes\": [\n", runs);
  for (std::size_t i = 0; i < results.size(); ++i) {
    const Result& r = results[i];
    std::fprintf(
        out,
        "    {\"echoes\": %d, \"saved\": %s, \"conversion_ms\": %.2f, \"automatic_ms\": %.2f, "
        "\"io_floor_ms\": %.2f, \"conversion_over_floor\": %.3f, "
        "\"conversion_peak_kb\": %ld, \"automatic_peak_kb\": %ld, \"input_bytes\": %llu, "
        "\"group_switch_ms\": %.4f, \"check_ms\": %.2f}%s\n",
        r.n, r.saved ? "true" : "false", r.conversion * 1e3, r.automatic * 1e3, r.floor * 1e3,
        r.conversion / r.floor, r.conversionPeakKb, r.automaticPeakKb,
        static_cast<unsigned long long>(r.inputBytes), r.groupSwitch * 1e3, r.check * 1e3,
        i + 1 < results.size() ? "," : "");
  }
  std::fprintf(out,
               "  ],\n  \"growth_10k_to_100k\": {\"conversion\": %.2f, \"automatic\": %.2f, "
               "\"io_floor\": %.2f}\n}\n",
               b.conversion / a.conversion, b.automatic / a.automatic, b.floor / a.floor);
  std::fclose(out);
  std::printf("written to %s\n", json);
  return 0;
}
