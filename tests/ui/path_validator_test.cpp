/*
 * Runs PathValidator on a real temporary directory tree, with scripted answers in place of the
 * dialogs. A test fills the answers, asks whether a path is valid, then looks at three things: the
 * verdict, the questions and errors that were kept, and what is on disk afterwards. Answers are
 * used up in order across all validators of one fixture, so the order of the calls matters. Checks
 * that need a directory the user cannot write to go through a child process when the tests run as
 * root.
 */
#include "ui/path_validator.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/temp_dir.h"
#include "ui/commands.h"

namespace orv {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Drive C: is a temporary directory, and the current drive; Q: does not
// exist. The questions are answered from a script and kept.
struct Fixture {
  // Has to stand before driveC, whose initialiser reads its path: members are initialised in the
  // order they are declared.
  TempDir c;
  ScopedEnv driveC{"ORV_DRIVE_C", c.path().c_str()};
  ScopedEnv driveQ{"ORV_DRIVE_Q", nullptr};
  ScopedEnv current{"ORV_CURRENT_DRIVE", "C"};
  std::vector<uint16_t> answers;
  std::vector<std::string> questions;
  std::vector<std::string> errors;

  // The callbacks hold the fixture's address, so the fixture must stay in place and outlive the
  // validator. Each call builds a new validator, but they all share one script and one record of
  // questions.
  PathValidator Validator(bool wholeIsDirectory) {
    return PathValidator(
        wholeIsDirectory,
        [this](const std::string& text) {
          questions.push_back(text);
          // An exhausted script answers like Esc, so an unexpected question makes the path refused
          // instead of going unnoticed, and its text is still kept.
          if (answers.empty()) return cmCancel;
          const uint16_t answer = answers.front();
          answers.erase(answers.begin());
          return answer;
        },
        [this](const std::string& text) { errors.push_back(text); });
  }
};

bool IsDir(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(PathValidatorTest, AnExistingDirectoryIsAcceptedAndTheTestFileGoes) {
  Fixture f;
  test::MakeDirs(f.c / "POP");
  for (const char* input : {"C:\\POP", "c:\\pop\\", "C:\\", "C:"}) {
    EXPECT_TRUE(f.Validator(true).IsValid(input)) << input;
  }
  EXPECT_TRUE(f.questions.empty());
  // The exact listings show that no test file stays behind, neither in the drive's root nor in
  // POP.
  EXPECT_EQ(test::ListDir(f.c.path()), (std::vector<std::string>{"POP"}));
  EXPECT_TRUE(test::ListDir(f.c / "POP").empty());
}

TEST(PathValidatorTest, EmptyAndBackslashAreAcceptedWithoutATest) {
  Fixture f;
  // With the drive taken away, a path that was looked up after all would raise a question, and the
  // empty script would refuse it.
  ScopedEnv noDrive("ORV_DRIVE_C", nullptr);
  EXPECT_TRUE(f.Validator(true).IsValid(""));
  EXPECT_TRUE(f.Validator(true).IsValid("\\"));
  // A file name without a directory part.
  EXPECT_TRUE(f.Validator(false).IsValid("MAGIC.TXT"));
  EXPECT_TRUE(f.questions.empty());
}

TEST(PathValidatorTest, AMissingDriveAsksToChangeIt) {
  Fixture f;
  // No keeps the path as it is and accepts it; yes means the user will change it, so it is
  // refused. The third call finds the script empty and gets Esc.
  f.answers = {cmNo, cmYes};
  EXPECT_TRUE(f.Validator(true).IsValid("q:\\data"));
  EXPECT_FALSE(f.Validator(true).IsValid("Q:\\"));
  EXPECT_FALSE(f.Validator(true).IsValid("Q:\\DATA"));  // Esc
  EXPECT_EQ(f.questions, (std::vector<std::string>{
                             "Path \"Q:\\DATA\" contains an illegal drive! Please change it!",
                             "Path \"Q:\\\" contains an illegal drive! Please change it!",
                             "Path \"Q:\\DATA\" contains an illegal drive! Please change it!"}));
}

TEST(PathValidatorTest, AMissingDirectoryIsCreatedLevelByLevelAfterYes) {
  Fixture f;
  f.answers = {cmYes};
  PathValidator validator = f.Validator(true);
  // Refused even though the directories are created: the user has to confirm once more, and only
  // that second call accepts the path.
  EXPECT_FALSE(validator.IsValid("C:\\A\\B\\C"));
  EXPECT_EQ(f.questions,
            (std::vector<std::string>{
                "Path \"C:\\A\\B\\C\" not exist! Do you want VUVUZUDA to create it?"}));
  EXPECT_TRUE(IsDir(f.c / "A/B/C"));
  EXPECT_TRUE(f.errors.empty());
  // The next confirmation finds it.
  EXPECT_TRUE(validator.IsValid("C:\\A\\B\\C"));
  EXPECT_EQ(f.questions.size(), 1u);
}

TEST(PathValidatorTest, NoAcceptsAMissingDirectoryAndEscRefusesIt) {
  Fixture f;
  f.answers = {cmNo};
  EXPECT_TRUE(f.Validator(true).IsValid("C:\\MISSING"));
  // The no above created nothing, so the same path is asked about again, this time with no answer
  // left.
  EXPECT_FALSE(f.Validator(true).IsValid("C:\\MISSING"));
  EXPECT_FALSE(IsDir(f.c / "MISSING"));
}

TEST(PathValidatorTest, WithoutADriveTheCurrentDrivesRootIsUsed) {
  Fixture f;
  f.answers = {cmYes};
  EXPECT_FALSE(f.Validator(true).IsValid("\\DATA"));
  EXPECT_TRUE(IsDir(f.c / "DATA"));
  EXPECT_TRUE(f.errors.empty());
}

TEST(PathValidatorTest, AMagicPathTestsItsDirectory) {
  Fixture f;
  test::MakeDirs(f.c / "POP");
  // One answer is enough for both calls, because POP exists and only NOPE leads to a question.
  f.answers = {cmNo};
  EXPECT_TRUE(f.Validator(false).IsValid("C:\\POP\\MAGIC.TXT"));
  EXPECT_TRUE(f.Validator(false).IsValid("C:\\NOPE\\MAGIC.TXT"));
  EXPECT_EQ(f.questions, (std::vector<std::string>{
                             "Path \"C:\\NOPE\" not exist! Do you want VUVUZUDA to create it?"}));
}

// Runs `check` as the user nobody in a child process when the test runs as
// root (root writes into read-only directories); the child's status is the
// check's answer.
bool AsOrdinaryUser(const std::function<bool()>& check) {
  if (::geteuid() != 0) return check();
  // The child works on copies of the fixture. Questions, errors and failed expectations recorded
  // there never reach the parent, so a check has to compare everything itself and return one bool.
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    // The groups go first and the user last: once the user is changed, the process no longer has
    // the right to change its groups. _exit ends the child without running the parent's exit
    // handlers or removing the temporary directory that both share.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(2);
    }
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child that was killed, or that could not change its user and left with status 2, counts as a
  // failed check.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PathValidatorTest, AReadOnlyDirectoryCannotBeCreated) {
  Fixture f;
  test::MakeDirs(f.c / "RO");
  // The drive's root is open to the ordinary user; the directory is not
  // writable for anyone but root.
  ASSERT_EQ(::chmod(f.c.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod((f.c / "RO").c_str(), 0555), 0);
  f.answers = {cmYes};
  EXPECT_TRUE(AsOrdinaryUser([&f] {
    // RO exists, yet the question calls it missing, because the validator goes by whether it can
    // write there. After yes the creation fails too, which gives the error and a refusal.
    const bool refused = !f.Validator(true).IsValid("C:\\RO");
    return refused &&
           f.questions ==
               std::vector<std::string>{
                   "Path \"C:\\RO\" not exist! Do you want VUVUZUDA to create it?"} &&
           f.errors == std::vector<std::string>{"Could not create path \"C:\\RO\" !"};
  }));
  ::chmod((f.c / "RO").c_str(), 0755);
}

TEST(PathValidatorTest, ATestFileThatIsThereAlreadyIsLeftAlone) {
  Fixture f;
  test::MakeDirs(f.c / "POP");
  test::WriteText(f.c / "POP/$ZEP$.$$$", "keep me");
  // The name is the one the test file would use. Its presence does not make the directory
  // unwritable, and its content must survive.
  EXPECT_TRUE(IsWritable("C:\\POP"));
  EXPECT_EQ(test::ReadText(f.c / "POP/$ZEP$.$$$"), "keep me");
  // Root may write into a directory of mode 0555, so this half only tells something for other
  // users. There the existing file must not pass as proof that the directory is writable.
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod((f.c / "POP").c_str(), 0555), 0);
    EXPECT_FALSE(IsWritable("C:\\POP"));
    ::chmod((f.c / "POP").c_str(), 0755);
  }
}

