// The configuration editor is a module of its own (orv-editor.so) that orv
// loads for orv /C alone: a batch run never loads the terminal toolkit, and
// an editor that is missing or broken is an error stop, not a crash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/bbs_tree.h"
#include "fixtures/run_orv.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::RunOptions;
using test::RunProgram;
using test::RunResult;

const std::string kModule = (fs::path(ORV_BINARY).parent_path() / "orv-editor.so").string();

// A tree that every run mode gets through: two groups, their echoes, and
// one new area waiting in NE_AUTO.IFE.
void FillTree(test::BbsTree& t) {
  t.Groups({"PCFILES", "AMIGA"});
  t.Echoes({{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0},
            {"AMI_GAMES", "C:\\FILES\\AMI", "Games", 1}});
  t.Main();
  t.NewAreas({test::NewArea("PC_UTIL", "PCFILES", "Utilities", "C:\\FILES\\UTIL")});
}

// What the dynamic loader says it loaded for one run (LD_DEBUG=files),
// every library and module that run mapped, with the run's own result.
struct Loaded {
  RunResult run;
  std::string objects;
};

Loaded RunTold(const test::BbsTree& t, const std::vector<std::string>& args) {
  test::TempDir log;
  RunOptions options;
  options.args = args;
  options.env = t.Env();
  options.env["LD_DEBUG"] = "files";
  options.env["LD_DEBUG_OUTPUT"] = log / "ld";
  options.cwd = t.cwd;
  Loaded loaded{RunProgram(options), {}};
  for (const std::string& name : test::ListDir(log.path()))
    loaded.objects += test::ReadText(log / name);
  return loaded;
}

TEST(EditorModuleTest, BatchRunsNeverLoadTheToolkit) {
  const std::vector<std::vector<std::string>> runs = {{"--version"}, {"/?"}, {"--dry-run"},
                                                      {"--check"},   {},     {"/U=FSPOC"}};
  test::BbsTree t;
  FillTree(t);
  for (const std::vector<std::string>& args : runs) {
    const std::string name = args.empty() ? "(automatic run)" : args[0];
    const Loaded loaded = RunTold(t, args);
    // The check finds no target to check in this tree: its status 2.
    EXPECT_LT(loaded.run.status, name == "--check" ? 3 : 2) << name << "\n"
                                                            << loaded.run.out << loaded.run.err;
    // The loader's account names the program's own libraries, so it is there.
    EXPECT_NE(loaded.objects.find("libstdc++"), std::string::npos) << name;
    EXPECT_EQ(loaded.objects.find("libfinal"), std::string::npos) << name;
    EXPECT_EQ(loaded.objects.find("orv-editor.so"), std::string::npos) << name;
  }
  // orv /C loads both, even where it then finds no terminal to run on.
  const Loaded editor = RunTold(t, {"/C"});
  EXPECT_NE(editor.objects.find("orv-editor.so"), std::string::npos);
  EXPECT_NE(editor.objects.find("libfinal"), std::string::npos);
  EXPECT_EQ(editor.run.status, 1);
  EXPECT_EQ(editor.run.err,
            "orv: the configuration editor needs a terminal; standard input is not one\n");
}

