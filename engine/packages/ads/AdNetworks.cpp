/*
 * Shows full-screen adverts and banners built from the engine's own UI, and delivers their
 * callbacks. Each OnInput advances the clock, runs the callbacks that are due, then updates the
 * full-screen advert, its keys and the banners. Present starts an advert, Close or Skip ends it
 * through Finish, and only one can be up at a time. Callbacks are queued with Post or After and
 * never called on the spot, so a caller is not re-entered from inside its own call. After
 * OnShutdown nothing more is queued or shown.
 */
#include "engine/packages/ads/AdNetworks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ads {

const char* ToString(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return "Top";
    case AdPosition::Bottom: return "Bottom";
    case AdPosition::TopLeft: return "TopLeft";
    case AdPosition::TopRight: return "TopRight";
    case AdPosition::BottomLeft: return "BottomLeft";
    case AdPosition::BottomRight: return "BottomRight";
    case AdPosition::Center: return "Center";
  }
  return "Top";
}

const char* ToString(ShowResult r) {
  switch (r) {
    case ShowResult::Failed: return "Failed";
    case ShowResult::Skipped: return "Skipped";
    case ShowResult::Finished: return "Finished";
  }
  return "Failed";
}

namespace {

// The overlay draws above the game and its loading screens.
constexpr int kOverlaySortOrder = 30000;

// One value serves as both anchors and the pivot, so `position` is an offset from the parent's
// matching point. Anchor {1, 1} with position {-20, -14} puts the top right corner 20 left of and
// 14 below the parent's.
ScreenRect& Place(SceneObject& o, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* rect = o.GetComponent<ScreenRect>();
  if (!rect) rect = &o.AddComponent<ScreenRect>();
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = anchor;
  rect->anchoredPosition = position;
  rect->sizeDelta = size;
  return *rect;
}

Image& Box(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size, Color color,
           bool takesPointer = false) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, position, size);
  auto& image = o.AddComponent<Image>();
  image.color = color;
  // Off unless asked for, so decoration does not take presses meant for what lies beneath it.
  image.raycastTarget = takesPointer;
  return image;
}

Text& Words(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
            Vec2 size, int fontSize, Color color, TextAlign align = TextAlign::MiddleCenter) {
  SceneObject& o = parent.CreateChild(name);
  Place(o, anchor, position, size);
  auto& label = o.AddComponent<Text>(text);
  label.fontSize = fontSize;
  label.color = color;
  label.alignment = align;
  // A label lies over its button's image and must leave the press to it.
  label.raycastTarget = false;
  return label;
}

Button& PushButton(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                   Vec2 size, Color color, Color ink) {
  Image& image = Box(parent, name, anchor, position, size, color, true);
  auto& button = image.sceneObject().AddComponent<Button>();
  button.targetGraphic = image;
  Words(image.sceneObject(), "Label", text, {0.5f, 0.5f}, {0, 0}, size, 24, ink);
  return button;
}

Color Darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Place uses the result as the pivot too, so a banner in a corner sits flush against both edges
// instead of hanging over them.
Vec2 SlotAnchor(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return {0.5f, 1.0f};
    case AdPosition::Bottom: return {0.5f, 0.0f};
    case AdPosition::TopLeft: return {0.0f, 1.0f};
    case AdPosition::TopRight: return {1.0f, 1.0f};
    case AdPosition::BottomLeft: return {0.0f, 0.0f};
    case AdPosition::BottomRight: return {1.0f, 0.0f};
    case AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 1.0f};
}

}  // namespace

// State of the one full-screen advert on show. The UI is held through Refs because its objects can
// be destroyed independently, so each use checks for null. `skip` and `progressFill` are set for
// rewarded adverts only.
struct AdNetworks::Showing {
  FullScreenRequest request;
  Creative creative;
  double elapsed = 0.0;
  bool earned = false;  // rewarded: watched to the end
  Ref<SceneObject> root;
  Ref<Text> status;
  Ref<Button> close;
  Ref<Button> skip;
  Ref<Image> progressFill;
};

// Defined here and not in the header because destroying the unique_ptr to Showing needs the
// complete type.
AdNetworks::AdNetworks() = default;
AdNetworks::~AdNetworks() = default;

AdNetworks* AdNetworks::Find() {
  World* world = World::TryCurrent();
  return world ? world->GetSystem<AdNetworks>() : nullptr;
}

