/*
 * Checks a component that compares a number with a target, allowing a small tolerance, and reports
 * the outcome both as a return value and through callbacks. The fixture records the callbacks as
 * strings, so each case verifies the result and the order: `onChecked` first, then `onTrue` or
 * `onFalse`.
 */
#include "game/toolkit/ValueChecker.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace {

class ValueCheckerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    checker = &Create("checker").AddComponent<ValueChecker>();
    // The cases below are chosen around this target and have to move with it.
    checker->targetValue = 0.5f;
    checker->onChecked.Add([this](bool match) { calls.push_back(match ? "checked:true" : "checked:false"); });
    checker->onTrue.Add([this] { calls.push_back("true"); });
    checker->onFalse.Add([this] { calls.push_back("false"); });
  }
  ValueChecker* checker = nullptr;
  std::vector<std::string> calls;
};

struct Case {
  const char* name;
  float value;
  bool match;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ValueCheckerCases : public ValueCheckerTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ValueCheckerCases, MatchesWithinFiveHundredths) {
  const Case& c = GetParam();
  // The call itself fires the callbacks, so it is made just once; a second one would double the
  // recorded list.
  EXPECT_EQ(checker->IsValid(c.value), c.match);
  std::vector<std::string> expected{c.match ? "checked:true" : "checked:false", c.match ? "true" : "false"};
  EXPECT_EQ(calls, expected);
}

// 0.53 and 0.46 are 0.03 and 0.04 from the target and match, while 0.56 is 0.06 away and does not.
INSTANTIATE_TEST_SUITE_P(Target05, ValueCheckerCases,
                         ::testing::Values(Case{"Exact", 0.5f, true}, Case{"ThreeAbove", 0.53f, true},
                                           Case{"FourBelow", 0.46f, true}, Case{"SixAbove", 0.56f, false},
                                           Case{"FarBelow", 0.1f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValueCheckerTest, ADisabledCheckerReturnsFalseAndRunsNothing) {
  checker->SetEnabled(false);
  // Even an exact match gives false while disabled, so false alone does not mean that the value
  // differs.
  EXPECT_FALSE(checker->IsValid(0.5f));
  checker->Check(0.5f);
  EXPECT_TRUE(calls.empty());
  checker->SetEnabled(true);
  EXPECT_TRUE(checker->IsValid(0.5f));
}

}  // namespace
