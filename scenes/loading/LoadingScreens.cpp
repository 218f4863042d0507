/*
 * Builds the loading screens and connects them to the loaders that raise them. AddSceneLoaders
 * creates one hidden screen per content entry through BuildScreen and registers it with the
 * StuntSceneManager, whose callbacks then drive everything: the start event resets each view and
 * deals a horse, the progress events move the bar and the percentage, and the finish event logs
 * the frame time. The views hold references to their widgets and skip any that are missing. A
 * second, simpler screen serves the BrixSceneManager.
 */
#include "scenes/loading/LoadingScreens.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/BrixSceneManager.h"
#include "game/core/LoadingScreensSO.h"
#include "game/core/StuntSceneManager.h"
#include "game/toolkit/utilities/RandonUIPanel.h"
#include "scenes/loading/LoadingArt.h"
#include "scenes/loading/ScreenFader.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

void LoadingScreenView::SetProgress(float p) {
  // The loader reports 0 to 100 while the image fills from 0 to 1, so 45 becomes 0.45.
  if (engine::Image* b = bar.get()) b->SetFillAmount(p / 100.0f);
}

void LoadingScreenView::SetPercentText(const std::string& digits) {
  if (engine::Text* t = percent.get()) t->SetText(digits + "%");
}

// Goes by each tip's own active flag and returns the first active one that has a text. It gives an
// empty string when there is no tip panel or no tip is active.
std::string LoadingScreenView::TipShown() const {
  const RandonUIPanel* random = tips.get();
  if (!random) return {};
  for (const auto& panel : random->RandomUIPanels)
    if (panel && panel->activeSelf())
      if (auto* label = panel->GetComponent<engine::Text>()) return label->text();
  return {};
}

void LoadingScreenView::SetPortrait(const HorsePortrait& horse) {
  if (engine::Image* p = portrait.get()) {
    p->sprite = horse.picture;
    // The portrait's parent is the white frame, which BuildScreen leaves hidden. Activating it
    // brings up the frame, picture and name band together, so an empty frame is not seen when
    // there are no portraits.
    p->sceneObject().parent()->SetActive(true);
  }
  if (engine::Text* t = portraitName.get()) t->SetText(horse.name);
}

void LoadingTips::OnLoadingStart() {
  startFrame_ = engine::Time::frameCount();
  startWall_ = std::chrono::steady_clock::now();
  const std::vector<HorsePortrait>& portraits = HorsePortraits();
  // The counter moves on at every load, even without pictures, and the remainder wraps it: with 3
  // horses, loads 0 to 4 show horses 0, 1, 2, 0, 1. The deal is read once before the loop, so all
  // screens show the same horse during a load.
  std::size_t deal = std::size_t(dealt++);
  for (auto& v : views)
    if (LoadingScreenView* view = v.get()) {
      if (!portraits.empty()) view->SetPortrait(portraits[deal % portraits.size()]);
      // The screens are reused, so without this reset one would come up still showing the end of
      // the previous load.
      view->SetProgress(0.0f);
      view->SetPercentText("0");
    }
}

void LoadingTips::OnLoadingFinished() {
  // Counting at least one frame keeps the average from dividing by zero when a load starts and
  // finishes within the same frame.
  std::int64_t frames = std::max<std::int64_t>(1, engine::Time::frameCount() - startFrame_);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - startWall_).count();
  engine::Log::Info("Loading screen: {} frames in {:.2f} s of wall time, {:.1f} ms a frame", frames, seconds,
                    seconds * 1000.0 / double(frames));
}

namespace {

// Fills in the view's references while making the widgets, so its setters work before the screen
// has been shown. The screen is returned inactive and is meant to be raised by the loader.
LoadingScreenView& BuildScreen(SceneObject& parent, const LoadingScreensSO::Screen& look, int index,
                               const std::vector<std::string>& tips) {
  SceneObject& screen = ui::Fill(parent, fmt::format("LoadingScreen{}", index));
  auto& view = screen.AddComponent<LoadingScreenView>();
  auto& back = screen.AddComponent<engine::Image>();
  back.color = look.sky;  // takes the pointer: nothing behind the loading screen can be pressed
  auto& art = ui::Fill(screen, "Art").AddComponent<engine::Image>();
  art.raycastTarget = false;
  art.sprite = LoadingArt(look, index);

  ui::Label(screen, "Title", look.title, {0.5f, 1}, {0.5f, 1}, {0, -40}, {1000, 90}, 72);
  ui::Label(screen, "Caption", look.caption, {0.5f, 1}, {0.5f, 1}, {0, -128}, {1000, 40}, 28,
            engine::TextAlign::MiddleCenter, Color{1, 1, 1, 0.9f});

  // The stable's horse of this load, in a white frame.
  SceneObject& frame = ui::Panel(screen, "PortraitFrame", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 18}, {528, 336},
                                 Color{0.98f, 0.97f, 0.93f, 1.0f});
  view.portrait = ui::Panel(frame, "Portrait", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {512, 320}, Color::White())
                      .GetComponent<engine::Image>();
  SceneObject& band = ui::Panel(frame, "NameBand", {0.5f, 0}, {0.5f, 0}, {0, 8}, {512, 40}, Color{0, 0, 0, 0.45f});
  view.portraitName = ui::Label(band, "Name", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 40}, 26);
  frame.SetActive(false);

  SceneObject& c = ui::Panel(screen, "Card", {0.5f, 0}, {0.5f, 0}, {0, 36}, {900, 150}, Color{0.03f, 0.05f, 0.08f, 0.72f});
  view.bar = ui::FillBar(c, "Progress", {0.5f, 1}, {0.5f, 1}, {-40, -24}, {760, 26}, Color{1, 1, 1, 0.18f}, look.accent);
  view.percent = ui::Label(c, "Percent", "0%", {1, 1}, {1, 1}, {-18, -16}, {90, 40}, 28, engine::TextAlign::MiddleRight);
  SceneObject& tipHolder = ui::Fill(c, "Tips");
  auto& random = tipHolder.AddComponent<RandonUIPanel>();
  // Every tip gets its own label in the same place on the card, and RandonUIPanel chooses among
  // them. With an empty tip list the holder simply stays empty.
  for (std::size_t i = 0; i < tips.size(); ++i)
    random.RandomUIPanels.emplace_back(&ui::Label(tipHolder, fmt::format("Tip{}", i), "Tip: " + tips[i], {0.5f, 0},
                                                  {0.5f, 0}, {0, 16}, {860, 84}, 24, engine::TextAlign::MiddleCenter,
                                                  Color{0.95f, 0.95f, 0.9f, 1.0f})
                                            .sceneObject());
  view.tips = random;
  screen.SetActive(false);
  return view;
}

}  // namespace

