/*
 * Checks that a data folder can be held by one process at a time, using a real second process. A
 * forked child takes the lock and reports through a pipe, the parent is refused, and after the
 * child is killed the parent gets the lock. A second test covers a path where no lock file can be
 * made, which must not read as a refusal.
 */
#include "platform/prefs/DataFolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

namespace hs {
namespace {

using test::TempDir;
using test::writeBytes;

TEST(DataFolderLock, ASecondCopyIsRefusedWhileTheFirstRunsAndWelcomeOnceItIsGone) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t first = fork();
  ASSERT_NE(first, -1);
  if (first == 0) {
    auto taken = DataFolderLock::take(dir.path());
    const char state = taken.outcome == DataFolderLock::Outcome::Held ? 'y' : 'n';
    if (write(ready[1], &state, 1) != 1) _exit(1);
    pause();  // holds the lock until killed, as a running game would
    _exit(0);
  }
  char state = 0;
  // Blocks until the child has reported, so the parent's attempt cannot come before the child's.
  ASSERT_EQ(read(ready[0], &state, 1), 1);
  ASSERT_EQ(state, 'y');

  auto second = DataFolderLock::take(dir.path());
  EXPECT_EQ(second.outcome, DataFolderLock::Outcome::HeldElsewhere);
  EXPECT_EQ(second.lock, nullptr);
  EXPECT_EQ(second.refusal, "another copy of the game is already running on the data folder " + dir.path().string() +
                                " (process " + std::to_string(first) +
                                "); close it first or choose another folder with --data-dir");

  // A killed copy leaves its lock file behind but not its lock.
  kill(first, SIGKILL);
  // Waits until the child is really gone, since kill returns before that is certain.
  ASSERT_EQ(waitpid(first, nullptr, 0), first);
  auto after = DataFolderLock::take(dir.path());
  EXPECT_EQ(after.outcome, DataFolderLock::Outcome::Held);
  EXPECT_NE(after.lock, nullptr);
  close(ready[0]);
  close(ready[1]);
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockFileIsNoRefusal) {
  TempDir dir;
  writeBytes(dir / "file", "x");
  auto taken = DataFolderLock::take(dir / "file");
  EXPECT_EQ(taken.outcome, DataFolderLock::Outcome::Unavailable);
  EXPECT_TRUE(taken.refusal.empty());
}

}  // namespace
}  // namespace hs
