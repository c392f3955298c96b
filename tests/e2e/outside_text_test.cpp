// Texts that reach ORV from other systems (tags, descriptions, group and
// magic names, paths) hold escape sequences and other control bytes: every
// run shows them without sending a single one to the console, under a UTF-8
// locale and under C, and the targets still get them byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/bbs_tree.h"
#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using test::BbsTree;
using test::RunResult;

// CSI, OSC ended by BEL and by ST, BEL, CR, BS, NUL and DEL; a C1 CSI too.
const std::string kTag = "EV\x1b]0;PWNED\x07IL";
const std::string kGroup = "G\x1b[2JR\x08P\x7f";
const std::string kPath = "C:\\F\x1b]52;c;QQ==\x1b\\\\D\r";
const std::string kDescription = std::string("D\x00", 2) +
                                 "E\x7fS\x9b"
                                 "31mC";
const std::string kNewTag = "NEW\x1b[5m\x07";
const std::string kMagic = "MA\x1b[6nG";

struct OutsideTree {
  OutsideTree() {
    t.Groups({kGroup});
    t.Echoes({{kTag, kPath, kDescription, 0}, {"PLAIN", "C:\\PLAIN", "Plain", 0}});
    MainSettings settings;
    settings.updateTargets = 31;
    settings.portalPath.assign(t.portal);
    t.Orv(settings, {test::GroupParams(kGroup)});
    PortalMagic magic;
    magic.magicName.assign(kMagic);
    magic.magicPath.assign("C:\\MA\x1b[0mGIC");
    t.Magics({magic});
    t.Main();
    NewAreas();
    t.ZepCfg("BBSSYSTEM SBBS\r\nLOG N\r\n");
    test::WriteFile(t.sbbs + "/sconfig.bbs", {});
  }

  // The conversion takes NE_AUTO.IFE away: each automatic run gets it anew.
  void NewAreas() {
    t.NewAreas({test::NewArea(kNewTag, kGroup, "N\x1b]0;T\x1b\\", "C:\\N\x08\x7f")});
  }

  RunResult Run(const std::vector<std::string>& args, const std::string& locale,
                bool terminal = false) const {
    test::RunOptions options;
    options.args = args;
    options.env = t.Env();
    options.env["LC_ALL"] = locale;
    options.env["ORV_DRIVE_C"] = t.cwd;
    options.cwd = t.cwd;
    options.terminal = terminal;
    return test::RunProgram(options);
  }

  BbsTree t;
};

// The first byte of `bytes` that would act on a terminal, and where it is;
// empty when there is none. On a terminal the progress line's own CR and
// ESC [ K may stand; off one only line ends. A UTF-8 stream must be UTF-8,
// without the C1 controls; a raw one on a terminal has no bytes 0x80-0x9F.
std::string ControlIn(const std::string& bytes, bool terminal, bool utf8) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\n') continue;
    if (terminal && b == '\r') continue;
    if (terminal && bytes.compare(i, 3, "\x1b[K") == 0) {
      i += 2;
      continue;
    }
    bool bad = b < 0x20 || b == 0x7F || (!utf8 && terminal && b >= 0x80 && b <= 0x9F);
    if (utf8 && b >= 0x80) {
      // Lead byte and continuations; C2 80 to C2 9F are the C1 controls.
      std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
      bad = length == 0 || i + length > bytes.size() ||
            (b == 0xC2 && static_cast<unsigned char>(bytes[i + 1]) < 0xA0);
      for (std::size_t k = 1; !bad && k < length; ++k)
        bad = (static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80;
      if (!bad) i += length - 1;
    }
    if (bad) return "byte " + std::to_string(b) + " at " + std::to_string(i) + " in:\n" + bytes;
  }
  return "";
}

struct Locale {
  const char* name;
  bool utf8;
  std::string newAreaLine;  // what the automatic run shows for the new area
};

const std::vector<Locale> kLocales = {
    {"C.UTF-8", true,
     "Found new Area: NEW\xE2\x86\x90[5m\xE2\x80\xA2 - Group: "
     "G\xE2\x86\x90[2JR\xE2\x97\x98P\xE2\x8C\x82"},
    {"C", false, "Found new Area: NEW?[5m? - Group: G?[2JR?P?"},
};

TEST(OutsideTextTest, NoRunSendsAControlByteFromAFile) {
  for (const Locale& locale : kLocales) {
    SCOPED_TRACE(locale.name);
    OutsideTree tree;
    // In the order a sysop might: each run sees the tree the one before left;
    // the first one on a terminal, with its progress line.
    const struct {
      std::vector<std::string> args;
      bool terminal;
    } runs[] = {{{"/U=FSPOC"}, true},
                {{"--dry-run", "/U=FSPOC"}, false},
                {{"/U=FSPOC"}, false},
                {{"--dry-run"}, false},
                {{}, false},
                {{"--check"}, false},
                {{"--check", "--json"}, false}};
    for (const auto& run : runs) {
      SCOPED_TRACE(run.args.empty() ? "(automatic)" : run.args[0] + " " + run.args.back());
      if (run.args.empty() || run.args[0] == "--dry-run") tree.NewAreas();
      const RunResult r = tree.Run(run.args, locale.name, run.terminal);
      EXPECT_EQ(ControlIn(r.out, run.terminal, locale.utf8), "");
      EXPECT_EQ(ControlIn(r.err, false, true), "");
      if (run.args.empty()) {
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find(locale.newAreaLine), std::string::npos) << r.out;
      }
    }

    // The targets are data for DOS programs: each text with its bytes as read
    // (the description goes into none of them as set here).
    std::string targets;
    for (const auto& [name, bytes] : tree.t.Snapshot())
      if (name.rfind(tree.t.nemt, 0) != 0) targets.append(bytes.begin(), bytes.end());
    for (const std::string& text : {kTag, kPath, kNewTag, kMagic})
      EXPECT_NE(targets.find(text), std::string::npos) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace orv
