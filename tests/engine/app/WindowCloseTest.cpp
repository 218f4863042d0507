// The game in a real window on a private X server (Xvfb), closed from outside the way window
// managers and other programs do it: it must save what it holds and exit 0. Skipped where Xvfb
// or xdotool is not installed.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

using Clock = std::chrono::steady_clock;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    start = end + 1;
  }
  return std::nullopt;
}

// Starts a program with extra environment entries; its output goes to `logFile`. Open pipe ends
// are inherited (the server's -displayfd needs its one).
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& logFile) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
  int out = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  ::setpgid(0, 0);  // its own group: the test's terminal signals do not reach it
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// The exit code, or nothing if it did not end in time (or ended by a signal: -signal).
std::optional<int> WaitExit(pid_t pid, double seconds) {
  auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (r < 0) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buf[256];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    ::pclose(pipe);
  }
  return out;
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

struct CloseCase {
  const char* name;
  const char* xdotool;  // the xdotool command given the window
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name << " (xdotool " << c.xdotool << ")"; }

class WindowCloseTest : public testing::TestWithParam<CloseCase> {
 protected:
  void SetUp() override {
    xvfb_ = FindProgram("Xvfb");
    xdotool_ = FindProgram("xdotool");
    if (!xvfb_ || !xdotool_) GTEST_SKIP() << "needs Xvfb and xdotool";
    // The server picks a free display and writes its number to the pipe.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    server_ = Spawn({*xvfb_, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"}, {},
                    (dir_.path() / "xvfb.log").string());
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    while (::poll(&p, 1, 10000) > 0) {
      char c = 0;
      if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) GTEST_SKIP() << "Xvfb did not start: " << ReadFile(dir_.path() / "xvfb.log");
    display_ = ":" + number;
  }
  void TearDown() override {
    Stop(game_);
    Stop(server_);
  }

  std::string X(const std::string& args) {
    return RunCommand("DISPLAY=" + display_ + " timeout 20 " + *xdotool_ + " " + args + " 2>&1");
  }

  TempDir dir_;
  std::optional<std::string> xvfb_, xdotool_;
  std::string display_;
  pid_t server_ = -1, game_ = -1;
};

TEST_P(WindowCloseTest, TheGameSavesAndExitsZero) {
  std::filesystem::path data = dir_.path() / "data";
  game_ = Spawn({std::string(GALLOP_TEST_BINARY_DIR) + "/gallop", "--data-dir", data.string(), "--seed", "3"},
                // Under the address checker the game still stops at any bad access, but its leak
                // report is left out: the system's D-Bus and window libraries keep allocations
                // they never free when the window is torn away from outside.
                {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                 "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"},
                (dir_.path() / "game.log").string());
  std::string window = X("search --sync --name '^Gallop$'");
  ASSERT_FALSE(window.empty()) << ReadFile(dir_.path() / "game.log");
  window = window.substr(0, window.find('\n'));
  std::this_thread::sleep_for(std::chrono::seconds(2));  // the menu is up and drawing
  X(std::string(GetParam().xdotool) + " " + window);
  std::optional<int> code = WaitExit(game_, 30.0);
  std::string said = ReadFile(dir_.path() / "game.log");
  ASSERT_TRUE(code.has_value()) << "still running after the window went: " << said;
  game_ = -1;
  EXPECT_EQ(*code, 0) << said;
  EXPECT_NE(ReadFile(data / "gallop.log").find("Gallop stopped after"), std::string::npos) << "a clean shutdown";

  // The wallet is written as the scene shuts down: it is in the store.
  engine::PreferenceStore store;
  ASSERT_TRUE(store.Open(data / "prefs.sqlite3"));
  engine::PreferenceStore* before = &engine::PreferenceStore::Current();
  engine::PreferenceStore::SetCurrent(&store);
  bool saved = BRIXTOOLS::DataManagement::BrixPlayerPrefs::HasInt("Coins");
  engine::PreferenceStore::SetCurrent(before);
  EXPECT_TRUE(saved) << "the coins were saved";
}

INSTANTIATE_TEST_SUITE_P(ClosedFromOutside, WindowCloseTest,
                         testing::Values(CloseCase{"KilledLikeAWindowManagerKillsIt", "windowkill"},
                                         CloseCase{"DestroyedByAnotherProgram", "windowclose"}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
