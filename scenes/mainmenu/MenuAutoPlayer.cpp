#include "scenes/mainmenu/MenuAutoPlayer.h"

#include "engine/app/Application.h"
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
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"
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

void MenuAutoPlayer::OnFrame() {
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
        engine::Log::Info("Autoplay: the horse cannot pay for the next race; the run ends");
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
