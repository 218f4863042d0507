#pragma once
// What the two local ad networks share: advert sizes and screen slots, the result of a shown
// placement, how a network behaves (how long a load takes, how often it fills) and the creative
// an advert shows. Creatives come from the game's own content through a creative source; the
// networks never fetch anything.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace engine::ads {

// Sizes in canvas units of a 1280 x 720 layout, so a banner scales with the window.
struct AdSize {
  int width = 320;
  int height = 50;
  static AdSize Banner() { return {320, 50}; }
  static AdSize MediumRectangle() { return {300, 250}; }
};

// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* ToString(AdPosition position);

// How a shown placement ended.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
const char* ToString(ShowResult result);

enum class AdKind { Banner, Interstitial, Rewarded };

// How one network behaves: a load answers after `latency` real seconds and fills with the
// chance `fillRate` (0..1).
struct NetworkBehaviour {
  float latency = 1.0f;
  float fillRate = 1.0f;
};

// How full-screen adverts play.
struct FullScreenBehaviour {
  float closeAfter = 3.0f;   // interstitial: seconds before its close button appears
  float videoLength = 6.0f;  // rewarded: seconds of "video"
  float skipAfter = 2.0f;    // rewarded: seconds before it can be skipped
};

// What an advert shows.
struct Creative {
  std::string headline = "Gallop";
  std::string body;
  std::string callToAction = "Play now";
  Color background{0.12f, 0.2f, 0.32f, 1.0f};
  Color accent{1.0f, 0.82f, 0.2f, 1.0f};
  SpritePtr picture;  // optional
};

// Picks the creative for the next advert of a kind.
using CreativeSource = std::function<Creative(AdKind kind, int serial)>;

}  // namespace engine::ads
