// orv --check on a tree a conversion brought in step, then spoilt one way per
// row: what it says, its status, its JSON, and that it changes no file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/main_settings.h"
#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::BbsTree;
using test::Bytes;
using test::NewArea;
using test::RunResult;

// The file is read whole and written back with the text added byte for byte. No line end is
// supplied, so callers that want a line of the control file bring their own CR LF, while "xyz"
// after NEECHO.CFF leaves three bytes that make no whole record.
void AppendText(const std::string& path, const std::string& text) {
  Bytes bytes = test::ReadFile(path);
  bytes.insert(bytes.end(), text.begin(), text.end());
  test::WriteFile(path, bytes);
}

// A tree in step: two echoes whose directories are there on drive C:, every
// target rebuilt by a conversion.
struct CheckTree {
  // Groups, echoes, settings and the ZEP configuration have to be on disk before the conversion at
  // the end, which builds the targets from them. A failed conversion is reported with EXPECT,
  // since ASSERT returns from the function and does not compile in a constructor; the test then
  // goes on with a tree that is not in step.
  CheckTree() {
    drive = t.cwd + "/c";
    test::MakeDirs(drive + "/FILES/UTIL");
    test::MakeDirs(drive + "/FILES/DOCS");
    t.Groups({"PCFILES"});
    echoes = {{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0},
              {"PC_DOCS", "C:\\FILES\\DOCS", "Docs", 0}};
    t.Echoes(echoes);
    MainSettings settings;
    // 31 is 1+2+4+8+16, the bits of all five targets, so a plain --check looks at every one of
    // them.
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams("PCFILES")});
    t.Main();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    const RunResult r = Run({"/U=FSPOC"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }

  // Used in place of the fixture's own Run because the program must be told where drive C: lies:
  // C:\FILES\DOCS is looked for as FILES/DOCS below `drive`. The constructor sets `drive` before
  // its first call for that reason.
  RunResult Run(const std::vector<std::string>& args) const {
    test::RunOptions options;
    options.args = args;
    options.env = t.Env();
    options.env["ORV_DRIVE_C"] = drive;
    options.cwd = t.cwd;
    return test::RunProgram(options);
  }

  BbsTree t;
  std::string drive;
  // Kept after the constructor so that a test can add an echo and hand the whole list to t.Echoes
  // again, leaving the targets one echo behind.
  std::vector<test::EchoSpec> echoes;
};

