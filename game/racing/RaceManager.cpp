#include "game/racing/RaceManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/packages/tween/Tween.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameManager.h"
#include "game/core/QuietInstance.h"
#include "game/racing/AITarget.h"
#include "game/racing/Barrier.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceUI.h"
#include "game/racing/RacerDataSO.h"
#include "game/racing/Rider.h"

namespace Game {

PlayerHorse* RaceManager::playerHorse() const {
  GameManager* gm = QuietInstance<GameManager>();
  return gm ? gm->playerHorse.get() : nullptr;
}

void RaceManager::OnStarted() { StartRoutine(StartSequence()); }

engine::Routine RaceManager::StartSequence() {
  DrawBarriers();
  if (PlayerHorse* player = playerHorse()) player->CalculateDistance();
  co_await engine::WaitSeconds{0.2f};
  if (PlayerHorse* player = playerHorse(); player && player->isRaceHorse) EnableHorses(false);
}

void RaceManager::DrawBarriers() {
  SetActiveHorses(false, false);
  PlayerHorse* player = playerHorse();
  if (barriers.size() < horses.size())
    engine::Log::Error("RaceManager: {} horses but {} starting stalls; horses without a stall stay where they are",
                       horses.size(), barriers.size());
  if (!barriers.empty()) {
    int a = engine::Random::Range(0, int(barriers.size()));
    if (GameplayCore* core = QuietInstance<GameplayCore>(); core && core->raceUI && core->raceUI->drawerPosition)
      core->raceUI->drawerPosition->SetText(std::to_string(a + 1));
    if (Barrier* stall = barriers[std::size_t(a)].get()) stall->Occupy(player);
  }
  for (auto& ref : horses) {
    Horse* horse = ref.get();
    if (!horse || horse == player) continue;
    if (Barrier* stall = GetNonOccupiedBarrier()) stall->Occupy(horse);
  }
  DressRivalsApartFrom(player);
  SetActiveHorses(true, false);  // horses and riders wear their records again as they wake
}

void RaceManager::DressRivalsApartFrom(const PlayerHorse* player) {
  // A computer rider in the player's own silks is hard to tell from the player: it changes into
  // a variant nobody wears, when there is one.
  const RacerDataSO* own = player ? player->racerData.get() : nullptr;
  if (!own || !own->riderData.skin) return;
  auto same = [own](const RacerDataSO* v) { return v && v->riderData.skin == own->riderData.skin; };
  for (auto& ref : horses) {
    Horse* horse = ref.get();
    if (!horse || horse == player || !same(horse->racerData.get())) continue;
    for (auto& v : aiVariants) {
      bool used = std::any_of(variantsUsed.begin(), variantsUsed.end(), [&v](auto& u) { return u.get() == v.get(); });
      if (!v || used || same(v.get())) continue;
      variantsUsed.emplace_back(v);
      horse->racerData = v;
      break;
    }
  }
}

Barrier* RaceManager::GetNonOccupiedBarrier() {
  bool anyFree = std::any_of(barriers.begin(), barriers.end(), [](auto& b) { return b && !b->isOccupied(); });
  if (!anyFree) return nullptr;  // reported once by DrawBarriers
  for (;;) {
    Barrier* b = barriers[std::size_t(engine::Random::Range(0, int(barriers.size())))].get();
    if (b && !b->isOccupied()) return b;
  }
}

RacerDataSO* RaceManager::GetNonOccupiedAiVariantData() {
  auto used = [this](RacerDataSO* v) {
    return std::any_of(variantsUsed.begin(), variantsUsed.end(), [v](auto& u) { return u.get() == v; });
  };
  std::vector<RacerDataSO*> free;
  for (auto& v : aiVariants)
    if (v && !used(v.get())) free.push_back(v.get());
  if (free.empty()) {
    if (aiVariants.empty()) {
      engine::Log::Error("RaceManager: no computer racer variants; computer horses keep their own records");
      return nullptr;
    }
    // More computer horses than variants: better a repeated look than an endless draw.
    engine::Log::Error("RaceManager: more computer horses than the {} racer variants; looks repeat",
                       aiVariants.size());
    RacerDataSO* repeat = aiVariants[std::size_t(engine::Random::Range(0, int(aiVariants.size())))].get();
    variantsUsed.emplace_back(repeat);
    return repeat;
  }
  for (;;) {
    RacerDataSO* v = aiVariants[std::size_t(engine::Random::Range(0, int(aiVariants.size())))].get();
    if (v && !used(v)) {
      variantsUsed.emplace_back(v);
      return v;
    }
  }
}

void RaceManager::SetActiveHorses(bool active, bool destroy) {
  for (auto& ref : horses) {
    Horse* horse = ref.get();
    if (!horse) continue;
    engine::SceneObject* riderObject = horse->rider ? &horse->rider->sceneObject() : nullptr;
    if (destroy && !active) {
      if (riderObject) engine::Destroy(*riderObject);
      engine::Destroy(horse->sceneObject());
    } else {
      horse->sceneObject().SetActive(active);
      if (riderObject) riderObject->SetActive(active);
    }
  }
}

void RaceManager::EnableHorses(bool active) {
  for (auto& ref : horses) {
    Horse* horse = ref.get();
    if (!horse) continue;
    horse->EnableHorse(active);
    if (horse->rider) horse->rider->SetEnabled(active);
    if (auto* ai = dynamic_cast<HorseAI*>(horse)) {
      if (engine::AINavigationControl* control = ai->animalAI()) {
        control->SetTarget(lapController ? lapController->aITarget() : nullptr);
        if (active) control->MoveToTarget();
      }
    } else if (auto* control = horse->sceneObject().GetComponentInChildren<engine::AINavigationControl>(true)) {
      // The player steers; the control only takes over after the finish.
      control->SetTarget(lapController ? lapController->playerTarget() : nullptr);
      control->SetEnabled(false);
    }
  }
}

void RaceManager::StartRace(int good) {
  if (GameManager* gm = GameManager::Instance()) gm->isPlaying = true;
  onRaceStart.Invoke();
  EnableHorses(true);
  if (good == 2) {
    headStartTime = perfectHeadStartTime * 0.5f;
    headStart_ = true;
    sprintTime_ = sprintFillTime * 0.3f;
  } else if (good == 1) {
    headStartTime = perfectHeadStartTime;
    headStart_ = true;
    sprintTime_ = sprintFillTime * 0.6f;
  }
  if (headStart_) onHeadStart.Invoke();
  if (lapController && lapController->targetManager) lapController->targetManager->StartMove();
}

void RaceManager::OnFrame() {
  if (!GameManager::IsPlaying()) return;
  PlayerHorse* player = playerHorse();
  if (player) UpdateSprintGauge(*player);

  WalkTheField();

  if (player && targetDistance > 0.0f) onDistanceCoveredAvg.Invoke(player->distanceCovered() / targetDistance);
  if (GameplayCore* core = QuietInstance<GameplayCore>(); core && core->raceUI) core->raceUI->UpdateUI();
}

// Every horse in list order takes its distance and then its rank against the list as it is at
// that moment. Walk the list as it stood: a finish inside the walk replaces `horses` with the
// finishing order and ends the walk, so every place stays its leaderboard row. The ranks come
// from a counting tree over the distances (one sort a frame); whenever the list being ranked
// against stops holding exactly the walk's horses, each later horse counts the list itself.
void RaceManager::WalkTheField() {
  walk_.clear();
  walkRefs_.clear();
  ++walkNumber_;
  bool tree = true;
  for (auto& ref : horses)
    if (Horse* h = ref.get()) {
      if (h->rankWalkMark_ == walkNumber_) tree = false;  // listed twice: the tree would count it twice
      h->rankWalkMark_ = walkNumber_;
      walk_.push_back(h);
      walkRefs_.emplace_back(h);
    }
  if (tree) {
    held_.clear();
    expected_.clear();
    measured_.clear();
    for (Horse* h : walk_) {
      held_.push_back(h->distanceRemaining);
      measured_.push_back(h->DistanceToFinishNow());
      expected_.push_back(measured_.back().value_or(h->distanceRemaining));
    }
    rankWalk_.Begin(held_, expected_);
  }
  // Until some hook runs (only a finish runs any), the walk changes nothing a distance is
  // measured from: each horse takes the distance measured for it above.
  bool measuredHold = tree;
  const engine::Ref<Horse>* listed = horses.data();
  std::size_t listedCount = horses.size();
  for (std::size_t i = 0; i < walkRefs_.size(); ++i) {
    Horse* horse = walkRefs_[i].get();  // a hook inside the walk may have destroyed it
    if (!horse) {
      tree = false;
      measuredHold = false;
      continue;
    }
    if (!horse->TakeDistance(measuredHold ? measured_[i] : horse->DistanceToFinishNow())) measuredHold = false;
    // The player's finish ends the walk: the places are the finishing order's from then on.
    if (!GameManager::IsPlaying()) break;
    if (tree && (horses.data() != listed || horses.size() != listedCount)) {
      tree = SameHorses(walk_, horses);
      listed = horses.data();
      listedCount = horses.size();
    }
    if (tree) {
      int rank = rankWalk_.Take(i, horse->distanceRemaining);
      if (!horse->keepsRank()) horse->position = rank;
    } else {
      horse->CalculatePositionBasedOnDistance(horses);
    }
  }
}

// Rare: only when the list was replaced inside the walk (a finish).
bool RaceManager::SameHorses(std::vector<Horse*> a, const std::vector<engine::Ref<Horse>>& b) {
  std::vector<Horse*> other;
  other.reserve(b.size());
  for (auto& ref : b)
    if (Horse* h = ref.get()) other.push_back(h);
  std::sort(a.begin(), a.end());
  std::sort(other.begin(), other.end());
  return a == other && std::adjacent_find(a.begin(), a.end()) == a.end();
}

void RaceManager::UpdateSprintGauge(PlayerHorse& player) {
  engine::AnimalController* animal = player.animal.get();
  float dt = engine::Time::deltaTime();
  float fill = sprintFillTime > 0.0f ? sprintFillTime : 1.0f;
  if (headStart_) {
    if (animal) animal->SetSprint(true);
    if (headStartTimeSpent >= headStartTime) {
      headStart_ = false;
      onHeadStartEnd.Invoke();
      if (animal) animal->SetSprint(false);
    }
    headStartTimeSpent += dt;
    // The head-start sprint is free: the gauge stays as it is.
    sprintAmount_ = engine::Clamp01(sprintTime_ / fill);
    return;
  }
  if (animal && animal->isSprinting()) {
    sprintTime_ -= sprintConsumeTime * dt;
    if (sprintAmount_ <= 0.01f) animal->SetSprint(false);  // last frame's gauge
  } else if (sprintTime_ < sprintFillTime) {
    sprintTime_ += dt;
  }
  sprintTime_ = engine::Clamp(sprintTime_, 0.0f, std::max(sprintFillTime, 0.0f));
  sprintAmount_ = engine::Clamp01(sprintTime_ / fill);
  if (animal) animal->SetSprintAllowed(sprintAmount_ > 0.01f);
}

void RaceManager::FinishRace() {
  if (GameManager* gm = GameManager::Instance()) gm->isPlaying = false;
  if (GameplayCore* core = QuietInstance<GameplayCore>(); core && core->gameplayUI) core->gameplayUI->SetActive(false);
  if (PlayerHorse* player = playerHorse())
    if (auto* control = player->sceneObject().GetComponentInChildren<engine::AINavigationControl>(true)) {
      // The horse runs on by itself toward the target it was given at the start.
      control->SetEnabled(true);
      control->MoveToTarget();
    }
  if (RaceManager* self = engine::FindFirst<RaceManager>()) engine::Tween::KillAll(self->sceneObject());
  horses = FinishingOrder();
  // Every place is its row on the leaderboard, so the badge, the reward and the rows agree.
  for (std::size_t i = 0; i < horses.size(); ++i)
    if (horses[i]) horses[i]->position = int(i) + 1;
  CalculateTimeTakenAfterRace();
  onRaceFinished.Invoke();
}

std::vector<engine::Ref<Horse>> RaceManager::FinishingOrder() const {
  // The horses over the line by their times, then the player, then the others by rank: a horse
  // that has finished is never listed behind one still running, whatever the ranks said.
  PlayerHorse* player = playerHorse();
  std::vector<engine::Ref<Horse>> done, running;
  engine::Ref<Horse> you;
  for (const auto& h : horses) {
    if (!h) continue;
    if (h.get() == player) you = h;
    else (h->hasFinishedRace ? done : running).push_back(h);
  }
  std::stable_sort(done.begin(), done.end(), [](const engine::Ref<Horse>& a, const engine::Ref<Horse>& b) {
    return a->timeTakenToFinishRace < b->timeTakenToFinishRace;
  });
  std::stable_sort(running.begin(), running.end(),
                   [](const engine::Ref<Horse>& a, const engine::Ref<Horse>& b) { return a->position < b->position; });
  if (you) done.push_back(you);
  done.insert(done.end(), running.begin(), running.end());
  return done;
}

void RaceManager::CalculateTimeTakenAfterRace() {
  PlayerHorse* player = playerHorse();
  if (!player) return;
  // The player's own entry, found rather than taken from its rank: with a tie for its place the
  // rank points at the horse before it, whose made-up successor would overwrite the player's time.
  auto it = std::find_if(horses.begin(), horses.end(), [player](auto& h) { return h.get() == player; });
  if (it == horses.end()) {
    engine::Log::Error("RaceManager: the player's horse is not in the horse list; no times made up");
    return;
  }
  for (std::size_t i = std::size_t(it - horses.begin()) + 1; i < horses.size(); ++i) {
    Horse* before = horses[i - 1].get();
    Horse* behind = horses[i].get();
    if (before && behind) behind->timeTakenToFinishRace = before->timeTakenToFinishRace + engine::Random::Range(2.0f, 6.0f);
  }
}

RewardData RaceManager::GetRewardData() const {
  PlayerHorse* player = playerHorse();
  if (!player || !player->hasFinishedRace) return RewardData::zeroReward();
  int place = player->position;
  if (place < 1 || std::size_t(place) > rewards.size()) {
    engine::Log::Error("RaceManager: no reward for place {} (the table holds {}); paying the zero reward", place,
                       rewards.size());
    return RewardData::zeroReward();
  }
  return rewards[std::size_t(place - 1)];
}

}  // namespace Game
