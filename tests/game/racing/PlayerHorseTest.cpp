// Steering, boundary probes, the stable and its stored selection, the sprint button and the
// player's trigger volumes.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/PlayerHorseTrigger.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceFixture.h"
#include "game/racing/SprintButton.h"
#include "game/stable/MaterialChanger.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using race_fixture::RaceSetup;

// Drives the player's horse through a built race or stable and checks what comes out: clamped
// steering that reaches the legs, boundary probes that override it, the stored stable choice, the
// sprint button and contact events. Race tests build a race, let 0.3 s pass and start it where the
// horse has to run; input is then set first, and a Step carries it through the horse to its
// animal. The probes' mask and the fences share this layer, which is what lets one hit the other.
// Stable tests need no race and follow the choice through the stored key selectedHorse.
constexpr int kBoundaryLayer = 9;

class PlayerHorseTest : public race_fixture::RaceFixture {
 protected:
  Game::PlayerHorse& player() { return *race.player; }

  // Released and running on an empty course, facing +z, with one probe ahead and one to each side.
  void Running() {
    MakeRace({});
    StepSeconds(0.3f);
    Step();  // at long frames 0.3 s is one frame: the race's objects start in it and run from the next
    race.raceManager->StartRace(0);
    Game::PlayerHorse& p = player();
    p.boundaryLayerMask = engine::LayerMask::Of(kBoundaryLayer);
    // Hangs a probe on the horse at height 1. The rotation is set in world space, so the probe
    // looks along `facing` however the horse is turned at that moment; as a child it then moves
    // and turns with the horse.
    auto probe = [&](const char* name, engine::Vec3 facing) {
      engine::SceneObject& o = p.sceneObject().CreateChild(name);
      o.SetLocalPosition({0.0f, 1.0f, 0.0f});
      o.SetRotation(engine::LookRotation(facing));
      return engine::Ref<engine::SceneObject>(&o);
    };
    // With one probe in a list, a test can tell which side caused a hit, and emptying that list
    // silences the side.
    p.frontCheckers = {probe("Front", engine::kForward)};
    p.leftCheckers = {probe("Left", -engine::kRight)};
    p.rightCheckers = {probe("Right", engine::kRight)};
  }
  // A fence of the boundary layer `offset` away from the horse.
  void Fence(engine::Vec3 offset, engine::Vec3 size) {
    engine::SceneObject& f = Create("Fence");
    f.SetLayer(kBoundaryLayer);
    // Raised by 1 so that a box 2 high is centred at the height of the probes. An offset of 3 with
    // a box 1 thick leaves the near face 2.5 from the horse.
    f.SetPosition(player().sceneObject().position() + offset + engine::Vec3{0, 1, 0});
    auto& box = f.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.isStatic = true;
    // Hands the new pose to physics at once, so the probes cast in the next Step can already meet
    // the fence.
    engine::Physics::SyncTransforms();
  }
};

TEST_F(PlayerHorseTest, SteeringIsClampedAndTheHorseAlwaysRunsForward) {
  Running();
  struct Case { float x; float turn; };
  for (Case c : {Case{0.4f, 0.15f}, {-1.0f, -0.15f}, {0.1f, 0.1f}, {0.0f, 0.0f}}) {
    player().SetInputAxis({c.x, 0.7f});
    EXPECT_FLOAT_EQ(player().turnInput, c.turn);
  }
  player().SetInputAxis({1.0f, 0.0f});
  Step();
  // Even with no forward input the legs get a forward part of 1. The vector is normalized, so a
  // full right turn arrives as about (0.148, 0, 0.989).
  engine::Vec3 expected = glm::normalize(engine::Vec3{0.15f, 0.0f, 1.0f});
  EXPECT_NEAR(player().animal->inputAxis().x, expected.x, 1e-5);
  EXPECT_NEAR(player().animal->inputAxis().z, expected.z, 1e-5);
  EXPECT_FALSE(player().isHittingBoundary);
}

