/*
 * Checks the finish text for a range of places, then runs the finish moment on a bare scene with a
 * horse, a follow camera and a banner. The scene tests call OnRaceFinished, step the world through
 * the slow motion and end with Hide, reading the banner, the global time scale and the camera's
 * position along the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "scenes/gameplay/FinishMoment.h"
#include "scenes/gameplay/FollowCamera.h"
#include "support/TestWorld.h"

using scenes::FinishMoment;
using scenes::FinishText;

namespace {

struct PlaceCase {
  // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
  // underscores.
  std::string name;
  int place;
  std::string text;
};

class FinishTextTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FinishTextTest, NamesThePlaceAndCheersThePodium) { EXPECT_EQ(FinishText(GetParam().place), GetParam().text); }

// Places 3 and 4 sit either side of the change from cheer to plain wording; 0 gives no ordinal at
// all.
INSTANTIATE_TEST_SUITE_P(Places, FinishTextTest,
                         ::testing::Values(PlaceCase{"Winner", 1, "1st place!"}, PlaceCase{"Third", 3, "3rd place!"},
                                           PlaceCase{"Fourth", 4, "Finished 4th"}, PlaceCase{"Last", 8, "Finished 8th"},
                                           PlaceCase{"NoPlace", 0, "Finished"}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// A horse running along +z, the camera behind it and the banner.
class FinishMomentTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    horse = &Create("Horse");
    camera = &Create("Camera").AddComponent<scenes::FollowCamera>();
    camera->target = horse;
    engine::SceneObject& banner = Create("Banner");
    moment = &Create("Flow").AddComponent<FinishMoment>();
    moment->camera = *camera;
    moment->banner = banner;
    moment->place = banner.CreateChild("Place").AddComponent<engine::Text>();
    // Hidden first, so finding it active later proves that OnRaceFinished showed it.
    banner.SetActive(false);
    Step();
  }
  engine::SceneObject* horse = nullptr;
  scenes::FollowCamera* camera = nullptr;
  FinishMoment* moment = nullptr;
};

TEST_F(FinishMomentTest, SlowsTheRaceShowsTheBannerAndSwingsTheCameraToTheHorsesSide) {
  EXPECT_LT(camera->sceneObject().position().z, -1.0f) << "behind the horse";
  moment->OnRaceFinished();
  EXPECT_TRUE(moment->banner->activeSelf());
  // SetUp gives the moment no race result, so the text matches the one for place 0.
  EXPECT_EQ(moment->place->text(), "Finished");
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), moment->slowScale);
  StepSeconds(moment->slowSeconds + 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "full speed again after the slow motion";
  StepSeconds(moment->holdSeconds);
  // The horse stays at the origin, so world coordinates double as offsets from it.
  engine::Vec3 at = camera->sceneObject().position();
  EXPECT_GT(at.x, 3.0f) << "round on the horse's right";
  EXPECT_GT(at.z, -2.5f) << "no longer behind it";
  moment->Hide();
  EXPECT_FALSE(moment->banner->activeSelf());
}

TEST_F(FinishMomentTest, TheResultsTurningUpEarlyStillGiveTheClockBackAtFullSpeed) {
  moment->OnRaceFinished();
  Step(3);
  moment->Hide();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  // Runs past the slow motion's full length, in case something left running changes the scale
  // after Hide.
  StepSeconds(moment->slowSeconds + 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
