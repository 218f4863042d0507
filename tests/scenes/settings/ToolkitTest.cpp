/*
 * Checks that the toolkit applies the stored settings while it is being made, and that its music
 * keeps playing when another scene loads.
 */
#include "scenes/settings/Toolkit.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/core/BrixMusicPlayer.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameDataManager.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

namespace {

class ToolkitTest : public TestWorld {
 protected:
  void TearDown() override {
    // Quality and volume are set through static calls, not through the world, so they go back to
    // their defaults here; otherwise later tests could start at level 0 and silent.
    QualitySettings::ResetToDefaults();
    AudioListener::SetVolume(1.0f);
    TestWorld::TearDown();
  }
};

TEST_F(ToolkitTest, TheStoredSettingsApplyFromTheStartAndTheMusicPlaysOnAcrossScenes) {
  BrixPlayerPrefs::SaveInt(0, BrixKeys::GRAPHICS_LEVEL_KEY);
  BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_SOUND_KEY);
  SceneObject& toolkit = scenes::EnsureToolkit();
  EXPECT_EQ(&scenes::EnsureToolkit(), &toolkit) << "made once";
  // No frame has run yet, so both values must have been set inside EnsureToolkit itself.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  auto* music = FindFirst<BRIXTOOLS::Audio::BrixMusicPlayer>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->IsLooping());
  auto* data = FindFirst<BRIXTOOLS::Core::GameDataManager>();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->saveSystem);
  world().scenes().LoadNow(0);
  Step();
  EXPECT_TRUE(music->IsPlaying()) << "kept across the scene change";
}

}  // namespace