void AddSceneLoaders(engine::World& world) {
  // Looks for both a registered instance and a component in the world, so repeated calls from
  // scene builders do not create a second set.
  if (StuntSceneManager::HasInstance() || world.FindFirst<StuntSceneManager>(true)) return;
  const LoadingScreensSO* content =
      engine::AssetLibrary::TryCurrent() ? engine::AssetLibrary::Current().Find<LoadingScreensSO>("LoadingScreens")
                                         : nullptr;
  // Declared at function level because content may point to it until the end of the function.
  LoadingScreensSO fallback;
  if (!content) {
    engine::Log::Warning("No LoadingScreens data asset: the loading screens are plain");
    fallback.tips = {"Loading..."};
    fallback.screens = {{"Gallop", "", {0.3f, 0.5f, 0.8f, 1}, {0.3f, 0.5f, 0.25f, 1}, {1, 0.8f, 0.2f, 1}}};
    content = &fallback;
  }

  // The early return stays above this line so that every BeginBatch is matched by the EndBatch at
  // the bottom.
  world.BeginBatch();
  SceneObject& root = world.scenes().keepAliveScene().CreateObject("SceneLoaders");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortOrder = 20000;  // above every scene's screens, below the adverts
  auto& loader = root.AddComponent<StuntSceneManager>();
  // The component keeps its own default; on a desktop a shorter stretch is kinder (see notes).
  loader.consistentLoadingTime = content->consistentLoadingTime;
  auto& tips = root.AddComponent<LoadingTips>();
  // These can be bound before the views exist, because OnLoadingStart walks the list only when a
  // load begins.
  loader.onLoadingStart.Add(&tips, &LoadingTips::OnLoadingStart);
  loader.onLoadingFinished.Add(&tips, &LoadingTips::OnLoadingFinished);
  AddScreenFader(world, loader);
  for (std::size_t i = 0; i < content->screens.size(); ++i) {
    LoadingScreenView& view = BuildScreen(root, content->screens[i], int(i), content->tips);
    // The loader's screens and the tips' views are filled in the same pass and keep the order of
    // the content, so equal positions mean the same screen.
    loader.loadingScreens.emplace_back(&view.sceneObject());
    tips.views.emplace_back(&view);
    loader.onLoading.Add(&view, &LoadingScreenView::SetProgress);
    loader.onLoadingString.Add(engine::Ref<LoadingScreenView>(&view),
                               [v = engine::Ref<LoadingScreenView>(&view)](const std::string& digits) {
                                 // The handler holds a Ref and tests it on each call, so a view
                                 // that has gone is passed over.
                                 if (v) v->SetPercentText(digits);
                               });
  }

  // The toolkit's loader: a plain screen with its bar.
  SceneObject& toolkit = root.CreateChild("ToolkitLoader");
  auto& brix = toolkit.AddComponent<BRIXTOOLS::LevelManagement::BrixSceneManager>();
  brix.useConsistentLoadingSpeed = true;
  SceneObject& screen = ui::Fill(toolkit, "LoadingScreen");
  // The toolkit's screen borrows its colours from the first entry, so the content must hold at
  // least one screen.
  screen.AddComponent<engine::Image>().color = content->screens.front().sky;
  ui::Label(screen, "Title", "Loading...", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {800, 80}, 56);
  brix.progressBar = ui::FillBar(screen, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {700, 26},
                                 Color{1, 1, 1, 0.2f}, content->screens.front().accent);
  brix.loadingScreen = screen;
  screen.SetActive(false);
  world.EndBatch();
}

}  // namespace scenes
