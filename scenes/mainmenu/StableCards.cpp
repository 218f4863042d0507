/*
 * Polls the player's horse late in the frame and writes its record into the stable's labels, so
 * the text follows paging, buying and stat changes without events. Both components return early
 * while there is no record, leaving the last text in place.
 */
#include "scenes/mainmenu/StableCards.h"

#include <fmt/format.h>

#include "engine/ui/Graphic.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"

namespace scenes {
namespace {

// The callers run every frame, so a label is written just when its text differs.
void Set(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get(); t && t->text() != text) t->SetText(text);
}

}  // namespace

void HorseNameplate::OnLateFrame() {
  Game::PlayerHorse* horse = Game::GameManager::Player();
  Game::RacerDataSO* record = horse ? horse->racerData.get() : nullptr;
  if (!record) return;
  Set(name, record->horseData.name);
  int saved = BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt("selectedHorse");
  // The lock is tested first, so a horse still for sale never reads as the player's own, even if
  // its index is the saved one.
  if (!record->isUnlocked()) Set(status, fmt::format("For sale: {} coins", record->price()));
  else if (horse->horseDataIndex == saved) Set(status, "Your horse");
  else Set(status, "Yours - press Select to ride");
}

void RecordCard::OnLateFrame() {
  const Game::RacerDataSO* record = Game::GameManager::PlayerRecord();
  if (!record) return;
  const Game::HorseData& h = record->horseData;
  Set(name, h.name);
  Set(lines, fmt::format("Level {}\nXP {}\nHealth {} / 100\nLove {} / 100\nEnergy {}\nRider: {}", h.level, h.xp,
                         h.health, h.love, h.energy, record->riderData.name));
}

}  // namespace scenes