TEST(CheckTest, TellsWhatEachTargetLacksAndChangesNothing) {
  struct Case {
    const char* name;
    // Runs on a tree already in step, so whatever the check then reports comes from this one
    // change.
    std::function<void(CheckTree&)> spoil;
    int status;
    // An @ stands for the tree's root, known only once the tree exists. Further lines in the
    // output do not fail the row.
    std::vector<std::string> shown;  // lines of standard output
  };
  const std::vector<Case> cases = {
      {"in step",
       [](CheckTree&) {},
       0,
       {"\xE2\x96\xA0 Checking SuperBBS-Config (@/sbbs/zepearch.bbs)...",
        "  zepearch.bbs: 2 entries, in step", "  FILECFG.PRO: 2 entries, in step",
        "  ZEPEARCH.CTL: 2 entries, in step", "  PORTAL.OKF: 2 entries, in step",
        "  ZEPAREA.CFG: 2 entries, in step", "Every target is in step with NEMT."}},
      {"an echo missing from every target",
       [](CheckTree& c) {
         // The new echo shares the directory of PC_UTIL, which exists. The row therefore yields
         // one missing echo and keeps the count of areas without their directory at 0.
         c.echoes.push_back({"PC_MORE", "C:\\FILES\\UTIL", "More", 0});
         c.t.Echoes(c.echoes);
       },
       1,
       {"  Missing: PC_MORE",
        "  zepearch.bbs: 2 entries, 1 missing, 0 not yet delivered, 0 more than once, 0 "
        "without their directory",
        "  ZEPAREA.CFG: 2 entries, 1 missing, 0 not yet delivered, 0 more than once, 0 "
        "without their directory",
        "Not every target is in step with NEMT."}},
      {"an area twice",
       [](CheckTree& c) {
         Bytes twice = test::ReadFile(c.t.sbbs + "/zepearch.bbs");
         // The copy is needed because a vector must not be given iterators into itself as the
         // range to insert. Two records become four, so both names are found with 2 entries.
         const Bytes once = twice;
         twice.insert(twice.end(), once.begin(), once.end());
         test::WriteFile(c.t.sbbs + "/zepearch.bbs", twice);
       },
       1,
       {"  More than once: PC_UTIL (2 entries)", "  More than once: PC_DOCS (2 entries)",
        "  FILECFG.PRO: 2 entries, in step"}},
      {"a directory gone",
       [](CheckTree& c) { std::filesystem::remove_all(c.drive + "/FILES/DOCS"); },
       1,
       {"  No directory: PC_DOCS (C:\\FILES\\DOCS)",
        "  No directory: C:\\FILES\\DOCS\\*.* (C:\\FILES\\DOCS)",
        "  ZEPAREA.CFG: 2 entries, in step"}},
      {"an area NE_AUTO.IFE still waits to deliver",
       [](CheckTree& c) { c.t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\FILES\\NEW")}); },
       1,
       {"  Not yet delivered (NE_AUTO.IFE): PC_NEW"}},
      {"a target not there",
       [](CheckTree& c) { std::remove((c.t.proboard + "/FILECFG.PRO").c_str()); },
       2,
       {"  FILECFG.PRO is not there", "Not every target could be checked."}},
      // Areas made by hand: twice is a finding, a directory offline is not.
      {"an area made by hand, twice and without its directory",
       [](CheckTree& c) {
         // The names differ in case, and their underscore stands for a blank, yet they count as
         // one area, "Own area". So 2 entries become 4, with 1 name more than once, while the note
         // on missing directories counts both lines and says 2.
         AppendText(c.t.sbbs + "/ZEPEARCH.CTL",
                    "D:\\CDROM\\ 10 Own_area\r\n"
                    "D:\\CDROM\\ 10 OWN_AREA\r\n");
       },
       1,
       {"  More than once: Own area (2 entries)",
        "  ZEPEARCH.CTL: 4 entries, 0 missing, 0 not yet delivered, 1 more than once, 0 without "
        "their directory (2 areas made by hand without their directory)"}},
      {"an area made by hand whose CD-ROM is offline",
       [](CheckTree& c) { AppendText(c.t.sbbs + "/ZEPEARCH.CTL", "D:\\CDROM\\ 10 Own_area\r\n"); },
       0,
       {"  ZEPEARCH.CTL: 3 entries, in step (1 area made by hand without its directory)",
        "Every target is in step with NEMT."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tree, conversion included, for every row: the damage of one row must not show up in
    // the next.
    CheckTree tree;
    c.spoil(tree);
    // Taken after the spoiling and before the check, so that a difference can only come from the
    // check itself.
    const auto before = tree.t.Snapshot();
    const RunResult r = tree.Run({"--check"});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Cuts the five characters of "/sbbs" off the end: /tmp/x/sbbs gives /tmp/x. This holds as
    // long as the SuperBBS directory lies directly below the root under that name.
    const std::string root = tree.t.sbbs.substr(0, tree.t.sbbs.size() - 5);
    for (std::string line : c.shown) {
      if (line.find('@') != std::string::npos) line.replace(line.find('@'), 1, root);
      // The line ends on both sides make this a match of a whole line, so a summary that goes on
      // after the expected text fails. A line at the very start of the output would not be found
      // either.
      EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.out;
    }
    EXPECT_EQ(tree.t.Snapshot(), before);
    for (const std::string& dir : {tree.t.sbbs, tree.t.proboard, tree.t.portal, tree.t.zep}) {
      for (const std::string& name : test::ListDir(dir))
        EXPECT_EQ(name.find(".orv-"), std::string::npos) << dir << "/" << name;
    }
  }
}

TEST(CheckTest, JsonForMonitoringAndTheTargetsNamed) {
  CheckTree tree;
  tree.echoes.push_back({"PC_MORE", "C:\\FILES\\UTIL", "More", 0});
  tree.t.Echoes(tree.echoes);
  const RunResult r = tree.Run({"--check=S", "--json"});
  EXPECT_EQ(r.status, 1) << r.err;
  // rfind with position 0 can match at the start alone, so this asks whether the output begins
  // with the text. Anything printed ahead of the document, such as a banner, would fail here.
  EXPECT_EQ(r.out.rfind("{\"inStep\": false, \"error\": null, \"targets\": [\n  {\"target\": "
                        "\"SuperBBS-Config\", \"letter\": \"S\", ",
                        0),
            0u)
      << r.out;
  // The finding is also told in plain words on standard error, which leaves standard output to the
  // JSON document.
  EXPECT_NE(r.err.find("\norv: zepearch.bbs not in step: 1 missing\n"), std::string::npos) << r.err;
  for (const char* key :
       {"\"file\": \"", "\"present\": true", "\"error\": null", "\"inStep\": false",
        "\"entries\": 2", "\"missing\": [\"PC_MORE\"]", "\"notYetDelivered\": []",
        "\"moreThanOnce\": []", "\"withoutDirectory\": []"})
    EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
  // Only the target named.
  EXPECT_EQ(r.out.find("Proboard"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
}

// One tree serves all rows. Standard error is compared whole, so the rows also fix when the usage
// line follows: after a wrong combination of arguments, but not after --check=XY, whose form is
// right and whose letters are not.
TEST(CheckTest, CommandLinesItRefuses) {
  CheckTree tree;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string usage =
      "orv: usage: orv [--dry-run] [/U=<PROG> | /C | /?], orv --check[=<PROG>] [--json], orv "
      "--help, orv --version\n";
  for (const Case& c :
       {Case{{"--check", "/X"},
             "orv: --check takes no other argument; name the targets as --check=FSPOC\n" + usage},
        Case{{"--check=XY"}, "orv: --check=XY names no target (letters F, S, P, O, C)\n"},
        Case{{"--json"}, "orv: --json goes with --check\n" + usage}}) {
    const RunResult r = tree.Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.err);
  }
}

// Whatever keeps the check from looking at all it was asked to is status 2,
// its reason on standard error; with --json still one document, "inStep"
// null and the reason in "error".
TEST(CheckTest, ACheckThatCouldNotBeMadeIsStatusTwo) {
  struct Case {
    const char* name;
    std::function<void(CheckTree&)> spoil;
    // Empty means a plain --check; the loop puts it in.
    std::vector<std::string> args;
    std::string err;        // a line of standard error, @ for the tree's root
    std::string jsonError;  // in the document's "error"
    std::string target;     // a target object's keys, when there is one
  };
  // Writes ORV.CFF anew with another set of target bits and otherwise the constructor's portal
  // path and group, so a row changes nothing but which targets are enabled: 0 for none, 1 for ZEP
  // alone.
  const auto settings = [](CheckTree& c, uint16_t targets) {
    MainSettings main;
    main.updateTargets = targets;
    main.portalPath.assign(c.t.portal);
    c.t.Orv(main, {test::GroupParams("PCFILES")});
  };
  const std::vector<Case> cases = {
      {"NEMAIN.CFF not there",
       [](CheckTree& c) { std::remove((c.t.nemt + "/NEMAIN.CFF").c_str()); },
       {},
       "orv: cannot open @/nemt/NEMAIN.CFF: No such file or directory",
       "cannot open @/nemt/NEMAIN.CFF",
       ""},
      {"NEECHO.CFF ends inside a record",
       [](CheckTree& c) { AppendText(c.t.nemt + "/NEECHO.CFF", "xyz"); },
       {},
       "Runtime error 100",
       "Runtime error 100",
       ""},
      {"ORV.CFF a directory",
       [](CheckTree& c) {
         std::remove((c.t.nemt + "/ORV.CFF").c_str());
         test::MakeDirs(c.t.nemt + "/ORV.CFF");
       },
       {},
       "Is a directory",
       "Is a directory",
       ""},
      {"a target not there",
       [](CheckTree& c) { std::remove((c.t.proboard + "/FILECFG.PRO").c_str()); },
       {},
       "orv: @/pb/FILECFG.PRO: No such file or directory; FILECFG.PRO not checked",
       "1 target could not be checked",
       "\"letter\": \"P\", \"file\": \"@/pb/FILECFG.PRO\", \"installed\": true, \"present\": "
       "false, \"error\": \"No such file or directory\", \"inStep\": null"},
      {"a target that is a directory",
       [](CheckTree& c) {
         std::remove((c.t.proboard + "/FILECFG.PRO").c_str());
         // The counterpart of the row before: the name exists, so "present" is true although the
         // target cannot be read as a file.
         test::MakeDirs(c.t.proboard + "/FILECFG.PRO");
       },
       {},
       "orv: @/pb/FILECFG.PRO: Is a directory; FILECFG.PRO not checked",
       "1 target could not be checked",
       "\"present\": true, \"error\": \"Is a directory\", \"inStep\": null"},
      {"a target a link that leads nowhere",
       [](CheckTree& c) {
         std::remove((c.t.proboard + "/FILECFG.PRO").c_str());
         // Nothing creates share/FILECFG.PRO, so the link itself exists but its goal does not;
         // "present" goes by the goal and is false. A failing ASSERT leaves just this lambda, and
         // the row would still run on.
         ASSERT_EQ(symlink((c.t.cwd + "/share/FILECFG.PRO").c_str(),
                           (c.t.proboard + "/FILECFG.PRO").c_str()),
                   0);
       },
       {},
       "orv: @/pb/FILECFG.PRO: a symbolic link to @/cwd/share/FILECFG.PRO, which is not there; "
       "FILECFG.PRO not checked",
       "1 target could not be checked",
       "\"present\": false, \"error\": \"a symbolic link to @/cwd/share/FILECFG.PRO, which is not "
       "there\""},
      {"ZEP named without ZEP.CFG",
       [](CheckTree& c) { std::remove((c.t.zep + "/ZEP.CFG").c_str()); },
       {"--check=SF"},
       "orv: @/zep/ZEP.CFG: not there, ZEP is not installed; ZEPAREA.CFG not checked",
       "@/zep/ZEP.CFG: not there, ZEP is not installed; ZEPAREA.CFG not checked",
       "\"letter\": \"S\""},
      {"no target enabled",
       [&](CheckTree& c) { settings(c, 0); },
       {},
       "orv: no target to check: ORV.CFF enables none that is installed",
       "no target to check: ORV.CFF enables none that is installed",
       ""},
      {"only ZEP enabled, not installed",
       [&](CheckTree& c) {
         // With ZEP the one enabled target, removing ZEP.CFG leaves nothing to check. The document
         // still lists ZEP, with "installed" false, to show why.
         settings(c, 1);
         std::remove((c.t.zep + "/ZEP.CFG").c_str());
       },
       {},
       "orv: no target to check: ORV.CFF enables none that is installed",
       "no target to check: ORV.CFF enables none that is installed",
       "\"letter\": \"F\", \"file\": \"@/zep/ZEP.CFG\", \"installed\": false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CheckTree tree;
    c.spoil(tree);
    const std::string root = tree.t.sbbs.substr(0, tree.t.sbbs.size() - 5);
    const auto rooted = [&](std::string text) {
      // Replaces every @, as a row may hold several. The search starts from the front each time,
      // so it ends only if the root's own path has no @ in it.
      for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root);
      return text;
    };
    std::vector<std::string> args = c.args.empty() ? std::vector<std::string>{"--check"} : c.args;
    RunResult r = tree.Run(args);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(rooted(c.err)), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Every target is in step"), std::string::npos) << r.out;

    // The second run can use the same tree because a check changes no file: it meets the same
    // obstacle as the first.
    args.push_back("--json");
    r = tree.Run(args);
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_EQ(r.out.rfind("{\"inStep\": null, \"error\": \"", 0), 0u) << r.out;
    EXPECT_NE(r.out.find(rooted(c.jsonError)), std::string::npos) << r.out;
    if (!c.target.empty()) {
      EXPECT_NE(r.out.find(rooted(c.target)), std::string::npos) << r.out;
    }
    // Objects inside the document are indented, as in "\n  {", so a brace directly after a line
    // end could only open a second document.
    EXPECT_EQ(r.out.find("\n{"), std::string::npos) << "one document: " << r.out;
    EXPECT_EQ(r.out.back(), '\n');
  }
}

// ZEP enabled in ORV.CFF but not installed is left out, as the batch runs
// leave it out: a line of the report, not a failure of the check.
TEST(CheckTest, ZepEnabledButNotInstalledIsALineOfTheReport) {
  CheckTree tree;
  std::remove((tree.t.zep + "/ZEP.CFG").c_str());
  RunResult r = tree.Run({"--check"});
  // The other four targets are in step, which is enough for status 0. Naming ZEP in --check=SF
  // without ZEP.CFG is status 2 instead, since then it was asked for.
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("\n  ZEP is not installed (no ZEP.CFG): ZEPAREA.CFG left out, as the batch "
                       "runs leave it out\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\nEvery target is in step with NEMT.\n"), std::string::npos) << r.out;
  r = tree.Run({"--check", "--json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"letter\": \"F\", \"file\": \"" + tree.t.zep +
                       "/ZEP.CFG\", \"installed\": false"),
            std::string::npos)
      << r.out;
}

// A Portal path left empty names the OK file of the working directory:
// messages name it whole.
TEST(CheckTest, APortalFileOfTheWorkingDirectoryIsNamedWhole) {
  CheckTree tree;
  MainSettings settings;
  settings.updateTargets = kUpdatePortal;
  tree.t.Orv(settings, {test::GroupParams("PCFILES")});
  // This conversion writes PORTAL.OKF into the working directory. The one the constructor built in
  // the portal directory is no longer the target, so without this step the check would find no
  // file.
  ASSERT_EQ(tree.Run({"/U=O"}).status, 0);
  const RunResult r = tree.Run({"--check"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("Checking Portal-OK-File (" + tree.t.cwd + "/PORTAL.OKF)...\n"),
            std::string::npos)
      << r.out;
}

// A file that is there but may not be read is there: "present" true.
TEST(CheckTest, ATargetThatMayNotBeReadIsPresent) {
  CheckTree tree;
  const std::string root = tree.t.sbbs.substr(0, tree.t.sbbs.size() - 5);
  ASSERT_EQ(chmod((tree.t.proboard + "/FILECFG.PRO").c_str(), 0), 0);
  // The walk below does not visit the root itself, so the other user is let through it here.
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().filename() != "FILECFG.PRO") {
      // Everything except FILECFG.PRO goes to user 65534, the one the check runs as, so that file
      // is the only obstacle. Changing owners needs a privileged test process; the check itself
      // must not be privileged, or mode 0 would not stop it from reading.
      ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    }
  }
  test::RunOptions options;
  options.args = {"--check=P", "--json"};
  options.env = tree.t.Env();
  options.env["ORV_DRIVE_C"] = tree.drive;
  options.cwd = tree.t.cwd;
  options.userId = 65534;
  const RunResult r = test::RunProgram(options);
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_NE(r.out.find("\"present\": true, \"error\": \"Permission denied\""), std::string::npos)
      << r.out;
}

// Checks take the batch lock shared: they run beside one another, and a
// run waits for them as they wait for a run.
TEST(CheckTest, ChecksShareTheLockAndTakeTurnsWithRuns) {
  CheckTree tree;
  const auto runWith = [&](int held, const std::vector<std::string>& args) {
    // The lock lies on the NEMAIN.CFF directory itself. The program opens that directory on its
    // own and so competes with this lock; close-on-exec keeps the descriptor out of the child, so
    // the lock ends with the close below.
    const int fd = open(tree.t.nemt.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // LOCK_NB makes an unexpected holder a failure here and not a test that hangs.
    EXPECT_EQ(flock(fd, held | LOCK_NB), 0);
    test::RunOptions options;
    options.args = args;
    options.env = tree.t.Env();
    options.env["ORV_DRIVE_C"] = tree.drive;
    // With no wait allowed, a run that meets a conflicting lock gives up at once, which is where
    // the "after 0 seconds" in the expected messages comes from.
    options.env["ORV_LOCK_WAIT"] = "0";
    options.cwd = tree.t.cwd;
    const RunResult r = test::RunProgram(options);
    close(fd);
    return r;
  };
  // Another check holds it.
  RunResult r = runWith(LOCK_SH, {"--check"});
  EXPECT_EQ(r.status, 0) << r.err;
  r = runWith(LOCK_SH, {"/U=S"});
  // The same conflict has two statuses: 1 for a batch run that could not start, 2 for a check that
  // could not be made.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("still locked by another batch run after 0 seconds"), std::string::npos)
      << r.err;
  // A run holds it.
  r = runWith(LOCK_EX, {"--check"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("still locked by another batch run after 0 seconds"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace orv
