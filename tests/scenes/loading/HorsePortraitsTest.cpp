// The stable's pictures on the loading screens and the adverts: drawn for frames someone sees,
// once a run, and not at all by a headless run that writes no screenshot.

#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/racing/RacerDataSO.h"
#include "scenes/loading/HorsePortraits.h"
#include "support/ContentWorld.h"

namespace {

class HorsePortraitsTest : public testing_support::ContentWorld {
 protected:
  int StableHorses() {
    int n = 0;
    for (Game::RacerDataSO* r : app().assets().All<Game::RacerDataSO>())
      if (r->sourceFile().find("stable") != std::string::npos) ++n;
    return n;
  }
  bool StudioStanding() {
    for (engine::SceneObject* o : world().AllObjects(true))
      if (o->name() == "PortraitStudio" && !o->isBeingDestroyed()) return true;
    return false;
  }
};

TEST_F(HorsePortraitsTest, AHeadlessRunThatWritesNoScreenshotTakesNone) {
  Open(SceneType::MainMenu);
  EXPECT_TRUE(scenes::HorsePortraits().empty());
  EXPECT_FALSE(StudioStanding());
}

TEST_F(HorsePortraitsTest, AScreenshotToWriteHasEveryStableHorseDrawnOnceForTheWholeRun) {
  Open(SceneType::MainMenu);
  ASSERT_TRUE(scenes::HorsePortraits().empty());  // asked before there is a use: asked again later
  auto* renderer = engine::RenderSystem::Current();
  ASSERT_NE(renderer, nullptr);
  renderer->RequestScreenshot(dataDir() / "later.png", 100000);

  const auto& portraits = scenes::HorsePortraits();
  ASSERT_EQ(int(portraits.size()), StableHorses());
  ASSERT_GT(portraits.size(), 0u);
  for (const scenes::HorsePortrait& p : portraits) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.picture && p.picture->texture);
    const engine::Texture& t = *p.picture->texture;
    EXPECT_EQ(t.width(), 512);
    EXPECT_EQ(t.height(), 320);
    // The horse stands in the middle of the picture, against the sky and the grass.
    EXPECT_NE(t.GetRGBA(256, 160), t.GetRGBA(8, 8));
  }
  Step();  // the studio goes at the end of the frame
  EXPECT_FALSE(StudioStanding());

  const scenes::HorsePortrait* first = &portraits.front();
  EXPECT_EQ(&scenes::HorsePortraits().front(), first);  // the same pictures, not drawn again
  EXPECT_EQ(scenes::HorsePortraits().front().picture, first->picture);
}

}  // namespace