// Adds the system on first use, so a current World must exist; Find only looks and returns null
// without one.
AdNetworks& AdNetworks::Get() {
  if (AdNetworks* found = Find()) return *found;
  return World::Current().AddSystem<AdNetworks>();
}

// Runs at the next DeliverDue, in the order posted. Events arriving after shutdown are dropped.
void AdNetworks::Post(std::function<void()> event) {
  if (!shutDown_) posted_.push_back(std::move(event));
}

void AdNetworks::After(float seconds, std::function<void()> event) {
  // A negative delay counts as zero. `order_` records the call order, so events due at the same
  // moment run in the order they were asked for.
  if (!shutDown_) timed_.push_back({now_ + std::max(0.0f, seconds), order_++, std::move(event)});
}

// Decides whether a request gets an advert: a rate of 0.25 fills about one in four. Rates of 0 or
// below and 1 or above are settled without a draw, so they leave the run's random sequence
// untouched. The negated test also turns NaN into no fill.
bool AdNetworks::RollFill(const NetworkBehaviour& network) {
  if (network.fillRate >= 1.0f) return true;
  if (!(network.fillRate > 0.0f)) return false;
  return Random::Value() < network.fillRate;
}

Creative AdNetworks::NextCreative(AdKind kind) {
  // Advances even when no `creatives` source is set, so serials count every advert asked for.
  int serial = serial_++;
  if (creatives) return creatives(kind, serial);
  return Creative{};
}

void AdNetworks::TrackBanner(const std::shared_ptr<BannerState>& banner) {
  // The list does not own the state. Once the last outside shared_ptr goes, SyncBanners removes
  // the banner's view and this entry.
  if (banner) banners_.push_back({banner, {}, false});
}

// ---- The main loop -------------------------------------------------------------------------

void AdNetworks::OnInput() {
  World* world = World::TryCurrent();
  if (!world || shutDown_) return;
  float dt = world->clock().realDeltaTime();
  now_ += double(dt);
  // Order matters: updating the advert before reading keys lets Esc work in the same tick that its
  // button appears. What the later steps post waits for the next tick.
  DeliverDue();
  UpdateFullScreen(dt);
  HandleKeys();
  SyncBanners();
}

