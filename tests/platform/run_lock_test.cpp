#include "platform/run_lock.h"

#include <gtest/gtest.h>

#include <string>

#include "fixtures/temp_dir.h"

namespace orv {
namespace {

using Outcome = RunLock::Outcome;
using test::TempDir;

TEST(RunLockTest, EditorLockIsOneAtATimeAndGoesWithItsEditor) {
  TempDir dir;
  // A lock file a killed editor left holds no lock.
  test::WriteText(dir / "ORVEDIT.LCK", "");
  {
    RunLock first;
    ASSERT_EQ(first.LockForEditor(dir.path()), Outcome::kTaken);
    RunLock second;
    EXPECT_EQ(second.LockForEditor(dir.path() + "/"), Outcome::kBusy);
    EXPECT_EQ(second.HostName(), dir / "ORVEDIT.LCK");
    // The editors' lock does not hold up a batch run.
    RunLock batch;
    EXPECT_EQ(batch.LockForBatchRun(dir.path(), 0), Outcome::kTaken);
  }
  EXPECT_FALSE(test::Exists(dir / "ORVEDIT.LCK"));
  RunLock again;
  EXPECT_EQ(again.LockForEditor(dir.path()), Outcome::kTaken);
}

TEST(RunLockTest, BatchLockTimesOutAndLeavesNothingBehind) {
  TempDir dir;
  RunLock held;
  ASSERT_EQ(held.LockForBatchRun(dir.path(), 0), Outcome::kTaken);
  RunLock waiting;
  EXPECT_EQ(waiting.LockForBatchRun(dir.path() + "/", 0), Outcome::kTimedOut);
  EXPECT_EQ(waiting.HostName(), dir.path());
  EXPECT_TRUE(test::ListDir(dir.path()).empty());
  // A directory that is not there has nothing to protect.
  RunLock none;
  EXPECT_EQ(none.LockForBatchRun(dir / "missing", 0), Outcome::kNotPossible);
}

}  // namespace
}  // namespace orv
