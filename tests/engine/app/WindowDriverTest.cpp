// The window's opening leaves the process environment as it found it: programs the game starts
// later (a browser for a link) see the player's own settings, not what the opening used.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "engine/app/Driver.h"

// Opening a window (SDL's offscreen video on EGL in the test run) loads and unloads system
// graphics libraries whose own allocations they never free; the leak checker would report those,
// not ours, so the sanitizer build leaves this out.
#ifndef __SANITIZE_ADDRESS__
namespace {

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

// Puts a variable back as it was when the test ends.
class KeepEnv {
 public:
  explicit KeepEnv(const char* name) : name_(name), was_(Env(name)) {}
  ~KeepEnv() {
    if (was_) setenv(name_, was_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> was_;
};

struct ComposeCase {
  const char* name;
  std::optional<std::string> before;
};

void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.name; }

class WindowDriverComposeTest : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(WindowDriverComposeTest, OpeningTheWindowLeavesTheComposeTableSettingAsItWas) {
  KeepEnv keep("XCOMPOSEFILE");
  const ComposeCase& c = GetParam();
  if (c.before) setenv("XCOMPOSEFILE", c.before->c_str(), 1);
  else unsetenv("XCOMPOSEFILE");
  {
    engine::WindowDriver driver(320, 200);
    ASSERT_TRUE(driver.Open());
    EXPECT_NE(driver.window(), nullptr);
    EXPECT_EQ(Env("XCOMPOSEFILE"), c.before);
  }
  EXPECT_EQ(Env("XCOMPOSEFILE"), c.before);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowDriverComposeTest,
                         ::testing::Values(ComposeCase{"PlayerSetNone", std::nullopt},
                                           ComposeCase{"PlayersOwnTable", std::string("/home/player/.XCompose")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