// Where ORV opens the path itself, a host path is asked about and created
// as written, level by level along its slashes, as ORV names host files
// everywhere else; levels that are there are gone through even where the
// user may not write.
TEST(PathValidatorTest, AHostPathIsTestedAndCreatedAsTyped) {
  Fixture f;
  const std::string root = f.c.path();
  f.answers = {cmYes};
  PathValidator validator = f.Validator(true);
  // Without this call the path would be taken as a DOS program's and upper-cased, and the mixed
  // case of newDir would be lost.
  validator.TakeHostPaths();
  EXPECT_FALSE(validator.IsValid(root + "/srv/bbs/newDir/a/"));
  EXPECT_EQ(f.questions,
            (std::vector<std::string>{"Path \"" + root +
                                      "/srv/bbs/newDir/a\" not exist! Do you want VUVUZUDA to "
                                      "create it?"}));
  EXPECT_TRUE(IsDir(root + "/srv/bbs/newDir/a"));
  EXPECT_TRUE(f.errors.empty());
  EXPECT_TRUE(validator.IsValid(root + "/srv/bbs/newDir/a"));
  EXPECT_TRUE(validator.IsValid("/"));
  // Still the one question from the first call: neither the created directory nor "/" raised
  // another.
  EXPECT_EQ(f.questions.size(), 1u);

  test::MakeDirs(root + "/ro/open");
  ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
  ASSERT_EQ(::chmod((root + "/ro/open").c_str(), 0777), 0);
  // Only new and deeper have to be made, inside the writable open. A creation that insisted on
  // writing at each level would stop at ro.
  ASSERT_EQ(::chmod((root + "/ro").c_str(), 0555), 0);
  f.answers = {cmYes};
  EXPECT_TRUE(AsOrdinaryUser([&] {
    PathValidator host = f.Validator(true);
    host.TakeHostPaths();
    return !host.IsValid(root + "/ro/open/new/deeper") && f.errors.empty() &&
           IsDir(root + "/ro/open/new/deeper");
  }));
  ::chmod((root + "/ro").c_str(), 0755);
}

// The second argument says whether the whole text is a directory; if not, what follows the last
// separator is cut off. The third keeps host paths as typed but still upper-cases a path with a
// drive letter. A bare file name gives an empty directory, while "c:" counts as one by itself.
TEST(PathValidatorTest, TheTestedDirectory) {
  EXPECT_EQ(TestedDirectory("/srv/Pop/", true), "/SRV/POP/");  // a DOS program's path
  EXPECT_EQ(TestedDirectory("/srv/Pop/", true, true), "/srv/Pop/");
  EXPECT_EQ(TestedDirectory("c:\\pop\\", true, true), "C:\\POP\\");
  EXPECT_EQ(TestedDirectory("c:\\pop\\", true), "C:\\POP\\");
  EXPECT_EQ(TestedDirectory("C:\\POP\\MAGIC.TXT", false), "C:\\POP\\");
  EXPECT_EQ(TestedDirectory("MAGIC.TXT", false), "");
  EXPECT_EQ(TestedDirectory("c:", false), "C:");
}

}  // namespace
}  // namespace orv
