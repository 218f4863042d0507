/*
 * Checks how command line arguments become options or a reason to stop. Parse turns a list of
 * words into the form main receives and returns the result: an empty exitCode means the game
 * should go on with the options, and a set one means it should print the output and leave. Valid
 * input has its own tests, while bad input runs through one parameterised test with a table of
 * cases.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using namespace engine;

namespace {

CommandLine Parse(std::vector<std::string> args) {
  // The first entry of argv is the program's name, so a real argument placed there would not be
  // read as an option.
  args.insert(args.begin(), "gallop");
  std::vector<const char*> argv;
  // The pointers refer to the strings in args, so the list must be complete before this loop and
  // stay unchanged until parsing is done.
  for (auto& a : args) argv.push_back(a.c_str());
  return ParseCommandLine(int(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
  CommandLine c = Parse({"--headless", "--data-dir", "/tmp/d", "--scene", "Gameplay", "--seed", "42", "--frames",
                         "120", "--fixed-dt", "0.02"});
  // Tests whether an exit code is present, not whether it is zero: a code of 0 would fail here
  // too.
  ASSERT_FALSE(c.exitCode) << c.output;
  EXPECT_TRUE(c.options.headless);
  EXPECT_EQ(c.options.dataDir, "/tmp/d");
  EXPECT_EQ(c.options.scene, "Gameplay");
  EXPECT_EQ(c.options.seed, 42u);
  EXPECT_EQ(c.options.frames, 120);
  EXPECT_DOUBLE_EQ(c.options.fixedDt, 0.02);
}

TEST(CommandLineTest, AdvertsAndAnalyticsCanBeSwitchedOffForARun) {
  EXPECT_FALSE(Parse({}).options.noAds);
  EXPECT_FALSE(Parse({}).options.noAnalytics);
  CommandLine c = Parse({"--no-ads", "--no-analytics"});
  ASSERT_FALSE(c.exitCode) << c.output;
  EXPECT_TRUE(c.options.noAds);
  EXPECT_TRUE(c.options.noAnalytics);
}

TEST(CommandLineTest, DefaultsLeaveSeedAndFramesUnsetAndUseTheDefaultDataFolder) {
  CommandLine c = Parse({});
  ASSERT_FALSE(c.exitCode);
  EXPECT_FALSE(c.options.headless);
  // Seed and frames are optional values, so "not given" stays distinct from a given 0.
  EXPECT_FALSE(c.options.seed);
  EXPECT_FALSE(c.options.frames);
  EXPECT_EQ(c.options.dataDir, DefaultDataDir());
  EXPECT_FALSE(c.options.dataDir.empty());
}

TEST(CommandLineTest, HelpAndVersionStopWithExitZeroOnStdout) {
  CommandLine help = Parse({"--help"});
  // An empty exitCode does not compare equal to 0, so this also proves that the parser asked to
  // stop.
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_FALSE(help.toStderr);
  EXPECT_NE(help.output.find("--frames"), std::string::npos);
  EXPECT_NE(help.output.find("--data-dir"), std::string::npos);

  CommandLine version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("gallop"), std::string::npos);
}

struct BadArgs {
  std::vector<std::string> args;
  const char* mentions;  // the reason names the offending option or value
};
// The test library calls this to describe a failing case; the brackets make an empty argument
// visible as [].
void PrintTo(const BadArgs& c, std::ostream* out) { for (auto& a : c.args) *out << "[" << a << "] "; }

class BadCommandLineTest : public ::testing::TestWithParam<BadArgs> {};

TEST_P(BadCommandLineTest, ExitsTwoWithAOneLineReasonThenTheUsage) {
  CommandLine c = Parse(GetParam().args);
  ASSERT_TRUE(c.exitCode);
  EXPECT_EQ(*c.exitCode, 2);
  EXPECT_TRUE(c.toStderr);
  // Searching backwards from position 0 can match only at the start, so this means the output
  // begins with the prefix.
  ASSERT_EQ(c.output.rfind("gallop: ", 0), 0u) << c.output;
  // The reason is cut off at the first line break, so the option has to be named there and not
  // merely in the usage below it.
  std::string firstLine = c.output.substr(0, c.output.find('\n'));
  EXPECT_NE(firstLine.find(GetParam().mentions), std::string::npos) << firstLine;
  EXPECT_LT(firstLine.size(), 120u) << "one short line: " << firstLine;
  EXPECT_NE(c.output.find("\n\n"), std::string::npos) << "the usage follows the reason";
  EXPECT_NE(c.output.find("--headless"), std::string::npos) << "the usage lists the options";
}

// Covers unknown words, missing and empty values, numbers outside their range and paths that
// cannot be written. The large seed is 2^64, one more than 64 bits can hold. The "nan" cases
// matter because every ordered comparison with NaN is false, so a check that only rejects values
// below or above the limits would let it in.
INSTANTIATE_TEST_SUITE_P(
    Args, BadCommandLineTest,
    ::testing::Values(BadArgs{{"--no-such-flag"}, "--no-such-flag"}, BadArgs{{"--frames", "abc"}, "abc"},
                      BadArgs{{"--frames", "0"}, "frames"}, BadArgs{{"--frames", "-5"}, "frames"},
                      BadArgs{{"--frames"}, "frames"}, BadArgs{{"--fixed-dt", "5"}, "fixed-dt"},
                      BadArgs{{"--fixed-dt", "0"}, "fixed-dt"}, BadArgs{{"--seed", "x"}, "seed"},
                      BadArgs{{"--seed", "-5"}, "seed"}, BadArgs{{"--races", "0"}, "races"},
                      BadArgs{{"--screenshot-frame", "-1"}, "screenshot-frame"},
                      BadArgs{{"stray"}, "stray"}, BadArgs{{"--fixed-dt", "nan"}, "fixed-dt"},
                      BadArgs{{"--fixed-dt", "NaN"}, "fixed-dt"}, BadArgs{{"--fixed-dt", "inf"}, "fixed-dt"},
                      BadArgs{{"--seed", "18446744073709551616"}, "seed"}, BadArgs{{"--frames", "1e3"}, "frames"},
                      BadArgs{{"--data-dir", ""}, "data-dir"}, BadArgs{{"--scene", ""}, "scene"},
                      BadArgs{{"--assets-dir", ""}, "assets-dir"}, BadArgs{{"--report", ""}, "report"},
                      BadArgs{{"--screenshot", ""}, "screenshot"},
                      BadArgs{{"--report", "/no/such/folder/report.json"}, "--report /no/such/folder/report.json"},
                      BadArgs{{"--screenshot", "/no/such/folder/shot.png"}, "--screenshot"},
                      BadArgs{{"--report", "/tmp"}, "folder"}),
    [](const ::testing::TestParamInfo<BadArgs>& info) {
      std::string words;
      // Empty arguments are spelled out so they show in the test's name, and the index goes along
      // to the naming helper.
      for (const std::string& a : info.param.args) words += (a.empty() ? std::string("empty") : a) + " ";
      return testing_support::CaseName(words, info.index);
    });

TEST(CommandLineTest, TheWholeUnsignedRangeIsASeed) {
  // The values are both ends of the range, 0 and 2^64 - 1, and 2^63, the first number too large
  // for a signed 64-bit integer.
  for (const char* seed : {"0", "18446744073709551615", "9223372036854775808"}) {
    CommandLine c = Parse({"--seed", seed});
    ASSERT_FALSE(c.exitCode) << seed << ": " << c.output;
    // Compared as text, so a value that was wrapped or rounded cannot pass.
    EXPECT_EQ(std::to_string(*c.options.seed), seed);
  }
}

TEST(CommandLineTest, AWritableReportOrScreenshotIsCheckedWithoutLeavingAFile) {
  TempDir dir;
  auto report = dir.path() / "report.json";
  CommandLine c = Parse({"--report", report.string(), "--screenshot", (dir.path() / "shot.png").string()});
  ASSERT_FALSE(c.exitCode) << c.output;
  EXPECT_FALSE(std::filesystem::exists(report)) << "the check leaves nothing behind";
  // An empty folder covers the screenshot path too, and any temporary file under another name.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
