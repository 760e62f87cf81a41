/*
 * Runs the URL opener with real child processes, using small programs in place of a browser, to
 * check when children are collected and when a failure is reported. The tests wait for a child to
 * end without collecting it, then call reapExited and look at the list of children and the
 * reported addresses.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

#include "platform/log/Log.h"
#include "platform/services/UrlOpener.h"
#include "support/TempDir.h"

namespace hs {
namespace {

// Blocks until the child has ended, leaving it for the opener to collect.
void waitUntilEnded(pid_t pid) {
  // WNOWAIT leaves the ended child waitable; without it this call would collect the child and
  // reapExited would find nothing.
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
}

// ECHILD means the process is no longer our child to wait for. A running child gives 0 and an
// uncollected one gives its pid, so both count as not collected.
bool collected(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(UrlOpener, CollectsAnOpenerThatEndedAndKeepsOneThatRuns) {
  test::TempDir dir;
  // An opener that stays until it is stopped, then one that ends at once.
  auto staying = dir.write("staying", "#!/bin/sh\nexec sleep 1000\n");
  std::filesystem::permissions(staying, std::filesystem::perms::owner_all);
  Log log;
  SystemUrlOpener stays(log, staying.string());
  SystemUrlOpener ends(log, "true");

  stays.open("https://example.org/a");
  ends.open("https://example.org/b");
  ASSERT_EQ(stays.children().size(), 1u);
  ASSERT_EQ(ends.children().size(), 1u);
  // The pids are copied now because reaping removes them from the lists.
  const pid_t running = stays.children()[0], done = ends.children()[0];

  waitUntilEnded(done);
  ends.reapExited();
  EXPECT_TRUE(ends.children().empty());
  EXPECT_TRUE(collected(done));

  stays.reapExited();
  ASSERT_EQ(stays.children().size(), 1u);
  kill(running, SIGKILL);
  waitUntilEnded(running);
  stays.reapExited();
  EXPECT_TRUE(stays.children().empty());
  EXPECT_TRUE(collected(running));
}

TEST(UrlOpener, AnAddressNothingCouldOpenGoesToTheFailureHandler) {
  Log log;
  log.setEcho(false);
  std::vector<std::string> failures;
  // No such program; one that gives up (xdg-open without a browser exits 3); one that opens.
  SystemUrlOpener missing(log, "/nonexistent/xdg-open");
  SystemUrlOpener givesUp(log, "false");
  SystemUrlOpener opens(log, "true");
  for (SystemUrlOpener* o : {&missing, &givesUp, &opens})
    o->setFailureHandler([&](const std::string& url) { failures.push_back(url); });

  missing.open("https://example.org/a");
  // A program that cannot be started is reported during open, with no reaping needed.
  EXPECT_EQ(failures, std::vector<std::string>{"https://example.org/a"});
  givesUp.open("https://example.org/b");
  opens.open("https://example.org/c");
  ASSERT_EQ(givesUp.children().size(), 1u);
  ASSERT_EQ(opens.children().size(), 1u);
  waitUntilEnded(givesUp.children()[0]);
  waitUntilEnded(opens.children()[0]);
  givesUp.reapExited();
  opens.reapExited();
  // Only the non-zero exit of "false" adds an address; "true" exits with 0 and adds none.
  EXPECT_EQ(failures, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
  EXPECT_TRUE(givesUp.children().empty());
}

TEST(UrlOpener, StartsNothingForAnAddressThatIsNotWebOrStore) {
  Log log;
  SystemUrlOpener opener(log, "true");
  opener.open("file:///etc/passwd");
  EXPECT_TRUE(opener.children().empty());
}

}  // namespace
}  // namespace hs
