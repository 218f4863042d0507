/*
 * Checks that scaling a reward gives a new record with the same name and that its amounts saturate
 * at the int range.
 */
#include "game/core/RewardData.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Game::RewardData;

TEST(RewardData, ZeroRewardIsNamedAndEmpty) {
  EXPECT_EQ(RewardData::zeroReward(), RewardData("Zero Reward", 0, 0, 0, 0, 0, 0));
}

TEST(RewardData, MultipliedKeepsTheName) {
  RewardData r("Gold", 50, 1, 7, 4, 3, -3);
  EXPECT_EQ(r.GetMultiplied(2), RewardData("Gold", 100, 2, 14, 8, 6, -6));
  EXPECT_EQ(r, RewardData("Gold", 50, 1, 7, 4, 3, -3));  // the record itself is unchanged
}

TEST(RewardData, MultipliedAmountsStopAtTheEndsOfTheIntRange) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // kMax / 2 + 1 doubled is one more than kMax, and kMin / 2 - 1 doubled is two less than kMin.
  RewardData r("Jackpot", kMax / 2 + 1, kMax, 1, kMin / 2 - 1, kMin, 0);
  EXPECT_EQ(r.GetMultiplied(2), RewardData("Jackpot", kMax, kMax, 2, kMin, kMin, 0));
  // Only kMin has no positive counterpart in an int, so its negation stops at kMax.
  EXPECT_EQ(r.GetMultiplied(-1), RewardData("Jackpot", -(kMax / 2 + 1), -kMax, -1, -(kMin / 2 - 1), kMax, 0));
}

}  // namespace
