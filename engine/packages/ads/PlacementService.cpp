/*
 * Keeps the named placements on the AdNetworks system and takes each non-banner one round a cycle:
 * load, ready, shown, closed, load again. LoadNow and Refill schedule each other through the timed
 * queue, while Show presents a ready slot and reports to the listeners and to the optional
 * callback. Load, retry and show events hold a weak pointer to the state they began with, so a new
 * Initialize silences those still pending.
 */
#include "engine/packages/ads/PlacementService.h"

#include <algorithm>
#include <memory>

#include "engine/packages/ads/AdNetworks.h"

namespace engine::ads {

struct PlacementServiceState {
  // While the advert is on screen ready stays true with showing set beside it, which keeps LoadNow
  // from loading the slot again during a show. Closing clears both.
  struct Slot {
    PlacementService::Placement placement;
    bool ready = false;
    bool loading = false;
    bool showing = false;
  };
  struct Listener {
    ObjectId owner;
    PlacementListener* listener;
  };
  std::string gameId;
  bool testMode = true;
  std::vector<Slot> slots;
  std::vector<Listener> listeners;
};

namespace {

constexpr float kRetryAfterNoFill = 5.0f;  // a placement that got no fill asks again this much later

const std::string kNone;

PlacementServiceState* Service() {
  AdNetworks* networks = AdNetworks::Find();
  return networks ? networks->placementService.get() : nullptr;
}

// The result points into the slots of the current state, so delayed events keep the id and look
// the slot up anew instead of holding the pointer.
PlacementServiceState::Slot* FindSlot(const std::string& id) {
  PlacementServiceState* s = Service();
  if (!s) return nullptr;
  for (auto& slot : s->slots)
    if (slot.placement.id == id) return &slot;
  return nullptr;
}

template <class F>
void Tell(F&& f) {
  PlacementServiceState* s = Service();
  if (!s) return;
  auto listeners = s->listeners;  // a listener may leave while hearing
  for (auto& l : listeners)
    if (Object::IsAlive(l.owner)) f(*l.listener);
}

void Refill(const std::string& id, float delay);

void LoadNow(const std::string& id) {
  PlacementServiceState::Slot* slot = FindSlot(id);
  if (!slot || slot->ready || slot->loading) return;
  slot->loading = true;
  AdNetworks& networks = AdNetworks::Get();
  bool filled = networks.RollFill(networks.placementAds);
  std::weak_ptr<PlacementServiceState> service = networks.placementService;
  networks.After(networks.placementAds.latency, [service, id, filled] {
    if (service.expired()) return;
    PlacementServiceState::Slot* slot = FindSlot(id);
    if (!slot) return;
    slot->loading = false;
    if (filled) {
      slot->ready = true;
      Tell([&](PlacementListener& l) { l.OnPlacementReady(id); });
    } else {
      Tell([&](PlacementListener& l) { l.OnPlacementError("No fill for placement " + id); });
      // With a latency of 1 second, an unfilled request made at 0 answers at about 1, asks again
      // at about 6 and answers at about 7.
      Refill(id, kRetryAfterNoFill);
    }
  });
}

void Refill(const std::string& id, float delay) {
  AdNetworks& networks = AdNetworks::Get();
  std::weak_ptr<PlacementServiceState> service = networks.placementService;
  networks.After(delay, [service, id] {
    if (!service.expired()) LoadNow(id);
  });
}

}  // namespace

std::vector<PlacementService::Placement> PlacementService::DefaultPlacements() {
  return {{"video", AdKind::Interstitial}, {"rewardedVideo", AdKind::Rewarded}, {"banner", AdKind::Banner}};
}

void PlacementService::Initialize(const std::string& gameId, bool testMode, std::vector<Placement> placements) {
  AdNetworks& networks = AdNetworks::Get();
  auto state = std::make_shared<PlacementServiceState>();
  state->gameId = gameId;
  state->testMode = testMode;
  // Listeners that joined before the start keep listening.
  if (networks.placementService) state->listeners = networks.placementService->listeners;
  for (auto& p : placements) state->slots.push_back({p});
  // The state must be in place before LoadNow runs, since LoadNow finds both its slot and its weak
  // pointer through networks.placementService.
  networks.placementService = state;
  for (auto& p : placements)
    if (p.kind != AdKind::Banner) LoadNow(p.id);
}

bool PlacementService::isInitialized() {
  PlacementServiceState* s = Service();
  // AddListener can make a state with no slots before the start, so having a state is not enough.
  return s && !s->slots.empty();
}

const std::string& PlacementService::gameId() {
  PlacementServiceState* s = Service();
  return s ? s->gameId : kNone;
}

bool PlacementService::testMode() {
  PlacementServiceState* s = Service();
  return s && s->testMode;
}

void PlacementService::AddListener(ObjectId owner, PlacementListener* listener) {
  AdNetworks& networks = AdNetworks::Get();
  if (!networks.placementService) networks.placementService = std::make_shared<PlacementServiceState>();
  // Removing first keeps one entry per listener: adding it again replaces its owner and moves it
  // to the end.
  RemoveListener(listener);
  networks.placementService->listeners.push_back({owner, listener});
}

void PlacementService::RemoveListener(PlacementListener* listener) {
  if (PlacementServiceState* s = Service())
    std::erase_if(s->listeners, [&](auto& l) { return l.listener == listener; });
}

bool PlacementService::IsReady(const std::string& placementId) {
  PlacementServiceState::Slot* slot = FindSlot(placementId);
  return slot && slot->ready && !slot->showing;
}

const std::string& PlacementService::defaultPlacement() {
  PlacementServiceState* s = Service();
  return s && !s->slots.empty() ? s->slots.front().placement.id : kNone;
}

bool PlacementService::IsReady() { return IsReady(defaultPlacement()); }

void PlacementService::Show() { Show(defaultPlacement()); }

void PlacementService::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  AdNetworks& networks = AdNetworks::Get();
  // Failures are posted and not reported inside Show, so the caller hears them on a later tick.
  // The posted lambda owns copies of its strings because placementId may be gone by then.
  auto fail = [&](const std::string& message) {
    std::string id = placementId;
    networks.Post([id, message, onResult] {
      Tell([&](PlacementListener& l) { l.OnPlacementError(message); });
      Tell([&](PlacementListener& l) { l.OnPlacementFinished(id, ShowResult::Failed); });
      if (onResult) onResult(ShowResult::Failed);
    });
  };
  PlacementServiceState::Slot* slot = FindSlot(placementId);
  if (!slot || slot->placement.kind == AdKind::Banner) return fail("No placement " + placementId + " to show");
  if (!slot->ready || slot->showing) return fail("Placement " + placementId + " is not ready");
  FullScreenRequest request;
  request.kind = slot->placement.kind;
  std::string id = placementId;
  std::weak_ptr<PlacementServiceState> service = networks.placementService;
  request.onOpened = [id, service] {
    if (!service.expired()) Tell([&](PlacementListener& l) { l.OnPlacementStarted(id); });
  };
  request.onClosed = [id, service, onResult](ShowResult result) {
    if (service.expired()) return;
    // Both flags go down before anyone is told, so IsReady is already false for a listener.
    // LoadNow below also needs ready cleared, or it would return without loading.
    if (PlacementServiceState::Slot* s = FindSlot(id)) {
      s->showing = false;
      s->ready = false;
    }
    Tell([&](PlacementListener& l) { l.OnPlacementFinished(id, result); });
    if (onResult) onResult(result);
    LoadNow(id);
  };
  // Both networks share the one full-screen place, so an advert of the other network also refuses
  // this one. The slot then stays ready for another try.
  if (!networks.Present(std::move(request))) return fail("Another advert is on screen");
  // The request's callbacks are posted and not run inside Present, so this is set before onClosed
  // can clear it.
  slot->showing = true;
}

}  // namespace engine::ads
