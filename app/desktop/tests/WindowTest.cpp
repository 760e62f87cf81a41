/*
 * Checks when opening a window sets LP_NUM_THREADS, by opening hidden windows and reading the
 * variable afterwards. The variable belongs to the whole process, so the fixture saves it before
 * each test and restores it after.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "GlFixture.h"

namespace hs::test {
namespace {

// The software rasteriser's thread count is the window's to choose only when nobody chose it.
class SoftwareRendererThreads : public ::testing::Test {
protected:
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may not outlive a later setenv.
    if (const char* value = std::getenv("LP_NUM_THREADS")) saved_ = value;
    log_.setEcho(false);
  }
  void TearDown() override {
    if (saved_) {
      setenv("LP_NUM_THREADS", saved_->c_str(), 1);
    } else {
      unsetenv("LP_NUM_THREADS");
    }
  }
  std::string openWith(int threads) {
    Window window(log_);
    WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    config.softwareRendererThreads = threads;
    EXPECT_TRUE(window.open(config)) << logText(log_);
    const char* value = std::getenv("LP_NUM_THREADS");
    return value ? value : "unset";
  }
  Log log_;
  std::optional<std::string> saved_;
};

TEST_F(SoftwareRendererThreads, AreSetWhenUnsetAndKeptWhenSet) {
  unsetenv("LP_NUM_THREADS");
  EXPECT_EQ(openWith(0), "unset");
  EXPECT_EQ(openWith(3), "3");
  // The 3 set by the previous window now counts as already chosen, so asking for 5 changes
  // nothing.
  EXPECT_EQ(openWith(5), "3");
}

}  // namespace
}  // namespace hs::test
