/*
 * Takes one visit through its states: Begin moves Intro to Playing, and Win or Fail moves Playing
 * to Won or Failed. Each of these three returns at once in any other state, so a visit is charged
 * and rewarded at most once. Playing again is a fresh load of the scene, not a step back to Intro.
 * OnFrame runs the clocks and keys, while Win and Fail wait to be called from outside.
 */
#include "scenes/care/CareFlow.h"

#include <fmt/format.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtils.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/CareSettingsSO.h"
#include "game/tutorial/MinigameTutorialStarter.h"
#include "scenes/gameplay/RunReport.h"

namespace scenes::care {

// The plus flag prints a sign for losses as well as gains, and the line break goes before each
// line but the first. Health 10, love 0 and coins 5 give "+10 Health", a break, then "+5 Coins".
std::string GainsText(const Game::RewardData& g) {
  std::string out;
  auto line = [&](int amount, const char* what) {
    if (amount) out += fmt::format("{}{:+d} {}", out.empty() ? "" : "\n", amount, what);
  };
  line(g.health, "Health");
  line(g.love, "Love");
  line(g.energy, "Energy");
  line(g.xp, "XP");
  line(g.coins, "Coins");
  line(g.gems, "Gems");
  return out.empty() ? "Nothing this time" : out;
}

// A free visit passes even without a game manager; one with a price is refused when there is no
// manager to ask for the coins.
bool CareFlow::canPay() const {
  Game::GameManager* gm = Game::GameManager::Instance();
  int cost = settings ? settings->coinCost : 0;
  return cost == 0 || (gm && gm->currentCoins() >= cost);
}

const Game::RacerDataSO* CareFlow::HorseRecord() const {
  Game::GameManager* gm = Game::GameManager::Instance();
  return gm && gm->playerHorse ? gm->playerHorse->racerData.get() : nullptr;
}

// What the start panel warns of: the stats this visit gives that the horse has full already.
std::string CareFlow::FullStatsNote() const {
  const Game::RacerDataSO* horse = HorseRecord();
  if (!horse || !settings) return {};
  bool health = settings->reward.health > 0 && horse->health() >= 100;
  bool love = settings->reward.love > 0 && horse->love() >= 100;
  if (!health && !love) return {};
  return fmt::format("\nYour horse's {} already full.", health && love ? "health and love are" : health ? "health is" : "love is");
}

void CareFlow::RefreshCost() {
  if (!settings) return;
  bool pay = canPay();
  if (startButton) startButton->interactable = pay;
  if (!introCost) return;
  // Zero is tested first because canPay is true for it too, and the text would then read as a
  // price of 0 coins.
  if (settings->coinCost == 0)
    introCost->SetText("Free visit" + FullStatsNote());
  else if (pay)
    introCost->SetText(fmt::format("This visit costs {} coins", settings->coinCost) + FullStatsNote());
  else
    introCost->SetText(fmt::format("You need {} coins for this visit.\nWin a race to earn more!", settings->coinCost));
}

void CareFlow::OnStarted() {
  state_ = State::Intro;
  if (introPanel) introPanel->SetActive(true);
  if (hud) hud->SetActive(false);
  if (miniGame) miniGame->SetActive(false);
  if (finishPanel) finishPanel->SetActive(false);
  if (toastPanel) toastPanel->SetActive(false);
  RefreshCost();
}

void CareFlow::OnFrame() {
  using engine::Input;
  using engine::Key;
  float dt = engine::Time::unscaledDeltaTime();
  if (state_ == State::Playing) playSeconds_ += dt;
  // The countdown happens inside the condition, so the toast is hidden once, on the frame that
  // crosses zero: 0.01 left minus 0.02 is -0.01, and later frames stop at the first test.
  if (toastSeconds_ > 0.0f && (toastSeconds_ -= dt) <= 0.0f && toastPanel) toastPanel->SetActive(false);
  if (state_ == State::Intro) RefreshCost();

  if (Input::GetKeyDown(Key::Escape)) {
    BackToMenu();
    return;
  }
  if (Input::GetKeyDown(Key::Return)) {
    if (state_ == State::Intro) Begin();
    else if (state_ != State::Playing) Again();
  }
}

void CareFlow::Begin() {
  if (state_ != State::Intro) return;
  // Enter comes here without passing the start button, so switching the button off is not enough
  // and the price is checked again before paying.
  if (!canPay()) {
    ShowToast("Not enough coins for this visit");
    return;
  }
  if (settings && settings->coinCost > 0 && utils) utils->AddCoins(-settings->coinCost);
  state_ = State::Playing;
  playSeconds_ = 0.0f;
  if (introPanel) introPanel->SetActive(false);
  if (hud) hud->SetActive(true);
  if (miniGame) miniGame->SetActive(true);
  PlaySound("Whinny", 0.6f);
  onBegin.Invoke();
}

void CareFlow::Win() {
  if (state_ != State::Playing) return;
  state_ = State::Won;
  Game::RewardData gains = settings ? settings->reward : Game::RewardData::zeroReward();
  // Health and love stop at 100: the panel and the report say what the horse really gained.
  const Game::RacerDataSO* horse = HorseRecord();
  // Read before the stat calls below, as horse points at the live record and the old values are
  // gone afterwards.
  const int health = horse ? horse->health() : 0, love = horse ? horse->love() : 0;
  // Every gain through the stat operations: the horse record is stored at once, the wallet with
  // the game manager's own saving.
  if (utils) {
    if (gains.health) utils->AddHealth(gains.health);
    if (gains.love) utils->AddLove(gains.love);
    if (gains.energy) utils->AddEnergy(gains.energy);
    if (gains.xp) utils->AddXP(gains.xp);
    if (gains.coins) utils->AddCoins(gains.coins);
    if (gains.gems) utils->AddGems(gains.gems);
  }
  std::string full;
  if (horse) {
    // A stat that rose by less than the reward hit its limit. From 95 with a reward of 10, health
    // ends at 100: 5 is less than 10, so it is full and the panel shows +5. From 90 it gains all
    // 10 and gets no note. This has to be worked out before gains is overwritten below.
    bool healthFull = horse->health() - health < gains.health, loveFull = horse->love() - love < gains.love;
    if (healthFull || loveFull)
      full = healthFull && loveFull ? "Health and love are full!" : healthFull ? "Health is full!" : "Love is full!";
    gains.health = horse->health() - health;
    gains.love = horse->love() - love;
  }
  if (starter) starter->onwin();
  if (miniGame) miniGame->SetActive(false);
  if (tutorialCards) tutorialCards->SetActive(false);
  if (finishTitle) finishTitle->SetText("Well done!");
  if (finishGains) finishGains->SetText(GainsText(gains));
  if (finishPanel) finishPanel->SetActive(true);
  PlaySound("Fanfare");
  Record("won", gains);
  // Record sets this text afresh, so the note has to be added after it.
  if (finishTime && !full.empty()) finishTime->SetText(finishTime->text() + "   " + full);
}

void CareFlow::Fail(const std::string& why) {
  if (state_ != State::Playing) return;
  state_ = State::Failed;
  if (miniGame) miniGame->SetActive(false);
  if (tutorialCards) tutorialCards->SetActive(false);
  if (finishTitle) finishTitle->SetText(why);
  if (finishGains) finishGains->SetText("Nothing gained this time.\nTry again!");
  if (finishPanel) finishPanel->SetActive(true);
  PlaySound("Click");
  Record("failed", Game::RewardData::zeroReward());
}

// Win and Fail both end here after leaving Playing, so playSeconds_ has stopped and the panel, the
// report and the log agree on the time.
void CareFlow::Record(const char* outcome, const Game::RewardData& gains) {
  if (toastPanel) toastPanel->SetActive(false);  // the panel speaks for itself now
  if (finishTime) finishTime->SetText(fmt::format("Time: {:.1f} s", playSeconds_));
  RunRecorder::Ensure().care.push_back({SceneName(scene), outcome, gains, playSeconds_});
  engine::Log::Info("{}: {} in {:.1f} s", SceneName(scene), outcome, playSeconds_);
}

// The time scale is set back first so that a scale changed during the visit is not carried into
// the loaded scene; BackToMenu does the same.
void CareFlow::Again() {
  engine::World::Current().clock().SetTimeScale(1.0f);
  engine::World::Current().scenes().Load(int(scene));
}

void CareFlow::BackToMenu() {
  engine::World::Current().clock().SetTimeScale(1.0f);
  engine::World::Current().scenes().Load(int(SceneType::MainMenu));
}

void CareFlow::ShowToast(const std::string& text, float seconds) {
  if (!toast || !toastPanel) return;
  toast->SetText(text);
  toastPanel->SetActive(true);
  toastSeconds_ = seconds;
}

void CareFlow::PlaySound(const std::string& builtinClip, float volume) {
  if (sound) sound->PlayOneShot(engine::AudioClip::Builtin(builtinClip), volume);
}

}  // namespace scenes::care
