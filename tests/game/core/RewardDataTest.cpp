#include "game/core/RewardData.h"

#include <gtest/gtest.h>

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

}  // namespace
