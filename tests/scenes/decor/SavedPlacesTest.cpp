// The paddock's furniture and the yard's decorations stay where the player puts them: a drag
// sets a prop down and writes the save file at once, the next visit (or the next run) finds it
// there, one scene's places never cost the other's, and a damaged save file is left alone.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/SaveFileAccess.h"
#include "game/core/SaveableEntity.h"
#include "game/core/SceneType.h"
#include "scenes/care/CareFlow.h"
#include "scenes/decor/Movable.h"
#include "scenes/decor/SavedPlaces.h"
#include "scenes/paddock/Pickups.h"
#include "support/ContentWorld.h"

namespace {

using engine::Input;
using engine::Vec3;
namespace saves = BRIXTOOLS::DataManagement::SaveSystem;

class SavedPlacesTest : public testing_support::ContentWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    app().store().SetInt("Tutorial", 1);  // a returning player: no first-run tutorial over the yard
  }

  engine::SceneObject& Prop(const std::string& id) {
    for (saves::SaveableEntity* e : world().FindAll<saves::SaveableEntity>(true))
      if (e->uniqueIdentifier == id) return e->sceneObject();
    throw std::runtime_error("no saveable prop " + id);
  }
  // Presses on the prop, drags the pointer by `screenMove` and lets go, a frame at a time.
  void Drag(engine::SceneObject& prop, engine::Vec2 screenMove) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    Vec3 s = camera->WorldToScreen(prop.position() + Vec3{0, 0.3f, 0});
    engine::Vec2 at{s.x, s.y};
    Input::SimulatePointerButton(0, true, at);
    Step();
    for (int i = 1; i <= 10; ++i) {
      Input::SimulatePointerMove(at + screenMove * (float(i) / 10.0f));
      Step();
    }
    Input::SimulatePointerButton(0, false, at + screenMove);
    Step();
  }
  std::filesystem::path SaveFile() const { return dataDir() / scenes::decor::kSaveFile; }
  std::string Bytes() const {
    std::ifstream in(SaveFile(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(SavedPlacesTest, ABaleDraggedInThePaddockIsWrittenAtOnceAndStandsThereAfterARestart) {
  Open(SceneType::PadockCleanUp);
  world().FindFirst<scenes::care::CareFlow>()->Begin();  // the chores start; the furniture moves any time
  Step();
  engine::SceneObject& bale = Prop("paddock.bale");
  Vec3 from = bale.position();
  Drag(bale, {-200.0f, 60.0f});
  Vec3 to = bale.position();
  EXPECT_GT(glm::length(to - from), 1.0f) << "the bale follows the pointer";
  EXPECT_NEAR(to.y, from.y, 1e-4f) << "set down on the ground again";
  ASSERT_TRUE(std::filesystem::exists(SaveFile())) << "setting it down saves at once";

  Restart();
  app().store().SetInt("Tutorial", 1);
  Open(SceneType::PadockCleanUp);
  ExpectNear(Prop("paddock.bale").position(), to, "the bale where it was left");
}

TEST_F(SavedPlacesTest, APropIsKeptInsideItsAreaAndTurnsWhileHeld) {
  Open(SceneType::PadockCleanUp);
  engine::SceneObject& o = Prop("paddock.trough");
  auto& trough = *o.GetComponent<scenes::decor::Movable>();
  Vec3 s = engine::Camera::main()->WorldToScreen(o.position() + Vec3{0, 0.3f, 0});
  Input::SimulatePointerButton(0, true, {s.x, s.y});
  Step();
  ASSERT_TRUE(trough.held());
  EXPECT_GT(o.position().y, 0.1f) << "lifted while held";
  Input::SimulatePointerMove({s.x - 3000.0f, s.y});  // far past the fence
  Input::SimulateKey(engine::Key::E, true);
  Step();
  Input::SimulateKey(engine::Key::E, false);
  Input::SimulatePointerButton(0, false, {s.x - 3000.0f, s.y});
  Step();
  EXPECT_FALSE(trough.held());
  Vec3 at = o.position();
  EXPECT_TRUE(at.x == trough.areaMin.x || at.x == trough.areaMax.x) << at.x << " is on the area's side";
  EXPECT_GE(at.z, trough.areaMin.y);
  EXPECT_LE(at.z, trough.areaMax.y);
  EXPECT_NEAR(at.y, 0.0f, 1e-4f);
  EXPECT_NEAR(o.eulerAngles().y, trough.turnStep, 0.01f) << "E turns it a step";
}

// Furniture set down on litter pushes it out beside it, and so does furniture the player left on
// a litter spot last time, when the clean-up starts: no chore is ever hidden under a bale.
TEST_F(SavedPlacesTest, LitterNeverStaysHiddenUnderThePaddockFurniture) {
  Open(SceneType::PadockCleanUp);
  auto& pickups = *world().FindFirst<scenes::paddock::Pickups>(true);
  auto distanceToBale = [&](const engine::SceneObject& litter) {
    Vec3 d = litter.position() - Prop("paddock.bale").position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  };
  engine::SceneObject& stone = *pickups.chores.front().object;
  auto& bale = *Prop("paddock.bale").GetComponent<scenes::decor::Movable>();
  bale.PickUp();
  bale.MoveTo(stone.position());
  bale.SetDown();
  EXPECT_GT(distanceToBale(stone), 1.0f) << "pushed out when the bale is set down on it";

  Restart();  // the bale stays there; the litter is laid out afresh on its old spot
  app().store().SetInt("Tutorial", 1);
  Open(SceneType::PadockCleanUp);
  auto& again = *world().FindFirst<scenes::paddock::Pickups>(true);
  engine::SceneObject& first = *again.chores.front().object;
  EXPECT_LT(distanceToBale(first), 0.5f) << "lies under the bale until the clean-up starts";
  world().FindFirst<scenes::care::CareFlow>()->Begin();
  EXPECT_GT(distanceToBale(first), 1.0f);
}

TEST_F(SavedPlacesTest, TheYardAndThePaddockKeepTheirPlacesSideBySideInOneFile) {
  Open(SceneType::MainMenu);
  auto& pot = *Prop("stable.flowerpot").GetComponent<scenes::decor::Movable>();
  pot.PickUp();
  pot.MoveTo({-2.0f, 0.0f, 3.0f});
  pot.SetDown();
  Vec3 potAt = pot.sceneObject().position();

  Open(SceneType::PadockCleanUp);  // leaving the menu saves it too
  auto& tub = *Prop("paddock.barrow").GetComponent<scenes::decor::Movable>();
  tub.PickUp();
  tub.MoveTo({0.0f, 0.0f, 2.0f});
  tub.SetDown();
  Vec3 tubAt = tub.sceneObject().position();

  Open(SceneType::MainMenu);
  ExpectNear(Prop("stable.flowerpot").position(), potAt, "the pot, after a visit to the paddock");
  std::optional<engine::SaveDict> file = saves::ReadSaveDictionary(SaveFile());
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->count("stable.flowerpot"));
  EXPECT_TRUE(file->count("paddock.barrow")) << "the paddock's entries stay while the menu saves";
  Open(SceneType::PadockCleanUp);
  ExpectNear(Prop("paddock.barrow").position(), tubAt, "the tub, after a visit to the menu");
}

TEST_F(SavedPlacesTest, ADamagedSaveFileIsReportedLeftAsItIsAndThePropsStandWhereTheyWereBuilt) {
  std::ofstream(SaveFile(), std::ios::binary) << "\xa3not a save";
  std::string before = Bytes();
  LogCapture log;
  Open(SceneType::PadockCleanUp);
  EXPECT_TRUE(log.Contains("Cannot read save file")) << "one line names the file and the reason";
  engine::SceneObject& bale = Prop("paddock.bale");
  Vec3 built = bale.position();
  auto& movable = *bale.GetComponent<scenes::decor::Movable>();
  movable.PickUp();
  movable.MoveTo(built + Vec3{1.0f, 0.0f, 0.0f});
  movable.SetDown();
  Open(SceneType::MainMenu);
  EXPECT_EQ(Bytes(), before) << "nothing is written over a file that cannot be read";
  Open(SceneType::PadockCleanUp);
  ExpectNear(Prop("paddock.bale").position(), built, "the bale as built");
}

}  // namespace
