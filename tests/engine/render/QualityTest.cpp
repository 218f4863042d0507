/*
 * Draws one small field at each quality level and compares the renderer's counts of objects,
 * triangles and shadows. The fixture builds a horse with coarse versions and a shadow, plus ranked
 * scenery, and Draw sets a level, captures a frame and returns the counts for it. The quality
 * settings are static and outlive a test's world, so they are reset both before and after each
 * test.
 */
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A small field seen from above the start: a horse-like box with a coarse version and a shadow,
// and ten pieces of optional scenery ranked 0.05 to 0.95.
class QualityTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    QualitySettings::ResetToDefaults();
    SceneObject& cam = Create("Cam");
    cam.AddComponent<Camera>();
    cam.SetPosition({0, 3, -8});
    cam.SetEulerAngles({15, 0, 0});
    auto material = std::make_shared<Material>("M", Color::Red());
    auto fine = std::make_shared<Mesh>();
    fine->AddBox(0, {0, 1, 0}, {1, 1, 2});
    fine->AddBox(0, {0, 1.6f, 1}, {0.05f, 0.05f, 0.05f});  // an eye: gone in the coarse versions
    SceneObject& horse = Create("Horse");
    auto& r = horse.AddComponent<MeshRenderer>(fine, std::vector<MaterialPtr>{material});
    // The two entries come from separate calls because a later test compares pointers: a single
    // shared mesh would not show which entry was chosen.
    r.lods = {WithoutSmallFaces(*fine, 0.01f), WithoutSmallFaces(*fine, 0.01f)};
    horse.AddComponent<BlobShadow>();
    for (int i = 0; i < 10; ++i) {
      auto tree = std::make_shared<Mesh>();
      // The trees stand in a row from x = -10 to 8, ahead of the camera; the count of 11 at the
      // finest level needs them all in view.
      tree->AddBox(0, {float(i - 5) * 2.0f, 1, 6}, {0.5f, 2, 0.5f});
      auto& t = Create("Tree").AddComponent<MeshRenderer>(tree, std::vector<MaterialPtr>{material});
      t.sceneryRank = 0.05f + 0.1f * float(i);
    }
    Step();
  }
  void TearDown() override {
    QualitySettings::ResetToDefaults();
    TestWorld::TearDown();
  }
  // The level stays set after the call. The counts are returned by value, so results from several
  // levels can be held side by side.
  RenderStats Draw(int level) {
    QualitySettings::SetQualityLevel(level);
    RenderSystem& rs = *world().GetSystem<RenderSystem>();
    Texture frame = rs.CaptureFrame();
    EXPECT_FALSE(frame.empty());
    return rs.stats();
  }
};

TEST_F(QualityTest, EachLevelDrawsLessThanTheOneAbove) {
  RenderStats low = Draw(0), medium = Draw(1), high = Draw(2);
  EXPECT_LT(low.renderersDrawn, medium.renderersDrawn);
  EXPECT_LT(medium.renderersDrawn, high.renderersDrawn);
  EXPECT_LT(low.trianglesDrawn, medium.trianglesDrawn);
  EXPECT_LT(medium.trianglesDrawn, high.trianglesDrawn);
  // One horse and ten trees; its blob shadow is counted apart, in shadowsDrawn.
  EXPECT_EQ(high.renderersDrawn, 11) << "everything at the finest level";
  // Ranks 0.05, 0.15 and 0.25 stay; the fourth tree, at about 0.35, is already left out.
  EXPECT_EQ(low.renderersDrawn, 1 + 3) << "the horse and the scenery ranked below 0.35";
}

TEST_F(QualityTest, TheFinestLevelDrawsTheModelItselfTheOthersItsCoarseVersion) {
  auto* horse = world().FindObject("Horse")->GetComponent<MeshRenderer>();
  EXPECT_EQ(horse->MeshForLOD(QualitySettings::level(2).maximumLODLevel), horse->mesh());
  EXPECT_EQ(horse->MeshForLOD(QualitySettings::level(1).maximumLODLevel), horse->lods[0]);
  EXPECT_EQ(horse->MeshForLOD(QualitySettings::level(0).maximumLODLevel), horse->lods[1]);
  EXPECT_EQ(horse->MeshForLOD(7), horse->lods[1]) << "past the end, the coarsest there is";
  // The eye is a box of six faces with two triangles each, hence 12 fewer.
  EXPECT_EQ(horse->lods[0]->triangleCount(), horse->mesh()->triangleCount() - 12);
}

TEST_F(QualityTest, ShadowsOffDropEveryShadowsTriangles) {
  RenderStats on = Draw(2);
  QualitySettings::SetShadows(ShadowQuality::Disable);
  // Draw sets level 2 again, so this also checks that choosing the level already in use does not
  // turn shadows back on.
  RenderStats off = Draw(2);
  EXPECT_EQ(on.shadowsDrawn, 1);
  EXPECT_EQ(off.shadowsDrawn, 0);
  EXPECT_EQ(off.renderersDrawn, on.renderersDrawn);
}

TEST_F(QualityTest, LevelsAreClampedToTheThreeThereAre) {
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
