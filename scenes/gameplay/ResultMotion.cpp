/*
 * Makes the reward on the result screen count up and the XP bar fill. AnimateResultScreen runs on
 * a built screen and attaches the counters, the bar and a RewardCountUp that refers to them. From
 * then on RewardCountUp::OnEnabled gives those animations their start and target from the results
 * and the player's record, and the animation components do the moving.
 */
#include "scenes/gameplay/ResultMotion.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/RacerDataSO.h"
#include "game/toolkit/BrixUIFillAnimation.h"
#include "game/toolkit/BrixUITextCountingAnimation.h"
#include "game/toolkit/UIMotionSO.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {

using BRIXTOOLS::UI::BrixUIFillAnimation;
using BRIXTOOLS::UI::BrixUITextCountingAnimation;

// Negative XP counts as 0, and a full hundred wraps round to an empty bar: 240 gives 0.4 and 200
// gives 0. The result therefore stays below 1.
float RewardCountUp::BarFill(int xp) { return float(std::max(xp, 0) % kXpPerBar) / float(kXpPerBar); }

namespace {

void CountFromZero(BrixUITextCountingAnimation* counter, int to) {
  if (!counter) return;
  counter->currentValue = 0.0f;
  counter->targetValue = float(to);
  counter->countTime = 0.0f;
  // The label shows 0 at once, since the counter has a start delay during which an old total could
  // stay in view.
  if (engine::Text* label = counter->text.get()) label->SetText("0");
}

BrixUITextCountingAnimation* Counter(engine::Text* label) {
  if (!label) return nullptr;
  auto& c = label->sceneObject().AddComponent<BrixUITextCountingAnimation>();
  c.countSpeed = ui::Motion().countSpeed;
  c.timeToStart = ui::Motion().countDelay;
  c.useWholeNumbers = true;
  c.text = *label;
  return &c;
}

}  // namespace

void RewardCountUp::OnEnabled() {
  const Game::LevelFinishUI* r = results.get();
  if (!r) return;
  CountFromZero(coins.get(), r->reward.coins);
  CountFromZero(gems.get(), r->reward.gems);
  CountFromZero(xp.get(), r->reward.xp);

  BrixUIFillAnimation* fill = xpFill.get();
  const Game::RacerDataSO* record = Game::GameManager::PlayerRecord();
  // The counters are already set here, so a missing bar or record costs only the bar and its line.
  if (!fill || !record) return;
  int after = record->xp();  // the reward is already paid
  // With 230 XP after a reward of 50, before is 180, start is 0.8 and gained is cut from 0.5 to
  // 0.2.
  int before = std::max(after - std::max(r->reward.xp, 0), 0);
  float start = BarFill(before);
  // A gain past the next hundred fills the bar to the end.
  float gained = std::min(float(after - before) / float(kXpPerBar), 1.0f - start);
  fill->origianlFill = start;
  // This is the distance to travel from start, not the level to end at.
  fill->targetfilloffSet = gained;
  fill->fillTime = 0.0f;
  if (engine::Image* bar = fill->fillImage.get()) bar->SetFillAmount(start);
  if (engine::Text* line = xpLine.get()) line->SetText(fmt::format("{}: XP {} \u2192 {}", record->horseData.name, before, after));
}

void AnimateResultScreen(engine::SceneObject& screen, Game::LevelFinishUI& results) {
  ui::SlideIn(screen, {0, 1});
  auto& countUp = screen.AddComponent<RewardCountUp>();
  countUp.results = results;
  countUp.coins = Counter(results.coinsReward.get());
  countUp.gems = Counter(results.gemsReward.get());
  countUp.xp = Counter(results.xpReward.get());

  // The horse's XP under the objectives, above the buttons.
  engine::SceneObject& row = screen.CreateChild("XpRow");
  ui::Place(row, {1, 1}, {1, 1}, {-30, -508}, {740, 28});
  countUp.xpLine = ui::Label(row, "Caption", "", {0, 0.5f}, {0, 0.5f}, {12, 0}, {300, 28}, 18, engine::TextAlign::MiddleLeft);
  engine::Image& bar = ui::FillBar(row, "Bar", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {410, 14}, {1, 1, 1, 0.15f}, ui::colors::kGold);
  auto& fill = bar.sceneObject().AddComponent<BrixUIFillAnimation>();
  fill.fillSpeed = ui::Motion().xpFillSpeed;
  fill.timeToStart = ui::Motion().xpFillDelay;
  countUp.xpFill = fill;
}

}  // namespace scenes
