/*
 * Builds a row of stat counters at the top of the canvas and returns the manager that holds them.
 * One table row per counter drives the loop in BuildStatsBar, which makes a cell with swatch,
 * caption and value text and stores its StatItemUI in the manager. Where a counter has an effect
 * slot, GainEffect also makes a hidden token on the canvas, and its follow component goes into the
 * manager too. The table and the two pointer lists share one index, so their order must agree.
 */
#include "scenes/mainmenu/StatsBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/stable/StatItemUI.h"
#include "game/stable/StatsUIManager.h"
#include "game/toolkit/UIFollowAnimation.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;

namespace {

struct Counter {
  const char* name;
  const char* caption;
  Game::StatType type;
  Color colour;
  bool bounded;  // health and love never pass 100
};

// Row order is both the order on screen and the index into items and effects below: moving a row
// here means moving its entry in both lists.
const Counter kCounters[] = {
    {"Coins", "COINS", Game::StatType::Coins, {1.0f, 0.8f, 0.2f, 1.0f}, false},
    {"Gems", "GEMS", Game::StatType::Gems, {0.4f, 0.9f, 1.0f, 1.0f}, false},
    {"Health", "HEALTH", Game::StatType::Health, {0.95f, 0.35f, 0.35f, 1.0f}, true},
    {"Love", "LOVE", Game::StatType::Love, {1.0f, 0.5f, 0.75f, 1.0f}, true},
    {"Energy", "ENERGY", Game::StatType::Energy, {0.55f, 0.95f, 0.35f, 1.0f}, false},
    {"Level", "LEVEL", Game::StatType::Level, {0.85f, 0.75f, 1.0f, 1.0f}, false},
    {"XP", "XP", Game::StatType::XP, {0.95f, 0.95f, 0.95f, 1.0f}, false},
};

constexpr float kWidth = 170.0f, kGap = 8.0f, kHeight = 58.0f;

// A token that starts at the middle of the screen and flies to its counter, then hides itself
// and waits there for the next gain.
Game::UIFollowAnimation& GainEffect(SceneObject& canvas, SceneObject& counter, Color colour) {
  SceneObject& token = ui::Panel(canvas, std::string(counter.name()) + "Gain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40},
                                 {34, 34}, colour);
  ui::Label(token, "Plus", "+", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34}, 26, engine::TextAlign::MiddleCenter,
            Color::Black());
  auto& follow = token.AddComponent<Game::UIFollowAnimation>();
  follow.follower = token.GetComponent<engine::ScreenRect>();
  follow.target = counter;
  follow.maxSpeed = 1400.0f;
  Ref<Game::UIFollowAnimation> ref(&follow);
  // The callback holds a Ref to the component it is registered on. It puts the token back at its
  // start before hiding it, so the next gain flies the whole way again.
  follow.onTargetReached.Add(ref, [ref] {
    ref->ResetPosition();
    ref->sceneObject().SetActive(false);
  });
  token.SetActive(false);
  return follow;
}

}  // namespace

Game::StatsUIManager& BuildStatsBar(SceneObject& canvas) {
  SceneObject& bar = canvas.CreateChild("StatsBar");
  ui::Place(bar, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -10}, {7 * kWidth + 6 * kGap, kHeight});
  auto& stats = bar.AddComponent<Game::StatsUIManager>();
  Ref<Game::StatItemUI>* items[] = {&stats.coins, &stats.gems, &stats.health, &stats.love,
                                   &stats.energy, &stats.level, &stats.xp};
  // Level has no gain effect: its null entry keeps the later indices in step and makes the loop
  // skip GainEffect.
  Ref<Game::UIFollowAnimation>* effects[] = {&stats.coinAnim, &stats.gemAnim, &stats.healthAnim, &stats.loveAnim,
                                            &stats.energyAnim, nullptr, &stats.xpAnim};
  for (int i = 0; i < 7; ++i) {
    const Counter& c = kCounters[i];
    // Cells start 178 apart, so the seventh begins at 1068 and ends at 1238, the width given to
    // the bar above.
    SceneObject& cell = ui::Panel(bar, c.name, {0, 0.5f}, {0, 0.5f}, {float(i) * (kWidth + kGap), 0},
                                  {kWidth, kHeight});
    ui::Panel(cell, "Swatch", {0, 0.5f}, {0, 0.5f}, {10, 0}, {14, 38}, c.colour);
    ui::Label(cell, "Caption", c.caption, {0, 1}, {0, 1}, {32, -4}, {130, 20}, 15, engine::TextAlign::MiddleLeft,
              c.colour);
    auto& item = cell.AddComponent<Game::StatItemUI>();
    item.type = c.type;
    item.useMaxValue = c.bounded;
    item.maxValue = 100;
    item.statText = ui::Label(cell, "Value", "0", {0, 0}, {0, 0}, {32, 4}, {130, 32}, 26, engine::TextAlign::MiddleLeft);
    *items[i] = item;
    if (effects[i]) *effects[i] = GainEffect(canvas, cell, c.colour);
  }
  return stats;
}

}  // namespace scenes
