/*
 * Steps a steering control through whole frames and checks which of its three schemes is active
 * and what axis it gives. A test stores a controls type or simulates the pointer, then runs a
 * frame so that the control takes it up before the result is read.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"
#include "scenes/gameplay/RaceControls.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

namespace {

class SteeringSchemeTest : public TestWorld {
 protected:
  scenes::SteeringControl& Steering() {
    SceneObject& controls = Create("Controls");
    auto& s = controls.AddComponent<scenes::SteeringControl>();
    s.sliderScheme = controls.CreateChild("Slider");
    s.buttonsScheme = controls.CreateChild("Buttons");
    s.pointerScheme = controls.CreateChild("Pointer");
    return s;
  }
  // In the order of the stored values 0, 1 and 2: a stored 1 must give false, true, false, which
  // also catches an old scheme left showing.
  static std::vector<bool> Shown(const scenes::SteeringControl& s) {
    return {s.sliderScheme->activeSelf(), s.buttonsScheme->activeSelf(), s.pointerScheme->activeSelf()};
  }
  // A test may end with the button still held; without the reset the press would carry over into
  // the next one.
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
  }
};

TEST_F(SteeringSchemeTest, TheStoredControlsTypeShowsItsSchemeOnlyAndFollowsAChangeMidRace) {
  scenes::SteeringControl& s = Steering();
  Step();
  EXPECT_EQ(Shown(s), (std::vector<bool>{true, false, false})) << "the slider while nothing is stored";
  BrixPlayerPrefs::SaveInt(1, BrixKeys::CONTROLS_TYPE_KEY);
  Step();
  EXPECT_EQ(Shown(s), (std::vector<bool>{false, true, false}));
  BrixPlayerPrefs::SaveInt(2, BrixKeys::CONTROLS_TYPE_KEY);
  Step();
  EXPECT_EQ(Shown(s), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(s.controlsType(), 2);
}

TEST_F(SteeringSchemeTest, AForgottenChoiceShowsTheSliderAgain) {
  BrixPlayerPrefs::SaveInt(1, BrixKeys::CONTROLS_TYPE_KEY);
  scenes::SteeringControl& s = Steering();
  Step(2);
  EXPECT_EQ(Shown(s), (std::vector<bool>{false, true, false}));
  engine::PreferenceStore::Current().DeleteAll();
  Step();
  EXPECT_EQ(Shown(s), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(s.controlsType(), 0);
}

TEST_F(SteeringSchemeTest, HoldingThePointerOnTheCourseSteersTowardsItAndLettingGoCentres) {
  BrixPlayerPrefs::SaveInt(2, BrixKeys::CONTROLS_TYPE_KEY);
  scenes::SteeringControl& s = Steering();
  Step();
  // 95% of the width is 0.9 of the way from the centre to the right edge, yet the axis must
  // already be full.
  Input::SimulatePointerButton(0, true, {float(Screen::width()) * 0.95f, float(Screen::height()) * 0.5f});
  Step();
  EXPECT_FLOAT_EQ(s.axis(), 1.0f);
  // 40% of the width is 0.2 of the way from the centre to the left edge; the axis must be stronger
  // than that share, but short of half.
  Input::SimulatePointerMove({float(Screen::width()) * 0.4f, float(Screen::height()) * 0.5f});
  Step();
  EXPECT_LT(s.axis(), -0.2f);
  EXPECT_GT(s.axis(), -0.5f);
  Input::SimulatePointerButton(0, false);
  Step();
  EXPECT_FLOAT_EQ(s.axis(), 0.0f);
}

TEST_F(SteeringSchemeTest, ThePointerDoesNotSteerWithTheSliderScheme) {
  scenes::SteeringControl& s = Steering();
  Step();
  // The same spot gives a full axis under the pointer scheme, so a zero here comes from the scheme
  // and not from the position.
  Input::SimulatePointerButton(0, true, {float(Screen::width()) * 0.95f, float(Screen::height()) * 0.5f});
  Step();
  EXPECT_FLOAT_EQ(s.axis(), 0.0f);
}

}  // namespace
