// orv --check on a tree a conversion brought in step, then spoilt one way per
// row: what it says, its status, its JSON, and that it changes no file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::BbsTree;
using test::Bytes;
using test::NewArea;
using test::RunResult;

// A tree in step: two echoes whose directories are there on drive C:, every
// target rebuilt by a conversion.
struct CheckTree {
  // The order matters: directories and configuration come first, then one real conversion writes
  // the targets from them. A row that spoils nothing therefore checks as in step.
  CheckTree() {
    // An ordinary directory that plays drive C:, so C:\FILES\UTIL in an echo is c/FILES/UTIL below
    // the tree's cwd.
    drive = t.cwd + "/c";
    test::MakeDirs(drive + "/FILES/UTIL");
    test::MakeDirs(drive + "/FILES/DOCS");
    t.Groups({"PCFILES"});
    echoes = {{"PC_UTIL", "C:\\FILES\\UTIL", "Utilities", 0},
              {"PC_DOCS", "C:\\FILES\\DOCS", "Docs", 0}};
    t.Echoes(echoes);
    MainSettings settings;
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams("PCFILES")});
    t.Main();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
    const RunResult r = Run({"/U=FSPOC"});
    // EXPECT, not ASSERT: a fatal assertion returns from its function, which a constructor does
    // not allow. A failed conversion is reported here and the test goes on.
    EXPECT_EQ(r.status, 0) << r.out << r.err;
  }

  // ORV_DRIVE_C must be set for the conversion and the check alike, since it ties the C: paths of
  // the echoes to the directories made above.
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
  // Kept so that a test can add an echo and hand the whole list to Echoes() again.
  std::vector<test::EchoSpec> echoes;
};

TEST(CheckTest, TellsWhatEachTargetLacksAndChangesNothing) {
  struct Case {
    const char* name;
    // Runs after the conversion and before the snapshot, so its own changes do not count as
    // changes made by --check.
    std::function<void(CheckTree&)> spoil;
    int status;
    // Each is matched as a whole line, with '@' standing for the tree's root. Other output is
    // allowed, so a row lists only the lines that matter to it.
    std::vector<std::string> shown;  // lines of standard output
  };
  const std::vector<Case> cases = {
      {"in step", [](CheckTree&) {}, 0,
       {"\xE2\x96\xA0 Checking SuperBBS-Config (@/sbbs/zepearch.bbs)...",
        "  zepearch.bbs: 2 entries, in step", "  FILECFG.PRO: 2 entries, in step",
        "  ZEPEARCH.CTL: 2 entries, in step", "  PORTAL.OKF: 2 entries, in step",
        "  ZEPAREA.CFG: 2 entries, in step", "Every target is in step with NEMT."}},
      {"an echo missing from every target",
       [](CheckTree& c) {
         // Shares the directory of PC_UTIL, which exists. The echo is thus missing from the
         // targets without also counting as lacking its directory.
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
         // A separate copy, because inserting a vector's own range into itself is not allowed. The
         // file ends up with both records twice, hence "2 entries" for each tag.
         const Bytes once = twice;
         twice.insert(twice.end(), once.begin(), once.end());
         test::WriteFile(c.t.sbbs + "/zepearch.bbs", twice);
       },
       1, {"  More than once: PC_UTIL (2 entries)", "  More than once: PC_DOCS (2 entries)",
           "  FILECFG.PRO: 2 entries, in step"}},
      {"a directory gone",
       [](CheckTree& c) { std::filesystem::remove_all(c.drive + "/FILES/DOCS"); }, 1,
       {"  No directory: PC_DOCS (C:\\FILES\\DOCS)",
        "  No directory: C:\\FILES\\DOCS\\*.* (C:\\FILES\\DOCS)",
        "  ZEPAREA.CFG: 2 entries, in step"}},
      {"an area NE_AUTO.IFE still waits to deliver",
       [](CheckTree& c) {
         c.t.NewAreas({NewArea("PC_NEW", "PCFILES", "New", "C:\\FILES\\NEW")});
       },
       1, {"  Not yet delivered (NE_AUTO.IFE): PC_NEW"}},
      {"a target not there", [](CheckTree& c) { std::remove((c.t.proboard + "/FILECFG.PRO").c_str()); },
       1, {"  FILECFG.PRO is not there"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tree for each row, so no damage carries over to the next.
    CheckTree tree;
    c.spoil(tree);
    const auto before = tree.t.Snapshot();
    const RunResult r = tree.Run({"--check"});
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Drops the five characters of "/sbbs", leaving the directory that '@' stands for.
    const std::string root = tree.t.sbbs.substr(0, tree.t.sbbs.size() - 5);
    for (std::string line : c.shown) {
      if (line.find('@') != std::string::npos) line.replace(line.find('@'), 1, root);
      // The newlines on both sides demand a complete line: "2 entries, in step" with more text
      // after it would not match.
      EXPECT_NE(r.out.find("\n" + line + "\n"), std::string::npos) << line << "\n" << r.out;
    }
    EXPECT_EQ(tree.t.Snapshot(), before);
    // The snapshots would agree on a temporary file that the conversion had already left, so the
    // names are looked at as well.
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
  // rfind with position 0 matches only at the very start, so no banner may come before the JSON.
  EXPECT_EQ(r.out.rfind("{\"inStep\": false, \"targets\": [\n  {\"target\": \"SuperBBS-Config\", ", 0),
            0u)
      << r.out;
  for (const char* key :
       {"\"file\": \"", "\"present\": true", "\"inStep\": false", "\"entries\": 2",
        "\"missing\": [\"PC_MORE\"]", "\"notYetDelivered\": []", "\"moreThanOnce\": []",
        "\"withoutDirectory\": []"})
    EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
  // Only the target named.
  EXPECT_EQ(r.out.find("Proboard"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.back(), '\n');
}

TEST(CheckTest, CommandLinesItRefuses) {
  // This tree is in step, so status 2 comes from the arguments alone; a tree out of step gives 1.
  CheckTree tree;
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  for (const Case& c :
       {Case{{"--check", "/U=F"}, "orv: --check takes no other argument; name the targets as --check=FSPOC\n"},
        Case{{"--check=XY"}, "orv: --check=XY names no target (letters F, S, P, O, C)\n"},
        Case{{"--json"}, "orv: --json goes with --check\n"}}) {
    const RunResult r = tree.Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
}  // namespace orv
