// The two network adapters' own rules: position and size mappings, and which placements move the
// ad manager's full-screen flag.

#include <gtest/gtest.h>

#include <ostream>

#include "game/ads/AdFixture.h"
#include "game/ads/AdmobAds.h"
#include "game/ads/PlacementAds.h"
#include "support/TestWorld.h"

namespace {

using Game::Ads::AdmobAds;
using Game::Ads::BannerAdPosition;
using Game::Ads::PlacementAds;
using Game::Ads::PlacementBannerPosition;

// The position is held as a plain int so that a case can carry a number outside the enum's named
// values. The last two fields are the answers expected from AdmobAds and PlacementAds.
struct PositionCase {
  const char* name;
  int value;
  BannerAdPosition mobile;
  PlacementBannerPosition service;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

class BannerPositions : public ::testing::TestWithParam<PositionCase> {};

TEST_P(BannerPositions, EachNetworkMapsThePositionAndAnUnknownOneToTheTop) {
  // Both adapters get the same cast value. 9 and -1 fit none of the positions 0 to 6 and must come
  // out as the top one, not as an error.
  BannerAdPosition p = BannerAdPosition(GetParam().value);
  EXPECT_EQ(AdmobAds::GetAdPosition(p), GetParam().mobile);
  EXPECT_EQ(PlacementAds::GetBannerPosition(p), GetParam().service);
}

// Case names become test name suffixes, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Positions, BannerPositions,
    ::testing::Values(
        PositionCase{"Top", 0, BannerAdPosition::Top, PlacementBannerPosition::TopCenter},
        PositionCase{"Bottom", 1, BannerAdPosition::Bottom, PlacementBannerPosition::BottomCenter},
        PositionCase{"TopLeft", 2, BannerAdPosition::TopLeft, PlacementBannerPosition::TopLeft},
        PositionCase{"TopRight", 3, BannerAdPosition::TopRight, PlacementBannerPosition::TopRight},
        PositionCase{"BottomLeft", 4, BannerAdPosition::BottomLeft, PlacementBannerPosition::BottomLeft},
        PositionCase{"BottomRight", 5, BannerAdPosition::BottomRight, PlacementBannerPosition::BottomRight},
        PositionCase{"Centre", 6, BannerAdPosition::Centre, PlacementBannerPosition::Center},
        PositionCase{"Unknown", 9, BannerAdPosition::Top, PlacementBannerPosition::TopCenter},
        PositionCase{"Negative", -1, BannerAdPosition::Top, PlacementBannerPosition::TopCenter}),
    [](const auto& info) { return std::string(info.param.name); });

// The big banner is checked in both dimensions, the other two types in one each: height 50 for
// Banner and width 320 for GameplayBanner.
TEST(BannerSizes, TheBigBannerIsTheMediumRectangleAndTheOthersStandardBanners) {
  EXPECT_EQ(AdmobAds::GetAdSize(Game::Ads::BannerAdType::BigBanner).width, 300);
  EXPECT_EQ(AdmobAds::GetAdSize(Game::Ads::BannerAdType::BigBanner).height, 250);
  EXPECT_EQ(AdmobAds::GetAdSize(Game::Ads::BannerAdType::Banner).height, 50);
  EXPECT_EQ(AdmobAds::GetAdSize(Game::Ads::BannerAdType::GameplayBanner).width, 320);
}

class PlacementFlagTest : public TestWorld {};

// Calls the adapter's placement events by hand, without showing an advert, so the flag and the
// reward depend only on the placement name and the result passed in.
TEST_F(PlacementFlagTest, OnlyTheInterstitialAndRewardedPlacementsMoveTheFullScreenFlag) {
  auto& manager = ad_testing::BuildAdManager(scene());
  PlacementAds& p = *manager.placementAds();
  p.OnPlacementStarted("banner");
  EXPECT_FALSE(manager.isDisplayingFullScreenAd());
  p.OnPlacementStarted("video");
  EXPECT_TRUE(manager.isDisplayingFullScreenAd());
  // A banner that finishes while the video is still up must not clear the flag the video set.
  p.OnPlacementFinished("banner", engine::ads::ShowResult::Finished);
  EXPECT_TRUE(manager.isDisplayingFullScreenAd());
  int rewards = 0;
  manager.OnUserEarnedReward = [&] { ++rewards; };
  p.OnPlacementFinished("video", engine::ads::ShowResult::Finished);
  EXPECT_FALSE(manager.isDisplayingFullScreenAd());
  EXPECT_EQ(rewards, 0) << "an interstitial grants nothing";
  // A rewarded placement pays only on the Finished result. The failed one comes first, so the
  // final count of 1 can only be from the finished one.
  p.OnPlacementFinished("rewardedVideo", engine::ads::ShowResult::Failed);
  EXPECT_EQ(rewards, 0);
  p.OnPlacementFinished("rewardedVideo", engine::ads::ShowResult::Finished);
  EXPECT_EQ(rewards, 1);
}

}  // namespace
