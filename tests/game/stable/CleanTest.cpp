/*
 * Checks the counters used for washing a horse: the shared counting toward a goal, and the soap
 * and shower tools that count what a ray from the pointer meets. Counter() builds one such
 * component and hooks its two events to the fixture's tallies, so every counter made in a test
 * adds to the same incremented and achieved. The tool tests add a camera, a box for the horse and
 * a canvas, then press a simulated pointer button and step frames. Soap blobs are found by their
 * tag, which is how laying and rinsing are observed.
 */
#include "game/stable/Clean.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScreenRect.h"
#include "game/stable/Shower.h"
#include "game/stable/Soap.h"
#include "support/TestWorld.h"

using engine::Input;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class CleanTest : public TestWorld {
 protected:
  template <class C>
  C& Counter(int required) {
    // Each call makes its own object, so one test can hold several counters and then reads the sum
    // of their events.
    auto& c = Create("counter").AddComponent<C>();
    c.requiredValue = required;
    c.onValueIncremented.Add([this] { ++incremented; });
    c.onValueAchieved.Add([this] { ++achieved; });
    return c;
  }
  int incremented = 0, achieved = 0;
};

// With a goal of 3, counts one and two are silent, the third reports, and the fourth raises only
// the increment tally, to 4.
TEST_F(CleanTest, ThreeCountsReachTheGoalOnceAtTheThirdAndAFourthOnlyCounts) {
  auto& clean = Counter<Game::Clean>(3);
  clean.IncrementValue();
  clean.IncrementValue();
  EXPECT_EQ(achieved, 0);
  clean.IncrementValue();
  EXPECT_EQ(achieved, 1);
  clean.IncrementValue();
  EXPECT_EQ(incremented, 4);
  EXPECT_EQ(achieved, 1);
  clean.ResetCurrentValue();
  for (int i = 0; i < 3; ++i) clean.IncrementValue();
  EXPECT_EQ(achieved, 2);  // once per reset
}

// Two counters with three steps each give 6 increments. A goal of 0 or less counts as no goal, so
// passing it must not report anything.
TEST_F(CleanTest, ANothingOrNegativeGoalIsNeverReported) {
  auto& none = Counter<Game::Clean>(0);
  auto& negative = Counter<Game::Clean>(-2);
  for (int i = 0; i < 3; ++i) {
    none.IncrementValue();
    negative.IncrementValue();
  }
  EXPECT_EQ(incremented, 6);
  EXPECT_EQ(achieved, 0);
}

// Both components ask for the reset, so the different outcome comes from the type alone: the plain
// count falls from 1 to 0 while the soap keeps its 1.
TEST_F(CleanTest, APlainCleanMayForgetItsCountWhenDisabledButAToolNever) {
  auto& plain = Counter<Game::Clean>(5);
  plain.resetOnDisable = true;
  auto& soap = Counter<Game::Soap>(5);
  soap.resetOnDisable = true;
  plain.IncrementValue();
  soap.IncrementValue();
  plain.SetEnabled(false);
  soap.SetEnabled(false);
  EXPECT_EQ(plain.currentValue, 0);
  EXPECT_EQ(soap.currentValue, 1);
}

// A camera looking down +z at a horse-sized box 5 units ahead; the pointer is on the screen's
// middle, so the ray meets the box's near face.
class CleaningToolTest : public CleanTest {
 protected:
  void SetUp() override {
    CleanTest::SetUp();
    SceneObject& cameraObject = Create("Camera");
    cameraObject.SetTag("MainCamera");
    // The box is 2 deep and centred on z 0, so its near face lies at z -1, four units from this
    // camera. The expected hit points below follow from that.
    cameraObject.SetPosition({0, 1, -5});
    cameraObject.AddComponent<engine::Camera>();
    horse = &Create("Horse");
    horse->SetPosition({0, 1, 0});
    horse->AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    canvas = &Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Input::SimulatePointerMove(Middle());
  }
  Vec2 Middle() const { return {640.0f, 360.0f}; }
  // The tag is what Blobs() looks for, and the collider lets later rays hit the blob. A blob
  // centred on the near face at z -1 has its front at -1.2.
  engine::Template Blob() const {
    return {"Foam", [](SceneObject& o) {
              o.SetTag("SoapParticle");
              o.AddComponent<engine::SphereCollider>().radius = 0.2f;
            }};
  }
  int Blobs() {
    int n = 0;
    // Objects already marked for destruction are left out, so a rinsed blob stops counting even
    // before the world drops it.
    for (SceneObject* o : world().AllObjects(false)) n += o->tag() == "SoapParticle" && !o->isBeingDestroyed();
    return n;
  }
  Game::Soap& MakeSoap() {
    auto& soap = Counter<Game::Soap>(10);
    soap.soapParticle = Blob();
    soap.soap = &canvas->CreateChild("SoapCursor").AddComponent<engine::ScreenRect>();
    return soap;
  }
  Game::Shower& MakeShower() {
    auto& shower = Counter<Game::Shower>(10);
    shower.shower = &canvas->CreateChild("ShowerCursor").AddComponent<engine::ScreenRect>();
    spray = &Create("Spray");
    shower.effect = spray;
    shower.effectOffset = {0, 0.5f, 0};
    return shower;
  }
  // Steps one frame after setting the button, so the tools have seen the change once by the time
  // this returns.
  void Hold(bool down) {
    Input::SimulatePointerButton(0, down);
    Step();
  }
  SceneObject* horse = nullptr;
  SceneObject* canvas = nullptr;
  SceneObject* spray = nullptr;
};