// StartRace is left out on purpose: the race is built but not running, so the step has to leave
// the input at zero although full right was asked for.
TEST_F(PlayerHorseTest, NothingIsSteeredWhileTheRaceIsNotRunning) {
  MakeRace({});
  StepSeconds(0.3f);
  player().SetInputAxis({1.0f, 0.0f});
  Step();
  EXPECT_EQ(player().input, engine::Vec3(0.0f));
}

// At a few frames a second, steering that waits a frame before the legs take it is a long way run
// the old way: the legs take it on their very next stride.
class PlayerHorseLongFrameTest : public PlayerHorseTest {
 protected:
  // Only the step length changes. At 0.3 s a frame, steering that arrives one frame late shows up
  // as a whole stride with no turn.
  engine::Options MakeOptions() override {
    engine::Options o = PlayerHorseTest::MakeOptions();
    o.fixedDt = 0.3;
    return o;
  }
};

TEST_F(PlayerHorseLongFrameTest, TheNextStrideAlreadyTurnsTheWayTheRiderSteers) {
  Running();
  engine::SpeedSetting gallop;
  gallop.turnRate = 120.0f;
  player().animal->SetCustomSpeed(gallop);
  Step();
  // Squares the horse up after the settling step, so the yaw measured below comes from a single
  // stride.
  player().sceneObject().SetRotation(engine::Quat(1, 0, 0, 0));  // facing +z
  player().SetInputAxis({1.0f, 0.0f});                           // hard right, as the controls give it
  Step();
  engine::Vec3 f = player().sceneObject().forward();
  float yaw = glm::degrees(std::atan2(f.x, f.z));
  // With the clamp at 0.15 the expected turn is 120 * 0.15 * 0.3 = 5.4 degrees. A frame of delay
  // would leave the yaw near 0, far outside the half degree allowed.
  EXPECT_NEAR(yaw, 120.0f * player().inputXClamp * 0.3f, 0.5f) << "one stride of a hard right turn";
}

// While the rider steers hard left, a fence on the right must not count, or it would cancel a turn
// that already leads away from it. The next test uses the same fence without steering, and there
// it does count.
TEST_F(PlayerHorseTest, HardLeftWithAFenceOnlyOnTheRightIsNoHit) {
  Running();
  Fence({3, 0, 0}, {1, 2, 20});
  player().SetInputAxis({-1.0f, 0.0f});
  Step();
  EXPECT_FALSE(player().isHittingBoundary);
  EXPECT_FLOAT_EQ(player().turnInput, -0.15f);
}

TEST_F(PlayerHorseTest, StraightWithAFenceOnTheRightTurnsAwayAndStopsSteering) {
  Running();
  player().SetInputAxis({0.0f, 0.0f});
  // One step with nothing around, so the hit checked below can only come from the fence added
  // next.
  Step();
  Fence({3, 0, 0}, {1, 2, 20});
  Step();
  EXPECT_TRUE(player().isHittingBoundary);
  EXPECT_EQ(player().turnInput, 0.0f);
  // The fence stands at +x, so the face the probe meets points back along -x, toward the horse.
  EXPECT_NEAR(player().boundaryRayCastHit.normal.x, -1.0f, 1e-3);
  // The identity rotation means facing +z, so any other target shows that the horse has been given
  // a new heading away from the fence.
  EXPECT_NE(player().targetRotation, engine::Quat(1, 0, 0, 0));
}

// Steering left excuses the right side but not the front: a fence dead ahead still raises the hit
// and cancels the turn.
TEST_F(PlayerHorseTest, FrontHitIsTestedEvenWhileSteeringAway) {
  Running();
  Fence({0, 0, 3}, {20, 2, 1});
  player().SetInputAxis({-1.0f, 0.0f});
  Step();
  EXPECT_TRUE(player().isHittingBoundary);
  EXPECT_EQ(player().turnInput, 0.0f);
  EXPECT_NEAR(player().boundaryRayCastHit.normal.z, -1.0f, 1e-3);
}

