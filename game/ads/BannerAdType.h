#pragma once
// The three banner slots and the banner positions, numbered as the mobile ads network numbers
// its positions.

#include <cstdint>

namespace Game::Ads {

enum class BannerAdType : std::int32_t { Banner = 0, BigBanner = 1, GameplayBanner = 2 };

enum class BannerAdPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Centre = 6,
};

const char* ToString(BannerAdType type);

}  // namespace Game::Ads