// The first held frame lays a blob on the box. From then on the ray ends on that blob, and the ten
// further frames add nothing.
TEST_F(CleaningToolTest, HoldingTheSoapStillLaysOneBlobNotOneAFrame) {
  auto& soap = MakeSoap();
  Hold(true);
  Step(10);
  EXPECT_EQ(Blobs(), 1);
  EXPECT_EQ(soap.currentValue, 1);
  SceneObject* blob = world().FindObject("Foam");
  ASSERT_NE(blob, nullptr);
  EXPECT_NEAR(blob->position().z, -1.0f, 1e-3f);  // on the horse's near face
  EXPECT_NEAR(soap.hit.point.z, -1.2f, 1e-3f);    // since then the ray meets the blob
}

TEST_F(CleaningToolTest, TheSoapDoesNothingUntilThePointerIsHeldAndTheCursorFollowsIt) {
  auto& soap = MakeSoap();
  Step(5);
  EXPECT_EQ(Blobs(), 0);
  engine::ScreenRect& cursor = *soap.soap;
  EXPECT_NEAR(cursor.ScreenBounds().center().x, 640.0f, 1.0f);
  EXPECT_NEAR(cursor.ScreenBounds().center().y, 360.0f, 1.0f);
  soap.SetEnabled(false);
  EXPECT_FALSE(cursor.sceneObject().activeSelf());
}

TEST_F(CleaningToolTest, TheShowerOnTheHorseMovesTheSprayButCountsNothing) {
  auto& shower = MakeShower();
  Hold(true);
  EXPECT_EQ(shower.currentValue, 0);
  EXPECT_NEAR(spray->position().z, -1.0f, 1e-3f);
  // The ray hits at height 1, and the offset of 0.5 lifts the spray to 1.5.
  EXPECT_NEAR(spray->position().y, 1.5f, 1e-3f);  // the hit point plus the offset
}

TEST_F(CleaningToolTest, TheShowerRinsesABlobAndCountsIt) {
  auto& soap = MakeSoap();
  Hold(true);
  Hold(false);
  // The soap is switched off so that the next press drives the shower alone.
  soap.SetEnabled(false);
  ASSERT_EQ(Blobs(), 1);
  auto& shower = MakeShower();
  Hold(true);
  EXPECT_EQ(shower.currentValue, 1);
  EXPECT_EQ(incremented, 2);  // one laid, one rinsed
  // The button is still down, so this frame rays again and reaches the box behind the rinsed blob.
  Step();
  EXPECT_EQ(Blobs(), 0);
  EXPECT_EQ(shower.currentValue, 1);  // then the horse: nothing more
}

TEST_F(CleaningToolTest, NothingBeyondAHundredUnitsIsWithinReach) {
  horse->SetPosition({0, 1, 100});  // near face 104 units from the camera
  auto& soap = MakeSoap();
  auto& shower = MakeShower();
  Hold(true);
  EXPECT_EQ(soap.currentValue + shower.currentValue, 0);
  EXPECT_EQ(Blobs(), 0);
  // The near face is now at z 89, 94 units from the camera. The button was never released, so a
  // single step is enough for the soap to lay its blob.
  horse->SetPosition({0, 1, 90});
  Step();
  EXPECT_EQ(soap.currentValue, 1);
}

TEST_F(CleaningToolTest, ClearingAllSoapTakesEveryBlobAndWithNoneDoesNothing) {
  auto& shower = MakeShower();
  // No blob exists yet, so this call has to pass without any effect.
  shower.ClearAllSoap();
  // These blobs come straight from the template, not from the soap, and clearing them is not
  // rinsing: the shower's count stays 0.
  for (float x : {-0.5f, 0.0f, 0.5f}) world().Instantiate(Blob(), {x, 1, -1}, {1, 0, 0, 0});
  EXPECT_EQ(Blobs(), 3);
  shower.ClearAllSoap();
  Step();
  EXPECT_EQ(Blobs(), 0);
  EXPECT_EQ(shower.currentValue, 0);
}

}  // namespace
