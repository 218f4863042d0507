#pragma once
// The two local ad networks' shared machinery, an engine system: the real-time clock their loads
// run on, the queue that hands their events to the game on the main loop (at the input step of
// the frame, before any per-frame call), and the screen they draw on — an overlay canvas above
// everything else with the banners at their slots and, at most one at a time, a full-screen
// advert (an interstitial with a close button after a countdown, or a rewarded video with a
// progress bar and a skip button). The player closes them with the mouse or with Esc (Return
// also closes once closing is allowed); while a full-screen advert is up, key presses go to it
// and not to the game.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/packages/ads/AdTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class SceneObject;
class Text;
class Image;
class Button;
}  // namespace engine

namespace engine::ads {

struct PlacementServiceState;  // the placement service's placements and listeners

// What a banner view of a network asks the overlay to draw.
struct BannerState {
  std::string slot;  // the name it is counted under in the run's figures
  AdSize size;
  AdPosition position = AdPosition::Top;
  bool loaded = false;
  bool visible = false;
  Creative creative;
};

// Counts for the run's report.
struct AdFigures {
  int interstitialsShown = 0;
  int rewardedShown = 0;
  int rewardedFinished = 0;
  int rewardedSkipped = 0;
  int rewardsDelivered = 0;  // counted by the game when a reward reaches the player
  std::map<std::string, int> bannerShows;  // by slot
};

// A full-screen advert to present, with what to call as it plays. The callbacks are posted to
// the main-loop queue like every other network event.
struct FullScreenRequest {
  AdKind kind = AdKind::Interstitial;
  std::function<void()> onOpened;
  std::function<void()> onRewardEarned;          // rewarded: the video was watched to the end
  std::function<void(ShowResult)> onClosed;      // Finished, or Skipped for a skipped video
};

// The full-screen advert as the player sees it, for the scripted player and tests.
struct FullScreenView {
  bool showing = false;
  AdKind kind = AdKind::Interstitial;
  bool canClose = false;
  bool canSkip = false;
  float progress = 0.0f;  // rewarded: 0..1 through the video
  UIRect closeButton;     // screen pixels; empty while hidden
  UIRect skipButton;
};

class AdNetworks : public System {
 public:
  AdNetworks();
  ~AdNetworks() override;

  static AdNetworks& Get();    // the current world's, made on first use
  static AdNetworks* Find();   // the current world's, or null

  NetworkBehaviour mobileAds;     // the mobile ads network
  NetworkBehaviour placementAds;  // the placement service
  FullScreenBehaviour fullScreen;
  bool testMode = true;           // marks every advert as a test advert
  CreativeSource creatives;       // the game's; a plain creative without one
  bool mobileAdsInitialized = false;
  std::shared_ptr<PlacementServiceState> placementService;  // made when the service starts

  // The main-loop queue: Post delivers at the next tick, After once that much real time passed.
  void Post(std::function<void()> event);
  void After(float seconds, std::function<void()> event);
  bool RollFill(const NetworkBehaviour& network);  // one load's luck
  Creative NextCreative(AdKind kind);
  double now() const { return now_; }  // real seconds this system has run

  // Banners: the overlay draws every live state, visible when loaded and shown.
  void TrackBanner(const std::shared_ptr<BannerState>& banner);

  // Full-screen adverts: false (and nothing shown) while one is already up.
  bool Present(FullScreenRequest request);
  bool fullScreenShowing() const { return bool(current_); }
  FullScreenView fullScreenView() const;
  bool Close();  // as the close button does; false when closing is not allowed now
  bool Skip();   // as the skip button does

  AdFigures figures;

  void OnInput() override;  // one tick: clock, queue, adverts on screen, keys, banners
  void OnShutdown() override;

 private:
  struct Timed {
    double due;
    std::uint64_t order;
    std::function<void()> event;
  };
  struct Showing;
  struct Banner {
    std::weak_ptr<BannerState> state;
    Ref<SceneObject> object;
    bool shown = false;
  };

  SceneObject& Layer(Ref<SceneObject>& layer, const char* name, int sortOrder);
  SceneObject& Overlay();
  SceneObject& FullScreenLayer();
  void DeliverDue();
  void UpdateFullScreen(float dt);
  void HandleKeys();
  void SyncBanners();
  void BuildFullScreen(Showing& s);
  void Finish(ShowResult result);

  double now_ = 0.0;
  std::uint64_t order_ = 0;
  std::vector<std::function<void()>> posted_;
  std::vector<Timed> timed_;
  std::vector<Banner> banners_;
  std::unique_ptr<Showing> current_;
  Ref<SceneObject> overlay_;
  Ref<SceneObject> fullScreenLayer_;
  int serial_ = 0;
  bool shutDown_ = false;
};

}  // namespace engine::ads
