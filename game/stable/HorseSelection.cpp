/*
 * Browsing runs on currentHorseIndex: opening the screen, paging and direct choice set it and end
 * in PreviewHorse(), which clamps it, has the player horse preview that entry and fills the labels
 * and buttons from its record. Buy() and Select() take no index; they act on the record the player
 * horse holds at that moment. Without a player horse the methods change nothing but the index.
 */
#include "game/stable/HorseSelection.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"

namespace Game {
namespace {

void Write(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.get()) t->SetText(std::to_string(value));
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->interactable = on;
}

}  // namespace

PlayerHorse* HorseSelection::playerHorse() const { return GameManager::Player(); }

void HorseSelection::OnEnabled() {
  PlayerHorse* horse = playerHorse();
  if (!horse) return;
  // The load comes before the index is read, so browsing starts from whatever index the horse
  // holds after loading.
  horse->LoadHorsesData();
  currentHorseIndex = horse->horseDataIndex;
  PreviewHorse();
}

void HorseSelection::OnDisabled() {
  PlayerHorse* horse = playerHorse();
  if (!horse) return;
  horse->LoadHorsesData();
  horse->UpdateHorse();
}

void HorseSelection::PreviewHorse(int index) {
  currentHorseIndex = index;
  PreviewHorse();
}

void HorseSelection::PreviewHorse() {
  PlayerHorse* horse = playerHorse();
  if (!horse || horse->customizationData.empty()) return;
  int count = int(horse->customizationData.size());
  // Paging may step one past either end: with 4 horses, next from 3 gives 4 and comes back to 3,
  // and previous from 0 gives -1 and comes back to 0. The empty check above keeps the upper bound
  // from being -1.
  currentHorseIndex = std::clamp(currentHorseIndex, 0, count - 1);
  horse->PreviewHorseDataIndex(currentHorseIndex);
  RacerDataSO* record = horse->racerData.get();
  if (!record) return;
  Write(priceText, record->price());
  Write(levelText, record->level());
  Write(healthText, record->health());
  Write(loveText, record->love());
  GameManager* gm = QuietInstance<GameManager>();
  if (!record->isUnlocked()) {
    if (engine::Button* b = buyButton.get()) {
      b->sceneObject().SetActive(true);
      // Having exactly the price is enough; with no game manager the button is shown but cannot be
      // pressed.
      b->interactable = gm && gm->currentCoins() >= record->price();
    }
    SetInteractable(selectButton, false);
  } else {
    if (engine::Button* b = buyButton.get()) b->sceneObject().SetActive(false);
    SetInteractable(selectButton, true);
  }
  SetInteractable(nextButton, currentHorseIndex + 1 < count);
  SetInteractable(previousButton, currentHorseIndex - 1 >= 0);
}

void HorseSelection::ShowNextHorse() {
  ++currentHorseIndex;
  PreviewHorse();
}

void HorseSelection::ShowPreviousHorse() {
  --currentHorseIndex;
  PreviewHorse();
}

void HorseSelection::Buy() {
  PlayerHorse* horse = playerHorse();
  GameManager* gm = QuietInstance<GameManager>();
  RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
  if (!record || !gm) return;
  if (gm->currentCoins() >= record->price()) {
    gm->SetCurrentCoins(std::max(0, gm->currentCoins() - record->price()));
    record->horseData.isUnlocked = true;
    record->SaveHorseData();
    if (engine::Button* b = buyButton.get()) b->sceneObject().SetActive(false);
  }
  // Also reached when the coins fell short; Select() then turns back at a record still locked.
  Select();
}

void HorseSelection::Select() {
  PlayerHorse* horse = playerHorse();
  RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
  if (!record || !record->isUnlocked()) return;
  horse->SetHorseDataIndex(horse->horseDataIndex);
  // A purchase and a choice of horse must survive the game being killed right after.
  BRIXTOOLS::DataManagement::BrixPlayerPrefs::Save();
}

}  // namespace Game
