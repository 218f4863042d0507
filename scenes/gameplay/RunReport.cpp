/*
 * Gathers what a run did and writes it out as one JSON text. RunRecorder holds the lists and lives
 * across scene loads; Ensure makes it on first need, while Find only looks. ReportJson joins those
 * lists with live figures from the engine and the adverts, then with values read back from the
 * player prefs. It changes state on the way, as it disables the game manager to get the wallet
 * stored before reading it. WriteReport puts the text in a file.
 */
#include "scenes/gameplay/RunReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/packages/ads/AdNetworks.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/Scene.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/racing/RaceSettingsSO.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RacerDataSO.h"

namespace scenes {
namespace {

std::string Quote(const std::string& s) { return engine::JsonQuote(s); }

// Used for both race rewards and care gains, so the two have the same shape in the report. Doubled
// braces are how fmt writes a literal brace.
std::string RewardJson(const Game::RewardData& r) {
  return fmt::format(
      "{{\"name\": {}, \"coins\": {}, \"gems\": {}, \"xp\": {}, \"health\": {}, \"energy\": {}, \"love\": {}}}",
      Quote(r.name), r.coins, r.gems, r.xp, r.health, r.energy, r.love);
}

// Every level of the championship as the store holds it (not as memory does).
std::string LevelsJson() {
  using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
  auto* list = engine::AssetLibrary::Current().Find<BRIXTOOLS::LevelManagement::LevelsData>("StuntLevels");
  std::string out = "  \"levels\": [";
  // Without the level list the field is still written, as an empty array, so the JSON stays valid.
  if (!list) return out + "]";
  for (int i = 0; i < list->count(); ++i) {
    // The entry may be null. Its name is then empty, and it counts as locked unless the store has
    // an unlocked key for it.
    const auto* level = list->levels[std::size_t(i)].get();
    // A level never saved keeps its content's values, as the game would read it.
    bool unlocked = BrixPlayerPrefs::HasBool(list->UnlockedKey(i)) ? BrixPlayerPrefs::LoadBool(list->UnlockedKey(i))
                                                                    : level && level->isUnlocked;
    // Unlike the unlocked flag, these two have no fallback to the level's content: they are
    // whatever the prefs return for the key.
    bool completed = BrixPlayerPrefs::LoadBool(list->CompletedKey(i));
    int highScore = BrixPlayerPrefs::LoadInt(list->HighScoreKey(i));
    out += fmt::format("{}\n    {{\"index\": {}, \"name\": {}, \"unlocked\": {}, \"completed\": {}, \"highScore\": {}}}",
                       i ? "," : "", i, Quote(level ? level->levelName : ""), unlocked ? "true" : "false",
                       completed ? "true" : "false", highScore);
  }
  return out + (list->count() ? "\n  ]" : "]");
}

// What the adverts did this run; zeros when the run had no ad networks.
std::string AdsJson() {
  // Default figures to bind to when there are no networks, so one format call serves both cases.
  engine::ads::AdFigures none;
  const engine::ads::AdNetworks* networks = engine::ads::AdNetworks::Find();
  const engine::ads::AdFigures& f = networks ? networks->figures : none;
  std::string banners;
  for (const auto& [slot, shows] : f.bannerShows)
    banners += fmt::format("{}{}: {}", banners.empty() ? "" : ", ", Quote(slot), shows);
  // In the bannerShows part the first pair of braces opens the inner object, the single pair takes
  // the joined slots, and the last two pairs close the inner and the outer object.
  return fmt::format(
      "{{\"interstitialsShown\": {}, \"rewardedShown\": {}, \"rewardedFinished\": {}, \"rewardsDelivered\": {}, "
      "\"bannerShows\": {{{}}}}}",
      f.interstitialsShown, f.rewardedShown, f.rewardedFinished, f.rewardsDelivered, banners);
}

// The stable's horse the store names as the current one.
const Game::RacerDataSO* StoredSelectedHorse() {
  const auto* settings = engine::AssetLibrary::Current().Find<Game::RaceSettingsSO>("RaceSettings");
  // The empty check must come before the clamp, whose upper bound would otherwise be -1, below its
  // lower one.
  if (!settings || settings->stable.empty()) return nullptr;
  int index = BRIXTOOLS::DataManagement::BrixPlayerPrefs::LoadInt("selectedHorse");
  // A stored index outside the stable is pulled to the nearest end: with three horses, 7 becomes 2
  // and -5 becomes 0.
  index = std::clamp(index, 0, int(settings->stable.size()) - 1);
  return settings->stable[std::size_t(index)].get();
}

}  // namespace

RunRecorder* RunRecorder::Find() {
  // TryCurrent lets this be asked when there is no world; the answer is then null and nothing is
  // created.
  engine::World* world = engine::World::TryCurrent();
  return world ? world->FindFirst<RunRecorder>(true) : nullptr;
}

RunRecorder& RunRecorder::Ensure() {
  // Reusing the recorder keeps one set of lists for the run. A second one would split the records,
  // as ReportJson reads only the one Find returns.
  if (RunRecorder* r = Find()) return *r;
  engine::World& world = engine::World::Current();
  engine::SceneObject& o = world.CreateObject("RunRecorder");
  world.KeepAcrossScenes(o);
  return o.AddComponent<RunRecorder>();
}

// The text is put together by hand, so each piece must leave the right comma and newline for the
// next. Lists write their separator before each entry but the first, and an empty list closes on
// its own line.
std::string ReportJson(engine::Application& app) {
  std::string out = "{\n";
  out += fmt::format("  \"seed\": {},\n", engine::Random::seed());
  out += fmt::format("  \"frames\": {},\n", app.framesRun());
  out += "  \"races\": [";
  RunRecorder* recorder = RunRecorder::Find();
  // Without a recorder the loop runs over this empty list, so the report keeps the same top-level
  // fields. The care visits and purchases below do likewise.
  const std::vector<RaceRecord> none;
  const auto& races = recorder ? recorder->races : none;
  for (std::size_t i = 0; i < races.size(); ++i) {
    const RaceRecord& race = races[i];
    out += i ? ",\n    {\n" : "\n    {\n";
    out += fmt::format("      \"playerPosition\": {},\n", race.playerPosition);
    out += "      \"leaderboard\": [";
    for (std::size_t k = 0; k < race.leaderboard.size(); ++k)
      out += fmt::format("{}\n        {{\"riderName\": {}, \"time\": {}}}", k ? "," : "",
                         Quote(race.leaderboard[k].riderName), Quote(race.leaderboard[k].time));
    out += race.leaderboard.empty() ? "],\n" : "\n      ],\n";
    // Level 0 is a real level, so only a negative index means a race outside the championship.
    // Such a race has no level, result, stars or objectives fields at all.
    if (race.level >= 0) {
      out += fmt::format("      \"level\": {},\n      \"result\": {},\n      \"stars\": {},\n", race.level,
                         Quote(race.result), race.stars);
      out += "      \"objectives\": [";
      for (std::size_t k = 0; k < race.objectives.size(); ++k) {
        const ObjectiveLine& o = race.objectives[k];
        out += fmt::format("{}\n        {{\"name\": {}, \"event\": {}, \"progress\": {}, \"required\": {}, \"completed\": {}}}",
                           k ? "," : "", Quote(o.name), Quote(o.event), o.progress, o.required,
                           o.completed ? "true" : "false");
      }
      out += race.objectives.empty() ? "],\n" : "\n      ],\n";
    }
    out += fmt::format("      \"reward\": {},\n", RewardJson(race.reward));
    out += fmt::format("      \"raceSeconds\": {:.3f},\n", race.raceSeconds);
    out += fmt::format("      \"raceDistance\": {:.1f},\n", race.raceDistance);
    out += fmt::format("      \"strategy\": {},\n", Quote(race.strategy));
    out += fmt::format("      \"placeChanges\": {},\n", race.placeChanges);
    out += fmt::format("      \"cameraInsideFrames\": {},\n", race.cameraInsideFrames);
    out += fmt::format("      \"closestHorses\": {:.3f},\n", race.closestHorses);
    out += "      \"horses\": [";
    for (std::size_t k = 0; k < race.horses.size(); ++k) {
      const HorseLine& h = race.horses[k];
      // player and finished are bools, which fmt prints as true and false, just as JSON wants
      // them.
      out += fmt::format(
          "{}\n        {{\"riderName\": {}, \"player\": {}, \"finished\": {}, \"behind\": {:.2f}, "
          "\"longestBackward\": {:.2f}, \"checkpointsReached\": {}, \"checkpointsPassed\": {}}}",
          k ? "," : "", Quote(h.riderName), h.player, h.finished, h.behind, h.longestBackward,
          h.checkpointsReached, h.checkpointsPassed);
    }
    // horses is the last field of a race, so no comma follows its bracket. A field added after it
    // must bring one.
    out += race.horses.empty() ? "]\n    }" : "\n      ]\n    }";
  }
  out += races.empty() ? "],\n" : "\n  ],\n";
  out += "  \"care\": [";
  const std::vector<CareRecord> noVisits;
  const auto& visits = recorder ? recorder->care : noVisits;
  for (std::size_t i = 0; i < visits.size(); ++i) {
    const CareRecord& v = visits[i];
    out += fmt::format("{}\n    {{\"scene\": {}, \"outcome\": {}, \"gains\": {}, \"time\": {:.2f}}}", i ? "," : "",
                       Quote(v.scene), Quote(v.outcome), RewardJson(v.gains), v.seconds);
  }
  out += visits.empty() ? "],\n" : "\n  ],\n";

  out += "  \"ads\": " + AdsJson() + ",\n";
  engine::World& world = engine::World::Current();
  engine::Scene* active = world.scenes().activeScene();
  out += fmt::format("  \"activeScene\": {},\n", Quote(active ? active->name() : std::string()));
  out += "  \"purchases\": [";
  const std::vector<std::string> nothing;
  const auto& bought = recorder ? recorder->purchases : nothing;
  for (std::size_t i = 0; i < bought.size(); ++i) out += (i ? ", " : "") + Quote(bought[i]);
  out += "],\n";
  const Game::RacerDataSO* selected = StoredSelectedHorse();
  // This name is empty when the stable gives no horse, even if the horse object further down falls
  // back to the one in the scene.
  out += fmt::format("  \"selectedHorse\": {},\n", Quote(selected ? selected->horseData.name : std::string()));

  // The wallet and the horse as the store holds them, which is what the next start will load.
  Game::GameManager* gm = world.FindFirst<Game::GameManager>(true);
  // This has to happen before the wallet is read, or the report could show older amounts. The
  // manager is not enabled again here, so build the report only when play is over.
  if (gm && gm->enabled()) gm->SetEnabled(false);  // writes the wallet, as the shutdown would
  using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
  out += fmt::format("  \"wallet\": {{\"coins\": {}, \"gems\": {}}},\n", BrixPlayerPrefs::LoadInt("Coins"),
                     BrixPlayerPrefs::LoadInt("Gems"));
  const Game::RacerDataSO* horse = selected;
  // With no horse from the stable, the one the game manager is playing is reported instead; if
  // that is missing too, the field is null.
  if (!horse && gm && gm->playerHorse) horse = gm->playerHorse->racerData.get();
  if (horse) {
    // The numbers come from the prefs by the horse's keys, not from the record in memory, so they
    // can differ from what the game was showing.
    auto stored = [&](const std::string& key) { return BrixPlayerPrefs::LoadInt(key); };
    out += fmt::format(
        "  \"horse\": {{\"name\": {}, \"health\": {}, \"love\": {}, \"energy\": {}, \"level\": {}, \"xp\": {}}}\n",
        Quote(horse->horseData.name), stored(horse->healthKey()), stored(horse->loveKey()), stored(horse->energyKey()),
        stored(horse->levelKey()), stored(horse->xpKey()));
  } else {
    out += "  \"horse\": null\n";
  }
  // Both branches above end in exactly one newline, so one character is dropped. A branch that
  // ended otherwise would lose part of its JSON.
  out.resize(out.size() - 1);  // the horse line's newline: a field follows
  out += ",\n" + LevelsJson() + "\n";
  return out + "}\n";
}

bool WriteReport(engine::Application& app, const std::filesystem::path& file) {
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  // When the file does not open, ReportJson is not called, so the game manager is left enabled.
  if (f) f << ReportJson(app);
  if (!f) {
    engine::Log::Error("cannot write the report to {}", file.string());
    return false;
  }
  return true;
}

}  // namespace scenes