TEST_F(PlayerHorseTest, NoProbeHitClearsTheLastHit) {
  Running();
  Fence({3, 0, 0}, {1, 2, 20});
  Step();
  ASSERT_TRUE(player().isHittingBoundary);
  // The fence stays where it is; only the probe that saw it goes. The collider and distance must
  // then be reset, or a stale hit would outlive its cause.
  player().rightCheckers.clear();
  Step();
  EXPECT_FALSE(player().isHittingBoundary);
  EXPECT_EQ(player().boundaryRayCastHit.collider, nullptr);
  EXPECT_EQ(player().boundaryRayCastHit.distance, 0.0f);
}

// In a stable of 5 the valid indices are 0 to 4, so 99 becomes 4 and -3 becomes 0. The clamped
// number is what gets stored, and racerData has to point at the same entry.
TEST_F(PlayerHorseTest, SelectionIsClampedAndStored) {
  Game::PlayerHorse& horse = MakeStable(5);
  struct Case { int asked; int chosen; };
  for (Case c : {Case{99, 4}, {-3, 0}, {2, 2}}) {
    horse.SetHorseDataIndex(c.asked);
    EXPECT_EQ(horse.horseDataIndex, c.chosen);
    EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), c.chosen);
    EXPECT_EQ(horse.racerData.get(), horse.customizationData[std::size_t(c.chosen)].get());
  }
}

TEST_F(PlayerHorseTest, PreviewIsStoredOnlyWhenTheHorseIsDisabled) {
  Game::PlayerHorse& horse = MakeStable(5);
  horse.SetHorseDataIndex(1);
  horse.PreviewHorseDataIndex(2);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 1);
  // Reloading brings back the stored horse 1, which shows that the preview of 2 left no trace.
  horse.LoadHorsesData();
  EXPECT_EQ(horse.horseDataIndex, 1);
  horse.PreviewHorseDataIndex(3);
  // Disabling is the moment a preview turns into the choice: 3 is written here without a call to
  // SetHorseDataIndex.
  horse.SetEnabled(false);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 3);
}

TEST_F(PlayerHorseTest, ShowingAnotherHorsePaintsItsSkinAndHair) {
  Game::PlayerHorse& horse = MakeStable(2);
  engine::MaterialPtr skin = race_fixture::Look("Chestnut"), hair = race_fixture::Look("Flax");
  // The looks were swapped in the data beforehand, so the preview has to read them from entry 1 as
  // it paints. The checks compare material pointers, not colours.
  horse.customizationData[1]->horseData.skin = skin;
  horse.customizationData[1]->horseData.hair = hair;
  horse.PreviewHorseDataIndex(1);
  EXPECT_EQ(race_fixture::PaintedLook(*horse.skinMaterialChanger), skin);
  EXPECT_EQ(race_fixture::PaintedLook(*horse.hairMaterialChanger), hair);
}

TEST_F(PlayerHorseTest, StoredSelectionOutsideTheStableIsClampedAndReported) {
  // Saved before the stable is made, because the stored choice is read while it is set up. Index 7
  // in a stable of 3 ends up as 2, the last horse.
  BrixPlayerPrefs::SaveInt(7, "selectedHorse");
  LogCapture log;
  Game::PlayerHorse& horse = MakeStable(3);
  EXPECT_EQ(horse.horseDataIndex, 2);
  EXPECT_TRUE(log.Contains("stored selectedHorse 7 is outside the stable of 3"));
}