void AdNetworks::DeliverDue() {
  // Events raised while delivering wait for the next tick, so a handler that asks for the next
  // advert never sees it answer in the same breath.
  std::vector<std::function<void()>> now;
  now.swap(posted_);
  std::stable_sort(timed_.begin(), timed_.end(), [](const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // The small slack lets an event go out now when rounding in the summed clock left it a hair
  // short of due.
  std::size_t due = 0;
  while (due < timed_.size() && timed_[due].due <= now_ + 1e-9) ++due;
  // Due events are moved out before any of them runs, because a handler may call After and grow
  // `timed_` during the loop. They follow the posted ones.
  for (std::size_t i = 0; i < due; ++i) now.push_back(std::move(timed_[i].event));
  timed_.erase(timed_.begin(), timed_.begin() + std::ptrdiff_t(due));
  for (auto& event : now)
    if (event) event();
}

void AdNetworks::OnShutdown() {
  // Set first so that Post, After and Present refuse anything from here on. An advert still
  // showing is dropped without its onClosed.
  shutDown_ = true;
  posted_.clear();
  timed_.clear();
  banners_.clear();
  current_.reset();
  placementService.reset();
}

// ---- Full-screen adverts --------------------------------------------------------------------

SceneObject& AdNetworks::Layer(Ref<SceneObject>& layer, const char* name, int sortOrder) {
  // The Ref reads as null once its object is destroyed, so a lost layer is simply built again on
  // the next call.
  if (SceneObject* o = layer.get()) return *o;
  SceneObject& o = World::Current().scenes().keepAliveScene().CreateObject(name);
  o.AddComponent<Canvas>().sortOrder = sortOrder;
  layer = &o;
  return o;
}

// Banners under full-screen adverts: an interstitial covers everything.
SceneObject& AdNetworks::Overlay() { return Layer(overlay_, "AdBanners", kOverlaySortOrder); }
SceneObject& AdNetworks::FullScreenLayer() { return Layer(fullScreenLayer_, "AdFullScreen", kOverlaySortOrder + 1); }

// Returns false, calling none of the request's callbacks, while another advert is up or after
// shutdown; the caller has to deal with that case.
bool AdNetworks::Present(FullScreenRequest request) {
  if (current_ || shutDown_) return false;
  current_ = std::make_unique<Showing>();
  current_->request = std::move(request);
  current_->creative = NextCreative(current_->request.kind);
  BuildFullScreen(*current_);
  if (current_->request.kind == AdKind::Rewarded) ++figures.rewardedShown;
  else ++figures.interstitialsShown;
  if (current_->request.onOpened) Post(current_->request.onOpened);
  return true;
}

void AdNetworks::BuildFullScreen(Showing& s) {
  SceneObject& overlay = FullScreenLayer();
  const Creative& c = s.creative;
  bool rewarded = s.request.kind == AdKind::Rewarded;
  // Paired with EndBatch below, so a return added between the two would leave the batch open.
  World::Current().BeginBatch();
  SceneObject& root = overlay.CreateChild(rewarded ? "RewardedVideo" : "Interstitial");
  Place(root, {0, 0}, {0, 0}, {0, 0}).Stretch();
  auto& back = root.AddComponent<Image>();
  back.color = c.background;  // takes the pointer: nothing below the advert can be pressed
  // Everything in the advert hangs under this root, which is how Finish removes it with one
  // Destroy.
  s.root = &root;

  // A band across the middle with the picture on the left and the words on the right.
  Box(root, "Band", {0.5f, 0.5f}, {0, 0}, {1280, 430}, Darker(c.background, 0.7f));
  if (c.picture) {
    auto& picture = Box(root, "Picture", {0.5f, 0.5f}, {-300, 0}, {520, 390}, Color::White());
    picture.sprite = c.picture;
    picture.preserveAspect = true;
  } else {
    Box(root, "Picture", {0.5f, 0.5f}, {-300, 0}, {520, 390}, c.accent);
  }
  // The words, left-aligned in a column right of the picture.
  Words(root, "Headline", c.headline, {0.5f, 0.5f}, {290, 120}, {540, 100}, 50, Color::White(), TextAlign::MiddleLeft);
  Words(root, "Body", c.body, {0.5f, 0.5f}, {290, 0}, {540, 130}, 26, Color{0.92f, 0.92f, 0.92f, 1.0f},
        TextAlign::UpperLeft);
  Box(root, "CallToAction", {0.5f, 0.5f}, {160, -140}, {280, 64}, c.accent);
  Words(root, "CallToActionLabel", c.callToAction, {0.5f, 0.5f}, {160, -140}, {280, 64}, 26, Color::Black());
  Words(root, "Tag", testMode ? "Advert  -  test advert" : "Advert", {0, 1}, {20, -14}, {420, 34}, 20,
        Color{1, 1, 1, 0.8f}, TextAlign::MiddleLeft);

  Color buttonColor{0.08f, 0.08f, 0.1f, 0.9f};
  s.status = Words(root, "Status", "", {1, 1}, {-20, -14}, {300, 34}, 22, Color::White(), TextAlign::MiddleRight);
  Button& close = PushButton(root, "CloseButton", "X  Close (Esc)", {1, 1}, {-20, -56}, {230, 56}, buttonColor,
                             Color::White());
  // Close checks again that closing is allowed, so clicks and keys obey the same rule.
  close.onClick.Add([this] { Close(); });
  s.close = close;
  // Starts hidden; UpdateFullScreen reveals it when the wait or the video is over.
  close.sceneObject().SetActive(false);
  if (rewarded) {
    Box(root, "ProgressTrack", {0.5f, 0}, {0, 40}, {900, 18}, Color{0, 0, 0, 0.5f});
    // Same place and size as the track, drawn over it and revealed from empty by its fill amount.
    auto& fill = Box(root, "ProgressFill", {0.5f, 0}, {0, 40}, {900, 18}, c.accent);
    fill.fillMethod = FillMethod::Horizontal;
    fill.SetFillAmount(0.0f);
    s.progressFill = fill;
    Button& skip = PushButton(root, "SkipButton", "Skip (Esc)", {1, 0}, {-20, 80}, {200, 56}, buttonColor,
                              Color::White());
    skip.onClick.Add([this] { Skip(); });
    s.skip = skip;
    skip.sceneObject().SetActive(false);
  }
  World::Current().EndBatch();
  // A zero step sets the countdown text and buttons for the first frame without using up time. It
  // needs `current_`, which Present has already set.
  UpdateFullScreen(0.0f);
}

void AdNetworks::UpdateFullScreen(float dt) {
  if (!current_) return;
  Showing& s = *current_;
  s.elapsed += double(dt);
  if (s.request.kind == AdKind::Interstitial) {
    // With closeAfter at 5 and 3.2 seconds gone, 1.8 are left and the text says "Close in 2". At
    // zero the text is cleared and the close button appears.
    double left = double(fullScreen.closeAfter) - s.elapsed;
    if (left > 0.0) {
      if (Text* t = s.status.get()) t->SetText(fmt::format("Close in {}", int(std::ceil(left))));
    } else {
      if (Text* t = s.status.get()) t->SetText("");
      if (Button* b = s.close.get(); b && !b->sceneObject().activeSelf()) b->sceneObject().SetActive(true);
    }
    return;
  }
  // The floor keeps a zero or negative length from being divided by; such a video just ends almost
  // at once.
  float length = std::max(0.01f, fullScreen.videoLength);
  float progress = float(std::min(1.0, s.elapsed / double(length)));
  if (Image* fill = s.progressFill.get()) fill->SetFillAmount(progress);
  if (!s.earned && progress >= 1.0f) {
    // Latched so that the reward is counted and posted once, however long the finished advert
    // stays up. Closing needs this flag first, so onRewardEarned is queued before onClosed even
    // when both happen in one tick.
    s.earned = true;
    ++figures.rewardedFinished;
    if (s.request.onRewardEarned) Post(s.request.onRewardEarned);
  }
  if (s.earned) {
    if (Text* t = s.status.get()) t->SetText("Reward earned!");
    // Skip gives way to close, so a finished video can no longer be reported as skipped.
    if (Button* b = s.skip.get(); b && b->sceneObject().activeSelf()) b->sceneObject().SetActive(false);
    if (Button* b = s.close.get(); b && !b->sceneObject().activeSelf()) b->sceneObject().SetActive(true);
  } else {
    if (Text* t = s.status.get())
      t->SetText(fmt::format("Reward in {} s", int(std::ceil(double(length) - s.elapsed))));
    // Skipping opens after skipAfter seconds. The activeSelf test limits SetActive to the tick
    // where the state changes.
    if (Button* b = s.skip.get(); b && s.elapsed >= double(fullScreen.skipAfter) && !b->sceneObject().activeSelf())
      b->sceneObject().SetActive(true);
  }
}

// Derives what the player may do from which buttons are active, so Close, Skip and HandleKeys
// cannot disagree with the screen. With no advert up it returns a default view.
FullScreenView AdNetworks::fullScreenView() const {
  FullScreenView v;
  if (!current_) return v;
  const Showing& s = *current_;
  v.showing = true;
  v.kind = s.request.kind;
  if (Button* b = s.close.get(); b && b->sceneObject().activeInHierarchy()) {
    v.canClose = true;
    if (auto* r = b->sceneObject().GetComponent<ScreenRect>()) v.closeButton = r->ScreenBounds();
  }
  if (Button* b = s.skip.get(); b && b->sceneObject().activeInHierarchy()) {
    v.canSkip = true;
    if (auto* r = b->sceneObject().GetComponent<ScreenRect>()) v.skipButton = r->ScreenBounds();
  }
  if (s.request.kind == AdKind::Rewarded)
    v.progress = float(std::min(1.0, s.elapsed / double(std::max(0.01f, fullScreen.videoLength))));
  return v;
}

bool AdNetworks::Close() {
  if (!current_ || !fullScreenView().canClose) return false;
  // A rewarded advert gets its close button only once earned, so Finished also means the reward
  // was given.
  Finish(ShowResult::Finished);  // an interstitial closed, or a video watched to the end
  return true;
}

bool AdNetworks::Skip() {
  if (!current_ || !fullScreenView().canSkip) return false;
  ++figures.rewardedSkipped;
  Finish(ShowResult::Skipped);
  return true;
}

void AdNetworks::Finish(ShowResult result) {
  // Emptying `current_` first means the slot is already free when onClosed runs, and its handler
  // can present the next advert.
  std::unique_ptr<Showing> done = std::move(current_);
  if (SceneObject* root = done->root.get()) Destroy(*root);
  // The callback is copied into the event because `done`, which owns the request, dies when this
  // function returns.
  if (done->request.onClosed) Post([call = done->request.onClosed, result] { call(result); });
}

void AdNetworks::HandleKeys() {
  // With no advert up the keys stay with the game. Otherwise they are consumed below even in the
  // tick that closes the advert, so the Esc that closed it does nothing else later in the frame.
  if (!current_) return;
  FullScreenView v = fullScreenView();
  // Esc closes if it can and otherwise skips; Return only closes, so it cannot give up a reward by
  // accident.
  if (Input::GetKeyDown(Key::Escape)) {
    if (v.canClose) Close();
    else if (v.canSkip) Skip();
  } else if (Input::GetKeyDown(Key::Return) && v.canClose) {
    Close();
  }
  // The advert covers the game: its keys are not the game's.
  Input::ConsumeKeyPresses();
}

// ---- Banners ----------------------------------------------------------------------------------

void AdNetworks::SyncBanners() {
  for (Banner& b : banners_) {
    std::shared_ptr<BannerState> state = b.state.lock();
    if (!state) {
      // The owner has let go of the banner, so its view goes too; clearing `object` lets the erase
      // at the end drop the entry.
      if (SceneObject* o = b.object.get()) Destroy(*o);
      b.object = nullptr;
      continue;
    }
    bool show = state->loaded && state->visible;
    SceneObject* o = b.object.get();
    // The view is built the first time the banner is both loaded and visible. Hiding only
    // deactivates it, so position, size and creative are read here once and not again while the
    // view exists.
    if (show && !o) {
      World::Current().BeginBatch();
      SceneObject& view = Overlay().CreateChild("Banner:" + state->slot);
      Vec2 anchor = SlotAnchor(state->position);
      Vec2 size{float(state->size.width), float(state->size.height)};
      Place(view, anchor, {0, 0}, size);
      auto& back = view.AddComponent<Image>();
      back.color = state->creative.background;
      // Picks the layout: 300x250 stacks picture and words, 320x50 sets them side by side.
      bool tall = size.y > 120.0f;
      if (state->creative.picture && tall) {
        auto& picture = Box(view, "Picture", {0.5f, 1}, {0, -10}, {size.x - 20, size.y * 0.55f}, Color::White());
        picture.sprite = state->creative.picture;
        picture.preserveAspect = true;
      } else {
        // A square that fits the banner's height with 6 to spare on each side. At 320x50 it is 38
        // wide and ends at x = 44, and the words start at 50 with 262 of width.
        Box(view, "Mark", {0, 0.5f}, {6, 0}, {size.y - 12, size.y - 12}, state->creative.accent);
      }
      if (tall) {
        // Words sized to the banner's width: the 200-wide square must not wrap a short headline.
        int big = std::clamp(int(size.x / 12.0f), 14, 26);
        // A 200-wide banner gets size 16 here and 12 for the call to action; the clamp keeps wide
        // ones at 26.
        Words(view, "Headline", state->creative.headline, {0.5f, 0}, {0, 50}, {size.x - 12, 44}, big, Color::White());
        Words(view, "CallToAction", state->creative.callToAction, {0.5f, 0}, {0, 12}, {size.x - 12, 32}, big * 3 / 4,
              state->creative.accent);
      } else {
        Words(view, "Headline", state->creative.headline, {0, 0.5f}, {size.y, 6}, {size.x - size.y - 8, 26}, 18,
              Color::White(), TextAlign::MiddleLeft);
        Words(view, "CallToAction", state->creative.callToAction, {0, 0.5f}, {size.y, -12}, {size.x - size.y - 8, 20},
              14, state->creative.accent, TextAlign::MiddleLeft);
      }
      Words(view, "Tag", "Ad", {1, 1}, {-2, -1}, {26, 16}, 12, Color{1, 1, 1, 0.8f});
      World::Current().EndBatch();
      b.object = &view;
      o = &view;
    }
    if (o && o->activeSelf() != show) o->SetActive(show);
    // Counts changes from hidden to shown, not frames: a banner left up for a minute adds one, and
    // hiding and showing it again adds another.
    if (show && !b.shown) ++figures.bannerShows[state->slot];
    b.shown = show;
  }
  // An entry goes only when its view has gone as well. If a state expires after its turn in the
  // loop, the entry survives until the next tick, which destroys the view.
  std::erase_if(banners_, [](const Banner& b) { return b.state.expired() && !b.object; });
}

}  // namespace engine::ads
