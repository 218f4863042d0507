// The race display and the result screen.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Graphic.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/Gameplayenvcontroller.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/LeaderboardItemUI.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceUI.h"
#include "game/racing/RaceFixture.h"

namespace {

// Fixture for tests of the race display and the result screen. It keeps the badge pictures and
// place sounds it hands to the screen, so a test can tell by comparing pointers which one was
// picked.
class RaceUITest : public race_fixture::RaceFixture {
 protected:
  // A result screen with one row per horse, inactive until the test opens it.
  Game::LevelFinishUI& ResultScreen(int rows) {
    engine::SceneObject& panel = Create("Results");
    // Switched off before the screen component goes on, so that the later SetActive(true) counts
    // as the opening, with all the references below already filled in.
    panel.SetActive(false);
    auto& screen = panel.AddComponent<Game::LevelFinishUI>();
    screen.coinsReward = panel.CreateChild("Coins").AddComponent<engine::Text>();
    screen.xpReward = panel.CreateChild("XP").AddComponent<engine::Text>();
    for (int i = 0; i < rows; ++i) {
      engine::SceneObject& row = panel.CreateChild("Row" + std::to_string(i));
      auto& item = row.AddComponent<Game::LeaderboardItemUI>();
      item.riderName = row.CreateChild("Name").AddComponent<engine::Text>();
      item.time = row.CreateChild("Time").AddComponent<engine::Text>();
      item.riderFlag = row.CreateChild("Flag").AddComponent<engine::Image>();
      screen.leaderboardItemUI.emplace_back(&item);
    }
    // Six pictures and six sounds, indexed from zero while places count from one: second place is
    // expected to use sprites[1] and clips[1]. The clips hold no samples, since the tests compare
    // which clip is set and not what it sounds like.
    for (int i = 0; i < 6; ++i) {
      sprites.push_back(std::make_shared<engine::Sprite>());
      clips.push_back(std::make_shared<engine::AudioClip>("Place" + std::to_string(i), std::vector<std::int16_t>{}));
    }
    screen.positionsSprite = sprites;
    screen.positionSounds = clips;
    screen.position.emplace_back(panel.CreateChild("Badge").AddComponent<engine::Image>());
    screen.positionAudioSource = panel.AddComponent<engine::AudioSource>();
    return screen;
  }
  std::vector<engine::SpritePtr> sprites;
  std::vector<engine::AudioClipPtr> clips;
};

TEST_F(RaceUITest, DisplayShowsThePlayersRace) {
  race_fixture::RaceSetup setup;
  setup.laps = 2;
  MakeRace(setup);
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  StepSeconds(1.0f);
  Game::RaceUI& ui = *race.raceUI;
  Game::PlayerHorse& p = *race.player;
  // The suffix is spelled out here instead of calling Rank, so the label is checked against an
  // independent rule: place 2 gives "2nd", place 4 gives "4th".
  EXPECT_EQ(ui.position->text(), std::to_string(p.position) + (p.position == 1 ? "st" : p.position == 2 ? "nd" : p.position == 3 ? "rd" : "th"));
  EXPECT_EQ(ui.laps->text(), "1 / 2");
  EXPECT_EQ(ui.checkPoints->text(), "1 / 3");
  // Elapsed carries a value a hair under a whole second upwards, as 59.9996 reads "01:00", so a
  // clock slightly short of 1.0 still shows "00:01" here.
  EXPECT_EQ(ui.time->text(), "00:01");
  EXPECT_FLOAT_EQ(ui.sprintFill->value(), race.raceManager->sprintAmount());
  EXPECT_EQ(ui.distance->text().back(), 'm');
}

// The stalls stand behind the start line: the distance run shows nothing until the line and
// then counts up from there; it never counts down on the way to the line.
TEST_F(RaceUITest, DistanceIsZeroUpToTheStartLineAndOnlyCountsUp) {
  MakeRace({});
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  Game::RaceUI& ui = *race.raceUI;
  Game::PlayerHorse& p = *race.player;
  float last = 0.0f;
  bool crossed = false;
  // 360 frames, six seconds at sixty frames a second. The horse must get over the start line
  // within them, or the check on crossed after the loop fails.
  for (int frame = 0; frame < 60 * 6; ++frame) {
    Step();
    const std::string& text = ui.distance->text();
    // std::stof throws on an empty string, so an empty label has to end the test first. On a
    // filled one it stops at the unit: "12.3m" gives 12.3.
    ASSERT_FALSE(text.empty());
    float shown = std::stof(text);
    // Index 0 means the start line is still the next checkpoint, so the label must read exactly
    // zero however far the horse has come from its stall.
    if (p.currentCheckpointIndex == 0) {
      EXPECT_EQ(text, "0.0m") << "frame " << frame;
    }
    crossed = crossed || p.currentCheckpointIndex > 0;
    // Equal values are allowed because the label has one decimal, and neighbouring frames can
    // round to the same text.
    EXPECT_GE(shown, last) << "frame " << frame;
    last = shown;
  }
  // Without this a horse that stood still would pass, as 0.0 is not less than 0.0 in each frame.
  EXPECT_TRUE(crossed);
  EXPECT_GT(last, 0.0f);
}

// The display writes a label only when its value changes, yet never leaves one showing a text
// something else wrote over it.
TEST_F(RaceUITest, DisplayLabelsFollowTheirValuesAndRecoverFromOtherWriters) {
  MakeRace({});
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  StepSeconds(1.0f);
  Game::RaceUI& ui = *race.raceUI;
  // Two cases are set up together: the lap value changes to 2 below, while the clock stays within
  // the same second. The clock label must therefore be repaired although its own value gives no
  // cause to rewrite it.
  ui.laps->SetText("scribbled");
  ui.time->SetText("scribbled");
  race.player->currentLap = 2;
  // Called directly instead of through Step, so the world does not advance and the clock is still
  // expected to read "00:01".
  race.raceManager->OnFrame();
  EXPECT_EQ(ui.laps->text(), "2 / " + std::to_string(race.course.lapController->lapsCount()));
  EXPECT_EQ(ui.time->text(), "00:01");
  StepSeconds(1.0f);
  EXPECT_EQ(ui.time->text(), "00:02");
}

TEST_F(RaceUITest, ResultScreenShowsTheLeaderboardAndPaysOncePerOpening) {
  race_fixture::RaceSetup setup;
  setup.computers = 2;
  MakeRace(setup);
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  Step();
  auto& screen = ResultScreen(3);
  // Places and times are set by hand so the expected rows are known: the first computer horse
  // leads, the player is second and the other computer horse is third.
  race.computers[0]->position = 1;
  race.player->position = 2;
  race.computers[1]->position = 3;
  race.computers[0]->timeTakenToFinishRace = 65.25f;
  race.computers[0]->hasFinishedRace = true;  // over the line before the player
  race.player->timeTakenToFinishRace = 75.5f;
  race.player->hasFinishedRace = true;
  race.raceManager->FinishRace();

  // Read after FinishRace and before the opening, so the difference measured below is what the
  // opening itself pays.
  int coins = race.gameManager->currentCoins();
  screen.sceneObject().SetActive(true);
  EXPECT_EQ(screen.reward.name, "Place2");
  EXPECT_EQ(screen.coinsReward->text(), "90");
  EXPECT_EQ(race.gameManager->currentCoins(), coins + 90);
  EXPECT_EQ(screen.position[0]->sprite, sprites[1]);
  EXPECT_EQ(screen.positionAudioSource->clip, clips[1]);
  // 65.25 seconds are 1 minute, 5 seconds and 250 milliseconds, and the milliseconds are padded to
  // four digits, giving "01:05.0250".
  EXPECT_EQ(screen.leaderboardItemUI[0]->time->text(), "01:05.0250");
  EXPECT_EQ(screen.leaderboardItemUI[0]->riderName->text(), race.computers[0]->racerData->riderData.name);
  EXPECT_EQ(screen.leaderboardItemUI[1]->time->text(), "01:15.0500");
  EXPECT_EQ(screen.leaderboardItemUI[1]->riderName->text(), race.player->racerData->riderData.name);

  // Payment is tied to the opening and not to the race: closing and opening again adds another 90,
  // so the total is 180. Whoever opens the screen decides how often the player is paid.
  screen.sceneObject().SetActive(false);
  screen.sceneObject().SetActive(true);
  EXPECT_EQ(race.gameManager->currentCoins(), coins + 180);
}

TEST_F(RaceUITest, ResultScreenBeforeThePlayerFinishesGrantsTheZeroReward) {
  MakeRace({});
  StepSeconds(0.3f);
  auto& screen = ResultScreen(2);
  int coins = race.gameManager->currentCoins();
  // First place alone earns nothing. The player has not finished, so the screen must choose the
  // zero reward over the one for the place.
  race.player->position = 1;
  screen.sceneObject().SetActive(true);
  EXPECT_EQ(screen.reward.name, "Zero Reward");
  EXPECT_EQ(screen.coinsReward->text(), "0");
  EXPECT_EQ(race.gameManager->currentCoins(), coins);
}

TEST_F(RaceUITest, MoreRowsThanHorsesAreLeftAloneAndReported) {
  race_fixture::RaceSetup setup;
  setup.computers = 1;
  MakeRace(setup);
  StepSeconds(0.3f);
  auto& screen = ResultScreen(4);
  race.player->position = 1;
  // The capture has to exist before the screen opens, because the message is logged during the
  // opening. One computer horse and the player make the 2 horses it counts against 4 rows.
  LogCapture log;
  screen.sceneObject().SetActive(true);
  EXPECT_TRUE(log.Contains("4 leaderboard rows for 2 horses"));
  EXPECT_EQ(screen.leaderboardItemUI[3]->riderName->text(), "");
}

TEST_F(RaceUITest, ValidationFillsEmptyRowsFromActiveChildrenInOrder) {
  engine::SceneObject& panel = Create("Results");
  auto& screen = panel.AddComponent<Game::LevelFinishUI>();
  screen.applyReward = false;
  auto* first = &panel.CreateChild("A").AddComponent<Game::LeaderboardItemUI>();
  engine::SceneObject& hidden = panel.CreateChild("Hidden");
  hidden.AddComponent<Game::LeaderboardItemUI>();
  hidden.SetActive(false);
  auto* second = &panel.CreateChild("B").AddComponent<Game::LeaderboardItemUI>();
  // The row list is still empty here, so validation collects it from the children. The inactive
  // child between A and B is skipped and leaves no gap: B lands at index 1.
  screen.ValidateReferences();
  ASSERT_EQ(screen.leaderboardItemUI.size(), 2u);
  EXPECT_EQ(screen.leaderboardItemUI[0].get(), first);
  EXPECT_EQ(screen.leaderboardItemUI[1].get(), second);
}

TEST_F(RaceUITest, PauseFreezesTheClockAndHidesControlsResumeRestores) {
  MakeRace({});
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  Game::GameplayCore& core = *race.gameplayCore;
  core.PauseGame(true);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(race.gameManager->isPlaying);
  EXPECT_FALSE(core.gameplayUI->activeSelf());
  // The half second stepped while paused must add nothing at all, hence the exact comparison. The
  // time scale is static engine state, and EnterGameplay is what brings it back to 1.
  float clock = race.gameManager->timeSpentPlaying();
  StepSeconds(0.5f);
  EXPECT_EQ(race.gameManager->timeSpentPlaying(), clock);
  core.EnterGameplay();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(race.gameManager->isPlaying);
  EXPECT_TRUE(core.gameplayUI->activeSelf());
}

TEST_F(RaceUITest, EnvironmentSwitchesOnWhenTheSceneStarts) {
  engine::SceneObject& env = Create("Env");
  env.SetActive(false);
  // The controller is created and given its env inside the batch, so the reference is in place by
  // EndBatch, after which the object must be switched on.
  world().BeginBatch();
  auto& other = Create("EnvController2").AddComponent<Game::Gameplayenvcontroller>();
  other.env = &env;
  world().EndBatch();
  EXPECT_TRUE(env.activeSelf());
}

}  // namespace
