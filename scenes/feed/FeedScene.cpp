// The Feed scene: three buckets in a row by the paddock rail, the horse waiting beside them. The
// player moves the scoop over the glowing bucket and holds to pour; the dial and the meter show
// how full the bucket is and where "just right" lies. A spill starts the buckets again; the last
// bucket filled right wins the visit.

#include "scenes/feed/FeedScene.h"

#include <fmt/format.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/Slider.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/Feed.h"
#include "game/stable/FeedSystem.h"
#include "game/tutorial/MinigameTutorialStarter.h"
#include "game/tutorial/VisitMarker.h"
#include "scenes/care/CareFlow.h"
#include "scenes/care/CareStage.h"
#include "scenes/care/Props.h"
#include "scenes/feed/FeedPlayer.h"
#include "scenes/feed/FeedStation.h"
#include "scenes/models/Models.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::TextAlign;
using engine::Vec2;
using engine::Vec3;
using namespace care;
using namespace feed;
namespace colors = ui::colors;

namespace {

// The distance between bucket centres along x; the bench is sized and centred from it too.
constexpr float kBucketGap = 1.7f;

void AddSetting(SceneObject& env) {
  FenceRing(env, {16.0f, 12.0f}).SetLocalPosition({0.5f, 0.0f, 3.0f});
  // The last argument grows with x, from 4.3 at -7 to 6.2 at 12, so the trees aren't all alike.
  for (Vec3 at : {Vec3{-7, 0, 12}, Vec3{-3, 0, 14}, Vec3{4, 0, 13}, Vec3{9, 0, 11}, Vec3{12, 0, 6}})
    models::BuildTree(env, at, 5.0f + at.x * 0.1f);
  Bale(env, {5.2f, 0, 2.5f}, 20.0f);
  // Centred at x 2.2 and 6.5 wide, the bench runs from -1.05 to 5.45. Its top lies at 0.1, the
  // height at which BuildFeedScene stands the buckets, so the two have to change together. The
  // width is fixed and doesn't follow the number of targets.
  Box(env, "FeedBench", {0.5f + kBucketGap, 0.05f, 0.0f}, {3 * kBucketGap + 1.4f, 0.1f, 1.4f},
      models::SceneryMaterial("WoodLight"));
}

// The dial: a face, the green arc of the current bucket's window, and the needle.
void AddDial(SceneObject& parent, Game::FeedSystem& feeding, FeedStation& station) {
  SceneObject& dial = parent.CreateChild("Dial");
  ui::Place(dial, {0.5f, 1}, {0.5f, 0.5f}, {0, -110}, {170, 170});
  // The parts are made from back to front: rim, face, window, needle, hub. The rim is 8 wider than
  // the face, which leaves a border of 4 all round.
  ui::Panel(dial, "Rim", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {178, 178}, {0.2f, 0.2f, 0.22f, 1.0f})
      .GetComponent<engine::Image>()->sprite = DiscSprite();
  SceneObject& faceObject = dial.CreateChild("Face");
  ui::Place(faceObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
  auto& face = faceObject.AddComponent<engine::Image>(DiscSprite());
  face.color = {0.92f, 0.9f, 0.84f, 1.0f};
  face.fillMethod = engine::FillMethod::Radial360;
  face.fillOrigin = 2;
  face.fillClockwise = true;
  // The face covers 160 degrees of the circle. The window below uses the same 160, so that both
  // are on one scale; change them together.
  face.SetFillAmount(160.0f / 360.0f);
  face.raycastTarget = false;
  SceneObject& arc = dial.CreateChild("Window");
  ui::Place(arc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {170, 170});
  auto& arcImage = arc.AddComponent<engine::Image>(DiscSprite());
  arcImage.color = {0.25f, 0.75f, 0.3f, 0.9f};
  arcImage.fillMethod = engine::FillMethod::Radial360;
  arcImage.fillOrigin = 2;
  // A fifth of the face's sweep, 0.2 * 160 = 32 degrees.
  arcImage.SetFillAmount(0.2f * 160.0f / 360.0f);
  arcImage.raycastTarget = false;
  station.dialWindow = arc.GetComponent<engine::ScreenRect>();
  SceneObject& needle = dial.CreateChild("Needle");
  // The pivot is the middle of the needle's lower end, placed at the dial's centre, so turning the
  // rect swings the needle about the hub. At 80 long it stays inside the face's radius of 85.
  ui::Place(needle, {0.5f, 0.5f}, {0.5f, 0.0f}, {0, 0}, {8, 80});
  auto& needleImage = needle.AddComponent<engine::Image>();
  needleImage.color = {0.75f, 0.12f, 0.1f, 1.0f};
  needleImage.raycastTarget = false;
  // Despite its name, currentValue holds the needle's rect and not a number.
  feeding.currentValue = needle.GetComponent<engine::ScreenRect>();
  ui::Panel(dial, "Hub", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {18, 18}, {0.2f, 0.2f, 0.2f, 1.0f})
      .GetComponent<engine::Image>()->sprite = DiscSprite();
}

// The meter: the fill, the target marker (filled up to the window's lower edge) and the window.
void AddMeter(SceneObject& parent, Game::FeedSystem& feeding, FeedStation& station) {
  // Measured up from the panel's bottom edge: the meter takes 40 to 72, and this caption starts
  // just above it at 74.
  ui::Label(parent, "MeterCaption", "How full", {0.5f, 0}, {0.5f, 0}, {0, 74}, {300, 24}, 18);
  SceneObject& meter = parent.CreateChild("Meter");
  ui::Place(meter, {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 32});
  auto& slider = ui::MakeSlider(meter, {0.1f, 0.1f, 0.1f, 0.85f}, {0.35f, 0.6f, 0.95f, 0.9f}, false);
  // The meter only shows the level; the player must not be able to drag it.
  slider.interactable = false;
  feeding.feedValueSlider = slider;
  SceneObject& markerObject = meter.CreateChild("Target");
  ui::Place(markerObject, {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
  auto& marker = markerObject.AddComponent<engine::Image>();
  marker.color = {1, 1, 1, 0.12f};
  marker.fillMethod = engine::FillMethod::Horizontal;
  marker.raycastTarget = false;
  // This targetValue is the marker image. The number of the same name sits on each Game::Feed and
  // is set in BuildFeedScene.
  feeding.targetValue = marker;
  SceneObject& window = meter.CreateChild("Window");
  auto& windowRect = window.AddComponent<engine::ScreenRect>();
  windowRect.sizeDelta = {0, 0};
  auto& windowImage = window.AddComponent<engine::Image>();
  windowImage.color = {0.3f, 0.85f, 0.35f, 0.45f};
  windowImage.raycastTarget = false;
  station.meterWindow = windowRect;
}

}  // namespace

// Builds the stage first, as all the rest hangs on its parts, then the game with its buckets, the
// controls, and last the callbacks that join them. Without settings or with no targets it returns
// before creating anything, so later code can count on at least one bucket.
void BuildFeedScene(engine::Scene& scene) {
  Game::CareSettingsSO* settings = FindCareSettings("Feed");
  if (!settings || settings->targets.empty()) return;
  CareStage stage = BuildCareStage<feedtutorialstarter, newimgfeedcont>(scene, SceneType::Feed, *settings,
                                                                       {-3.0f, 0.0f, 1.6f}, 115.0f);
  stage.camera->groundColor = {0.4f, 0.62f, 0.28f, 1.0f};
  Aim(*stage.camera, {1.2f, 3.6f, -7.2f}, {0.6f, 0.7f, 0.8f});
  AddSetting(*stage.scenery);

  // The feeding game and its buckets, one portion each.
  SceneObject& table = *stage.miniGame;
  auto& feeding = table.AddComponent<Game::FeedSystem>();
  // 0.75 is used when the settings hold no feedSpeed.
  feeding.feedSpeed = settings->Value("feedSpeed", 0.75f);
  auto& station = table.AddComponent<FeedStation>();
  station.feeding = feeding;
  const Color feedColors[] = {{0.9f, 0.78f, 0.45f}, {0.95f, 0.55f, 0.15f}, {0.45f, 0.7f, 0.95f}, {0.6f, 0.8f, 0.3f}};
  // One bucket for each target. Feeds, buckets and fills grow together, so one index means the
  // same bucket in all three; an entry left out of one list would shift the rest.
  for (std::size_t i = 0; i < settings->targets.size(); ++i) {
    // Names count from 1 while places count from 0: "Bucket3" stands at x 2 * 1.7 = 3.4.
    SceneObject& bucket = Bucket(*stage.scenery, fmt::format("Bucket{}", i + 1), {float(i) * kBucketGap, 0.1f, 0.0f});
    bucket.AddComponent<engine::BoxCollider>().size = {1.0f, 1.2f, 1.0f};
    auto& portion = bucket.AddComponent<Game::Feed>();
    portion.targetValue = settings->targets[i];
    feeding.feeds.emplace_back(&portion);
    station.buckets.emplace_back(&bucket);
    // The four colours repeat, so a fifth bucket would take the first colour again.
    station.fills.emplace_back(&BucketFill(bucket, feedColors[i % 4]));
  }
  SceneObject& scoop = Scoop(table);
  // Starts the scoop above the first bucket, which stands at x 0.
  scoop.SetPosition({0, 1.65f, 0});
  station.scoop = scoop;
  station.stream = Stream(scoop, 0.75f, {0.9f, 0.78f, 0.45f});
  station.marker = Ring(table, "CurrentBucket", 0.75f, {1.0f, 0.85f, 0.2f});

  // The screens: the dial and meter at the right, the scoop's slider and the pour button below.
  SceneObject& hud = *stage.screens.hud;
  SceneObject& gauge = ui::Panel(hud, "Gauge", {1, 0.5f}, {1, 0.5f}, {-16, 20}, {340, 330});
  ui::Label(gauge, "Caption", "Pour until the needle is in the green", {0.5f, 1}, {0.5f, 1}, {0, -4}, {330, 24}, 16);
  AddDial(gauge, feeding, station);
  AddMeter(gauge, feeding, station);

  SceneObject& scoopControl = hud.CreateChild("ScoopSlider");
  ui::Place(scoopControl, {0.5f, 0}, {0.5f, 0}, {-150, 110}, {460, 40});
  auto& container = ui::MakeSlider(scoopControl, {0.1f, 0.1f, 0.1f, 0.6f}, {1, 1, 1, 0.0f}, true);
  // The slider's value is counted in buckets, 1 being the second one, and it may rest between
  // them. FeedPlayer relies on this when it compares the value with currentFeedIndex to within
  // 0.01.
  container.wholeNumbers = false;
  feeding.feedContainerSlider = container;
  ui::Label(scoopControl, "Hint", "<  move the scoop (arrow keys or drag)  >", {0.5f, 1}, {0.5f, 0}, {0, 4}, {460, 24}, 17);

  // Placed by its lower left corner at x 110, 30 to the right of the scoop slider, which runs from
  // -380 to 80.
  engine::Button& pour = ui::MakeButton(hud, "PourButton", "HOLD TO POUR\n(Space)", {0.5f, 0}, {0, 0}, {110, 96},
                                        {230, 84}, colors::kAction, 24);
  Ref<FeedStation> stationRef(&station);
  // Pouring lasts as long as the button is held, so press and release are hooked separately;
  // onClick would give one event for both.
  pour.onPressed.Add(stationRef, [stationRef](const engine::PointerEvent&) { stationRef->PourDown(); });
  pour.onReleased.Add(stationRef, [stationRef](const engine::PointerEvent&) { stationRef->PourUp(); });

  SceneObject& spill = ui::Panel(hud, "SpillPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {460, 170}, colors::kSheet);
  ui::Label(spill, "Text", "Too much! It spilled over.\nThe buckets start again.", {0.5f, 1}, {0.5f, 1}, {0, -14},
            {440, 70}, 24, TextAlign::MiddleCenter, colors::kGold);
  engine::Button& retry = ui::MakeButton(spill, "RetryButton", "Try again (R)", {0.5f, 0}, {0.5f, 0}, {0, 16},
                                         {240, 56}, colors::kGo, 22);
  retry.onClick.Add(&station, &FeedStation::Retry);
  // Hidden until a spill. FeedPlayer takes this panel being on as its sign to press R, so it has
  // to be on only while a retry is due.
  spill.SetActive(false);
  station.spillPanel = spill;

  // The outcomes.
  CareFlow& flow = *stage.flow;
  Ref<CareFlow> flowRef(&flow);
  int total = int(settings->targets.size());
  ShowProgress(stage, 0, total, "buckets filled");
  feeding.onCorrectAmount.Add(&station, &FeedStation::OnPortionDone);
  // The lambda keeps its own copy of stage, because it runs long after this function's local one
  // is gone.
  feeding.onCorrectAmount.Add(flowRef, [flowRef, stage, total, f = Ref<Game::FeedSystem>(&feeding)]() mutable {
    // Counts on currentFeedIndex still naming the bucket just filled: after the first, 0 + 1 gives
    // one of the total. If the index moved on before the callback, the count would be one too
    // high.
    ShowProgress(stage, f->currentFeedIndex + 1, total, "buckets filled");
    PopOverCount(stage);
    flowRef->PlaySound("Chime");
    flowRef->ShowToast("Just right!", 1.5f);
  });
  feeding.onFailed.Add(&station, &FeedStation::OnSpill);
  feeding.onFailed.Add(flowRef, [flowRef, stage, total]() mutable {
    // A spill empties the whole row, so the count goes back to zero and not down by one.
    ShowProgress(stage, 0, total, "buckets filled");
    flowRef->PlaySound("Click");
  });
  retry.onClick.Add(flowRef, [stage, total]() mutable { ShowProgress(stage, 0, total, "buckets filled"); });
  feeding.onWin.Add(&flow, &CareFlow::Win);
  // The finish panel alone then: the scoop's controls and the dial go, so none peeks out under it.
  for (SceneObject* control : {&gauge, &scoopControl, &pour.sceneObject()})
    feeding.onWin.Add(Ref<SceneObject>(control), [c = Ref<SceneObject>(control)] { c->SetActive(false); });

  // The scripted player is optional and may be null. Its Play returns at once unless both feeding
  // and station are set.
  if (auto* player = AddCarePlayer<FeedPlayer>(stage, "FeedPlayer")) {
    player->feeding = feeding;
    player->station = station;
    player->pourButton = pour;
  }
}

}  // namespace scenes
