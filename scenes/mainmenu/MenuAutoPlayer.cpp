#include "scenes/mainmenu/MenuAutoPlayer.h"

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "game/ads/AdManager.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/StuntLevelSelection.h"
#include "game/racing/ChampionshipStarter.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
#include "game/stable/CareSettingsSO.h"
#include "game/stable/HorseSelection.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/DialogueView.h"

namespace scenes {

bool MenuAutoPlayer::Tap(engine::Button* b) {
  if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return false;
  auto* rect = b->GetComponent<engine::ScreenRect>();
  if (!rect) return false;
  engine::Input::SimulateTap(rect->ScreenBounds().center());
  wait_ = pause;
  return true;
}

void MenuAutoPlayer::Finish() {
  step_ = Step::Done;
  if (engine::Application* app = engine::Application::Current()) app->RequestQuit();
}

namespace {

// The care games' content, in the hub's order of their buttons.
constexpr const char* kCareGames[] = {"Feed", "Treat", "PadockCleanUp", "MockOut", "Grooming"};

}  // namespace

int MenuAutoPlayer::ChooseCare() const {
  const RunRecorder* recorder = RunRecorder::Find();
  if (recorder && int(recorder->care.size()) >= maxCareVisits) return -1;
  const Game::RacerDataSO* horse = Game::GameManager::PlayerRecord();
  auto* gm = Game::QuietInstance<Game::GameManager>();
  if (!horse || !gm) return -1;
  // The stat the horse is shortest of for the level it wanted, or simply its lowest.
  int health = horse->health(), love = horse->love(), energy = horse->energy();
  const StuntLevelUI* ui = starter ? starter->levelUI.get() : nullptr;
  if (const BRIXTOOLS::LevelManagement::LevelData* level = ui ? ui->levelData.get() : nullptr) {
    health -= level->healthCost;
    love -= level->loveCost;
    energy -= level->energyCost;
  }
  auto gain = [&](const Game::RewardData& r) {
    if (energy <= health && energy <= love) return r.energy;
    return health <= love ? r.health : r.love;
  };
  // Of the games the wallet can pay, the one that gives most of it.
  int best = -1, bestGain = 0;
  for (std::size_t i = 0; i < std::size(kCareGames) && i < care.size(); ++i) {
    auto* settings = engine::AssetLibrary::Current().Find<Game::CareSettingsSO>(kCareGames[i]);
    if (!settings || !care[i] || gm->currentCoins() < settings->coinCost) continue;
    if (int g = gain(settings->reward); g > bestGain) {
      best = int(i);
      bestGain = g;
    }
  }
  return best;
}

void MenuAutoPlayer::Care() {
  // Back to the hub the way a person goes, one Esc at a time: the pop-up, the entry costs, the
  // level list, the modes.
  if (flow && flow->screen() != MenuFlow::Screen::Hub) {
    engine::Input::SimulateKey(engine::Key::Escape, true);
    escapeDown_ = true;
    wait_ = pause;
    return;
  }
  if (careChoice_ < 0 || std::size_t(careChoice_) >= care.size()) return Finish();
  engine::Log::Info("Autoplay: the horse cannot pay the next race; a visit to {} first", kCareGames[careChoice_]);
  if (Tap(care[std::size_t(careChoice_)].get())) step_ = Step::Done;  // the care game's player takes over
}

void MenuAutoPlayer::OnFrame() {
  if (escapeDown_) {  // each Esc is down for one frame
    engine::Input::SimulateKey(engine::Key::Escape, false);
    escapeDown_ = false;
  }
  if (step_ == Step::Done) return;
  wait_ -= engine::Time::unscaledDeltaTime();
  if (wait_ > 0.0f) return;
  auto* ads = Game::QuietInstance<Game::Ads::AdManager>();
  auto* loader = Game::QuietInstance<StuntSceneManager>();
  if ((ads && ads->isDisplayingFullScreenAd()) || (loader && loader->IsLoading())) return;
  RunRecorder& recorder = RunRecorder::Ensure();
  recorder.viaMenu = true;
  int run = int(recorder.races.size());

  if (ui::DialogueBox* d = greeting.get(); d && d->isOpen()) {
    Tap(d->next.get());
    return;
  }

  switch (step_) {
    case Step::Tutorial: {
      // Read each open step, then press its button.
      if (TutorialManager* t = tutorial.get())
        for (const PanelInfo& p : t->panelinfo)
          if (engine::SceneObject* panel = p.Panel.get(); panel && panel->activeInHierarchy()) {
            Tap(panel->GetComponentInChildren<engine::Button>());
            return;
          }
      if (run >= races) return Finish();
      step_ = run > 0 ? Step::Stable : Step::Race;
      return;
    }
    case Step::Stable:
      if (flow && flow->screen() != MenuFlow::Screen::Stable) {
        Tap(stable.get());
        return;
      }
      step_ = Step::Shop;
      return;
    case Step::Shop:
      Shop();
      return;
    case Step::Race: {
      if (!flow) return;
      if (notFitPopUp && notFitPopUp->activeInHierarchy()) {
        careChoice_ = ChooseCare();
        if (careChoice_ >= 0) {
          step_ = Step::Care;
          return;
        }
        engine::Log::Info("Autoplay: the horse cannot pay for the next race, nor a care visit that helps; the run ends");
        return Finish();
      }
      if (starterBody && starterBody->activeInHierarchy()) {
        Tap(confirm.get());
        return;
      }
      switch (flow->screen()) {
        case MenuFlow::Screen::Hub: Tap(race.get()); return;
        case MenuFlow::Screen::Modes: Tap(story.get()); return;
        case MenuFlow::Screen::Levels:
          // The furthest level open to it.
          for (auto it = levelCards.rbegin(); it != levelCards.rend(); ++it)
            if (Tap(it->get())) return;
          return Finish();
        case MenuFlow::Screen::Stable: Tap(stableBack.get()); return;
      }
      return;
    }
    case Step::Care: Care(); return;
    case Step::Done: return;
  }
}

// Page forward to the first horse it does not own; buy it when the coins are there and ride it.
void MenuAutoPlayer::Shop() {
  Game::HorseSelection* h = horses.get();
  Game::PlayerHorse* horse = h ? h->playerHorse() : nullptr;
  Game::RacerDataSO* shown = horse ? horse->racerData.get() : nullptr;
  if (!shown || shopped_) {
    Tap(stableBack.get());
    step_ = Step::Race;
    return;
  }
  if (shown->isUnlocked()) {
    if (!Tap(next.get())) shopped_ = true;  // the last horse: nothing left to buy
    return;
  }
  shopped_ = true;
  if (!Tap(buy.get())) engine::Log::Info("Autoplay: {} costs {} coins; not yet", shown->horseData.name, shown->price());
}

}  // namespace scenes
