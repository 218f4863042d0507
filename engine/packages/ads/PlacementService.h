#pragma once
// The local placement ad service: placements named by id ("video", "rewardedVideo", "banner")
// that the service keeps loaded by itself — each refills after the network's latency, filled or
// not by its fill rate, and again after every show. A listener hears when a placement is ready,
// when a show starts and how it finished (Failed, Skipped, Finished); a show may also carry its
// own result callback. Everything is delivered on the main loop.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/packages/ads/AdTypes.h"
#include "engine/scene/Object.h"

namespace engine::ads {

class PlacementListener {
 public:
  virtual ~PlacementListener() = default;
  virtual void OnPlacementReady(const std::string& /*placementId*/) {}
  virtual void OnPlacementError(const std::string& /*message*/) {}
  virtual void OnPlacementStarted(const std::string& /*placementId*/) {}
  virtual void OnPlacementFinished(const std::string& /*placementId*/, ShowResult /*result*/) {}
};

class PlacementService {
 public:
  // What each placement shows; the first is the default placement.
  struct Placement {
    std::string id;
    AdKind kind = AdKind::Interstitial;
  };
  static std::vector<Placement> DefaultPlacements();  // "video", "rewardedVideo", "banner"

  static void Initialize(const std::string& gameId, bool testMode,
                         std::vector<Placement> placements = DefaultPlacements());
  static bool isInitialized();
  static const std::string& gameId();
  static bool testMode();

  // The owner is the object the listener belongs to: a listener whose owner is gone hears nothing.
  static void AddListener(ObjectId owner, PlacementListener* listener);
  static void RemoveListener(PlacementListener* listener);

  static bool IsReady(const std::string& placementId);
  static bool IsReady();  // the default placement
  static const std::string& defaultPlacement();
  static void Show(const std::string& placementId, std::function<void(ShowResult)> onResult = nullptr);
  static void Show();  // the default placement
};

}  // namespace engine::ads