// What the running process maps, seen while the automatic run waits for a
// lock that another run holds on the NEMT directory: start-up is over, so
// every library it loads is mapped.
TEST(EditorModuleTest, AWaitingBatchRunMapsNoToolkit) {
  test::BbsTree t;
  FillTree(t);
  const int held = open(t.nemt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  int err[2];
  ASSERT_EQ(pipe2(err, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, t.cwd.c_str());
  std::vector<std::string> env = {"LC_ALL=C.UTF-8", "ORV_LOCK_WAIT=30"};
  for (const auto& [name, value] : t.Env()) env.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string binary = ORV_BINARY;
  char* argv[] = {binary.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(err[1]);
  // Its line about the wait comes once it is inside the run.
  std::string said;
  char buffer[256];
  for (ssize_t n;
       said.find('\n') == std::string::npos && (n = read(err[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  const std::string maps = test::ReadText("/proc/" + std::to_string(pid) + "/maps");
  close(held);
  int status = 0;
  waitpid(pid, &status, 0);
  close(err[0]);
  EXPECT_NE(said.find("waiting up to 30 seconds"), std::string::npos) << said;
  EXPECT_NE(maps.find("libstdc++"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("libfinal"), std::string::npos) << maps;
  EXPECT_EQ(maps.find("orv-editor.so"), std::string::npos) << maps;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// orv /C of a copy of orv in a folder bin/ of its own, with the module (or
// what stands in its place) beside it or in lib/orv/, as installed.
struct ModuleCase {
  const char* name;
  const char* place;  // below the copy's prefix; empty: no module anywhere
  // What stands there: "module" the real one, "cut" its first 4 KiB,
  // "text" a text file, "foreign" a shared object that is not the editor.
  const char* what;
  std::string err;  // standard error of the run, one line: the line or its start
};

void PrintTo(const ModuleCase& c, std::ostream* os) {
  *os << c.name;
}

class EditorModulePlaceTest : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(EditorModulePlaceTest, LoadsTheEditorOrSaysWhyNot) {
  const ModuleCase& c = GetParam();
  test::BbsTree t;
  FillTree(t);
  test::TempDir prefix;
  test::MakeDirs(prefix / "bin");
  fs::copy_file(ORV_BINARY, prefix / "bin/orv");
  std::string module;
  if (*c.place) {
    module = prefix / c.place;
    test::MakeDirs(fs::path(module).parent_path().string());
    const std::string what = c.what;
    if (what == "module") {
      fs::copy_file(kModule, module);
    } else if (what == "cut") {
      test::Bytes bytes = test::ReadFile(kModule);
      bytes.resize(4096);
      test::WriteFile(module, bytes);
    } else if (what == "foreign") {
      fs::copy_file(FOREIGN_MODULE, module);
    } else {
      test::WriteText(module, std::string(100, '#') + "\nnot a shared object\n");
    }
  }
  const std::map<std::string, test::Bytes> before = t.Snapshot();
  RunOptions options;
  options.binary = prefix / "bin/orv";
  options.args = {"/C"};
  options.env = t.Env();
  options.cwd = t.cwd;
  const RunResult r = RunProgram(options);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  std::string err = c.err;
  for (std::size_t at = err.find('@'); at != std::string::npos; at = err.find('@'))
    err.replace(at, 1, prefix.path());
  EXPECT_TRUE(r.err.starts_with(err)) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  // Start-up's lines, then nothing from the editor.
  EXPECT_TRUE(r.out.starts_with(ORV_VERSION_LINE "  14.03.94\n\n")) << r.out;
  EXPECT_EQ(r.out.find("\x1b"), std::string::npos) << r.out;
  // Nothing is saved.
  std::map<std::string, test::Bytes> after = t.Snapshot();
  after.erase(t.nemt + "/ORVEDIT.LCK");
  EXPECT_EQ(after, before);
}

const std::string kNoTerminal =
    "orv: the configuration editor needs a terminal; standard input is not one\n";
const std::string kCannotLoad = "orv: cannot load the configuration editor: ";

INSTANTIATE_TEST_SUITE_P(
    Places, EditorModulePlaceTest,
    ::testing::Values(
        ModuleCase{"Beside", "bin/orv-editor.so", "module", kNoTerminal},
        ModuleCase{"Installed", "lib/orv/orv-editor.so", "module", kNoTerminal},
        ModuleCase{"Missing", "", "",
                   kCannotLoad +
                       "@/bin/../lib/orv/orv-editor.so: cannot open shared object file: No "
                       "such file or directory\n"},
        ModuleCase{"NotASharedObject", "lib/orv/orv-editor.so", "text",
                   kCannotLoad + "@/bin/../lib/orv/orv-editor.so: invalid ELF header\n"},
        ModuleCase{"CutShort", "bin/orv-editor.so", "cut",
                   kCannotLoad + "@/bin/orv-editor.so: the file is cut short (4096 bytes of "},
        ModuleCase{"NotTheEditor", "bin/orv-editor.so", "foreign",
                   kCannotLoad + "@/bin/orv-editor.so is not ORV's editor (it has no "
                                 "orv_run_configuration_editor)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orv
