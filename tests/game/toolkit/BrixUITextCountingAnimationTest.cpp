// A reward counting up in its label: whole numbers on the way, halves to even, the target on time.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "AnimatorFixture.h"
#include "support/CaseNames.h"
#include "engine/ui/Graphic.h"
#include "game/toolkit/BrixUITextCountingAnimation.h"

using BRIXTOOLS::UI::BrixUITextCountingAnimation;

namespace {

class BrixUITextCountingAnimationTest : public AnimatorFixture {
 protected:
  BrixUITextCountingAnimation& Counter(float from, float to, float countSpeed, bool whole) {
    return Animated<BrixUITextCountingAnimation>([&](BrixUITextCountingAnimation& c) {
      label = &c.sceneObject().AddComponent<engine::Text>("-");
      c.currentValue = from;
      c.targetValue = to;
      c.countSpeed = countSpeed;
      c.useWholeNumbers = whole;
    });
  }
  engine::Text* label = nullptr;
};

TEST_F(BrixUITextCountingAnimationTest, CountsZeroTo250InWholeNumbersAndLandsAfterOneOverCountSpeed) {
  auto& c = Counter(0, 250, 2.0f, true);
  Step();  // the start
  std::vector<std::string> shown;
  for (int i = 0; i < 30; ++i) {
    Step();
    shown.push_back(label->text());
    EXPECT_EQ(c.currentValue, std::floor(c.currentValue)) << "frame " << i + 1;
  }
  EXPECT_EQ(shown.back(), "250");  // 0.5 s at countSpeed 2
  EXPECT_NE(shown.front(), "0");
  EXPECT_LT(std::stof(shown[2]), 250.0f);
  for (const std::string& s : shown) EXPECT_EQ(s.find('.'), std::string::npos) << s;
  Step(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(label->text(), "250");
}

// The label shows the count's number every frame, however long it stays on one value: a text
// put on the label meanwhile gives way to the number on the next frame.
TEST_F(BrixUITextCountingAnimationTest, TheLabelShowsTheNumberEveryFrameItStaysOn) {
  auto& c = Counter(0, 3, 2.0f, true);
  Step();
  int frames = 0;
  for (; finished == 0 && frames < 60; ++frames) {
    label->SetText("x");
    Step();
    if (finished == 0) {
      EXPECT_EQ(label->text(), fmt::format("{}", c.currentValue)) << "frame " << frames + 1;
    }
  }
  EXPECT_GT(frames, 8) << "whole numbers from 0 to 3 stay on each value for frames";
  EXPECT_EQ(c.currentValue, 3.0f);
}

struct Half {
  const char* what;
  float target;
  const char* shown;
};
void PrintTo(const Half& h, std::ostream* os) { *os << h.what; }

class CountingHalvesTest : public BrixUITextCountingAnimationTest, public ::testing::WithParamInterface<Half> {};

TEST_P(CountingHalvesTest, AHalfGoesToTheEvenNeighbour) {
  // The factor stays at one half, so the first step lands exactly halfway.
  auto& c = Counter(0, GetParam().target, 0.0f, true);
  c.countTime = 0.5f;
  Step(2);
  EXPECT_EQ(label->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Halves, CountingHalvesTest,
                         ::testing::Values(Half{"2.5 shows 2", 5.0f, "2"}, Half{"3.5 shows 4", 7.0f, "4"},
                                           Half{"minus 2.5 shows minus 2", -5.0f, "-2"}),
                         testing_support::NamedBy<&Half::what>());

TEST_F(BrixUITextCountingAnimationTest, WithoutWholeNumbersTheLabelShowsTheShortDecimal) {
  auto& c = Counter(0, 5, 0.0f, false);
  c.countTime = 0.5f;
  Step(2);
  EXPECT_EQ(label->text(), "2.5");
}

TEST_F(BrixUITextCountingAnimationTest, HidingTheLabelKeepsItsNumber) {
  auto& c = Counter(0, 250, 2.0f, true);
  Step(6);
  std::string mid = label->text();
  Hide();
  EXPECT_EQ(label->text(), mid);
  EXPECT_TRUE(c.shouldPlay());
}

}  // namespace