// Two thresholds keep the button from flickering: it appears once the gauge reaches 0.1 and, once
// shown, stays through 0.05 on the way down. The same 0.05 therefore means "no" while filling and
// "yes" while draining.
TEST_F(PlayerHorseTest, SprintButtonComesAtATenthAndStaysToAHundredth) {
  MakeRace({});
  StepSeconds(0.3f);
  race.raceManager->StartRace(0);
  auto& button = Create("Sprint").AddComponent<Game::SprintButton>();
  std::vector<std::string> said;
  button.onSprintAvailable.Add([&] { said.push_back("available"); });
  button.onSprintNotAvailable.Add([&] { said.push_back("gone"); });
  button.onSprintStart.Add([&] { said.push_back("start"); });
  button.onSprintEnd.Add([&] { said.push_back("end"); });
  // Gauge at 0.05 from empty: not yet.
  StepUntil([&] { return race.raceManager->sprintAmount() >= 0.05f; }, 5.0f);
  EXPECT_FALSE(button.canSprint());
  button.OnPointerPressed();
  // A press before the sprint is available raises the end event and no start.
  EXPECT_EQ(said, (std::vector<std::string>{"end"}));
  StepUntil([&] { return button.sprintAvailable; }, 5.0f);
  EXPECT_GE(race.raceManager->sprintAmount(), 0.1f);
  said.clear();
  button.OnPointerPressed();
  EXPECT_EQ(said, (std::vector<std::string>{"start"}));
  // Sprint it down to 0.05: still available.
  race.player->animal->SetSprint(true);
  // The listeners here only note names, so the press did not make the horse sprint; the flag set
  // by hand is what drains the gauge.
  StepUntil([&] { return race.raceManager->sprintAmount() <= 0.05f; }, 5.0f);
  EXPECT_TRUE(button.canSprint());
  EXPECT_TRUE(button.sprintAvailable);
  StepUntil([&] { return !button.sprintAvailable; }, 5.0f);
  // Running dry announces the loss of the sprint first and its end second, with no further press.
  EXPECT_EQ(said, (std::vector<std::string>{"start", "gone", "end"}));
}

TEST_F(PlayerHorseTest, TriggerReportsOneEntryForManyColliders) {
  MakeRace({});
  StepSeconds(0.3f);
  engine::SceneObject& body = player().sceneObject();
  // A second collider on a child object, so the horse enters the zone with more than one body part
  // while the count must still be 1.
  auto& extra = body.CreateChild("Head").AddComponent<engine::SphereCollider>();
  extra.radius = 0.4f;
  engine::SceneObject& zone = Create("Zone");
  // The box reaches 5 from its centre, so at 30 the horse starts well outside, and the later move
  // to 40 takes it clear again.
  zone.SetPosition(body.position() + engine::Vec3{0, 0, 30});
  auto& box = zone.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  box.size = {10, 10, 10};
  auto& trigger = zone.AddComponent<Game::PlayerHorseTrigger>();
  int entered = 0, left = 0;
  // Adds 1 only when the reported horse is the player's own, so a wrong pointer would leave the
  // count at 0.
  trigger.onEnter.Add([&](Game::PlayerHorse* h) { entered += h == race.player; });
  trigger.onExit.Add([&](Game::PlayerHorse* h) { left += h == race.player; });
  body.SetPosition(zone.position());
  StepSeconds(0.1f);
  EXPECT_EQ(entered, 1);
  body.SetPosition(zone.position() + engine::Vec3{0, 0, 40});
  StepSeconds(0.1f);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(entered, 1);
}

TEST_F(PlayerHorseTest, TouchingAnObstacleLayerRaisesTheCollisionList) {
  Running();
  player().obstacleLayerMask = engine::LayerMask::Of(12);
  int hits = 0;
  player().onColldiedWithObstacle.Add([&] { ++hits; });
  auto block = [&](int layer, engine::Vec3 at) {
    engine::SceneObject& o = Create("Block");
    o.SetLayer(layer);
    o.SetPosition(at);
    o.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
  };
  engine::Vec3 p = player().sceneObject().position();
  // Put right on the horse, so the two overlap at once and no run-up is needed.
  block(12, p + engine::Vec3{0, 1, 0});
  StepSeconds(0.1f);
  EXPECT_EQ(hits, 1);
  block(0, p + engine::Vec3{0, 1, 0});  // another layer
  StepSeconds(0.1f);
  // The second block lies outside the mask, so the count stays at 1.
  EXPECT_EQ(hits, 1);
}

}  // namespace
