/*
 * Tests the settings panel and the parts that act on the same state: music player, audio listener,
 * quality levels and time scale. Opening the panel reads the stored entries and applies them, its
 * methods change the panel's choices, and SaveSettingsData stores and applies those choices.
 * Closing without saving drops them. Quality and listener settings are global, so the fixture puts
 * them back around each test. The last tests cover pausing through the time scale and the
 * component that starts the game at the lowest quality.
 */
#include "game/core/BrixSettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Toggle.h"
#include "game/core/BrixMusicPlayer.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/IgnoreAudioListenerPause.h"
#include "game/core/Lowest_Quality_At_Start.h"
#include "game/core/TimeScaleChanger.h"
#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::Audio::BrixMusicPlayer;
using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using BRIXTOOLS::DataManagement::BrixSettings;

namespace {

class SettingsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    TestWorld::TearDown();
  }
  // These settings are static and belong to no world, so neither a new test nor a restart clears
  // them by itself.
  static void Reset() {
    QualitySettings::ResetToDefaults();
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPaused(false);
  }

  BrixMusicPlayer& Music() {
    SceneObject& o = Create("Music");
    auto& source = o.AddComponent<AudioSource>();
    auto& player = o.AddComponent<BrixMusicPlayer>();
    player.musicAudioSource = source;
    player.musicClip = AudioClip::Tone("tune", 330.0f, 2.0f);
    return player;
  }
  // A container with one child for each choice. The panel activates the child whose index is the
  // current choice, so three children make the valid range 0 to 2.
  static SceneObject& Options(SceneObject& parent, const std::string& name) {
    SceneObject& box = parent.CreateChild(name);
    for (const char* n : {"Zero", "One", "Two"}) box.CreateChild(n);
    return box;
  }
  // The panel as a scene would build it; made inactive so that a test decides when it opens.
  BrixSettings& Panel() {
    SceneObject& panel = Create("SettingsPanel");
    panel.SetActive(false);
    auto& s = panel.AddComponent<BrixSettings>();
    s.soundToggle = panel.CreateChild("Sound").AddComponent<Toggle>();
    s.musicToggle = panel.CreateChild("Music").AddComponent<Toggle>();
    s.shadowToggle = panel.CreateChild("Shadows").AddComponent<Toggle>();
    s.graphicsSettings = Options(panel, "Graphics");
    s.controlSettings = Options(panel, "Controls");
    return s;
  }
  // Activating the object is what opens the panel and makes it read the stored settings.
  static void Open(BrixSettings& s) { s.sceneObject().SetActive(true); }
  static void Close(BrixSettings& s) { s.sceneObject().SetActive(false); }
  // Returns the index when exactly one child is active. Otherwise the result is negative and tells
  // how many were: none gives -1, two give -3, three give -4, so a wrong display can never match
  // an expected index.
  static int Shown(SceneObject& options) {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < options.childCount(); ++i)
      if (options.child(i).activeSelf()) shown = int(i), ++count;
    return count == 1 ? shown : -count - 1;
  }
};

TEST_F(SettingsTest, WithNothingStoredTheFinestQualityAllShadowsFullVolumeAndTheMusicPlay) {
  // Starts away from the expected defaults, so they are seen only if opening the panel really
  // applies them.
  QualitySettings::SetQualityLevel(0);
  QualitySettings::SetShadows(ShadowQuality::Disable);
  AudioListener::SetVolume(0.3f);
  BrixMusicPlayer& music = Music();
  BrixSettings& s = Panel();
  Open(s);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::All);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(music.IsLooping());
  EXPECT_EQ(Shown(*s.graphicsSettings), 2);
  EXPECT_EQ(Shown(*s.controlSettings), 0);
}

struct CycleCase {
  const char* name;
  int start;
  int step;  // +n: increase by n, -n: decrease by n, 0: set to `set`
  int set;
  int expected;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const CycleCase& c, std::ostream* os) { *os << c.name; }

class SettingsCycleTest : public SettingsTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(SettingsCycleTest, GraphicsAndControlsComeRoundAtTheEndsAndClamp) {
  const CycleCase& c = GetParam();
  BrixSettings& s = Panel();
  Open(s);
  // Graphics and controls get the same start and the same change, since both follow one rule and
  // have three choices each.
  s.SetGraphicsLevel(c.start);
  s.SetControlsType(c.start);
  if (c.step > 0) {
    s.IncreaseGraphicsLevel(c.step);
    s.IncreaseControlType(c.step);
  } else if (c.step < 0) {
    s.DecreaseGraphicsLevel(-c.step);
    s.DecreaseControlType(-c.step);
  } else {
    s.SetGraphicsLevel(c.set);
    s.SetControlsType(c.set);
  }
  EXPECT_EQ(s.graphicsLevel, c.expected);
  EXPECT_EQ(s.controlsType, c.expected);
  EXPECT_EQ(Shown(*s.graphicsSettings), c.expected);
  EXPECT_EQ(Shown(*s.controlSettings), c.expected);
}

// Stepping wraps and setting clamps: one up from 2 gives 0 and one down from 0 gives 2, but
// setting 7 stops at 2 and setting -1 stops at 0.
INSTANTIATE_TEST_SUITE_P(Choices, SettingsCycleTest,
                         ::testing::Values(CycleCase{"UpFromTheTopIsTheBottom", 2, 1, 0, 0},
                                           CycleCase{"DownFromTheBottomIsTheTop", 0, -1, 0, 2},
                                           CycleCase{"UpOneStep", 0, 1, 0, 1},
                                           CycleCase{"SevenIsTheTop", 0, 0, 7, 2},
                                           CycleCase{"MinusOneIsTheBottom", 2, 0, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, WithoutAnOptionsContainerTheLevelIsLeftAlone) {
  BrixSettings& s = Panel();
  // The container's children define how many choices there are. Without it, both setting and
  // stepping are ignored. The panel is never opened here, so the 2 is the component's starting
  // value.
  s.graphicsSettings = nullptr;
  s.SetGraphicsLevel(0);
  s.IncreaseGraphicsLevel(1);
  EXPECT_EQ(s.graphicsLevel, 2);
}

TEST_F(SettingsTest, SoundOffGreysTheMusicToggleAndKeepsTheMusicChoice) {
  BrixSettings& s = Panel();
  Open(s);
  Toggle& music = *s.musicToggle;
  ASSERT_TRUE(music.isOn());
  // Switching the sound off makes the music toggle show off and locks it, but that change of
  // display must not be taken for the player's choice, so enableMusic stays true.
  s.UseSound(false);
  EXPECT_FALSE(music.interactable);
  EXPECT_FALSE(music.isOn());
  EXPECT_TRUE(s.enableMusic);
  s.UseSound(true);
  EXPECT_TRUE(music.interactable);
  EXPECT_TRUE(music.isOn());
  // The same round trip with the music chosen off: bringing the sound back must restore the
  // earlier state, not simply switch the toggle on.
  s.UseMusic(false);
  s.UseSound(false);
  s.UseSound(true);
  EXPECT_FALSE(music.isOn()) << "shown as it was before the sound went off";
}

TEST_F(SettingsTest, WithSoundOffAndMusicOnTheTrackPlaysAtNoVolume) {
  BrixMusicPlayer& music = Music();
  BrixSettings& s = Panel();
  Open(s);
  s.UseSound(false);
  s.SaveSettingsData();
  // Sound is silenced through the listener's volume, not by stopping sources. The music choice is
  // still on, so the track goes on playing unheard.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_TRUE(music.IsPlaying());
}

TEST_F(SettingsTest, UnsavedChangesAreDroppedOnReopeningAndTheMusicPlaysOn) {
  BrixMusicPlayer& music = Music();
  BrixSettings& s = Panel();
  Open(s);
  s.UseMusic(false);
  s.DecreaseGraphicsLevel(1);
  s.UseShadows(false);
  Close(s);
  // None of the changes has been saved, so the running music is not affected and no entry has been
  // written. Opening again then reads defaults, not the dropped choices.
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(BrixPlayerPrefs::HasBool(BrixKeys::ENABLE_MUSIC_KEY));
  Open(s);
  EXPECT_TRUE(s.enableMusic);
  EXPECT_TRUE(s.enableShadows);
  EXPECT_EQ(s.graphicsLevel, 2);
  EXPECT_TRUE(s.musicToggle->isOn());
  EXPECT_TRUE(s.shadowToggle->isOn());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(SettingsTest, SavingStoresTheFiveEntriesAndApplies) {
  BrixMusicPlayer& music = Music();
  BrixSettings& s = Panel();
  Open(s);
  s.SetGraphicsLevel(0);
  s.UseShadows(false);
  s.SetControlsType(2);
  s.UseMusic(false);
  s.SaveSettingsData();
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("graphicsLEveL"), 0);
  EXPECT_FALSE(BrixPlayerPrefs::LoadBool("useSHadOWS"));
  // A missing bool also loads as false, so the presence check is what proves that the false was
  // written.
  EXPECT_TRUE(BrixPlayerPrefs::HasBool("useSHadOWS"));
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("controlsType"), 2);
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool("useSOunD"));
  EXPECT_FALSE(BrixPlayerPrefs::LoadBool("usEMUsIc"));
  EXPECT_TRUE(BrixPlayerPrefs::HasBool("usEMUsIc"));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SettingsTest, TheSettingsSurviveARestart) {
  {
    BrixSettings& s = Panel();
    Open(s);
    s.SetGraphicsLevel(1);
    s.UseSound(false);
    s.UseShadows(false);
    s.SetControlsType(1);
    s.SaveSettingsData();
  }
  Restart();
  // Restarting leaves the global quality and volume as the first panel set them. Clearing them
  // here means that the values below can come only from the stored entries.
  Reset();
  BrixSettings& s = Panel();
  Open(s);
  EXPECT_EQ(s.graphicsLevel, 1);
  EXPECT_EQ(s.controlsType, 1);
  EXPECT_FALSE(s.enableSound);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::Disable);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(s.soundToggle->isOn());
  // Follows from the stored sound setting alone: the lock on the music toggle is worked out again
  // on opening.
  EXPECT_FALSE(s.musicToggle->interactable);
}

TEST_F(SettingsTest, TheMusicFollowsTheStoredEntryAndWithoutAClipNothingPlays) {
  BrixMusicPlayer& music = Music();
  EXPECT_TRUE(BrixMusicPlayer::EnableMusic());
  // With nothing stored the music counts as enabled. The player looks at the entry when PlayMusic
  // is called, so a change takes effect on the next call and not before.
  BrixPlayerPrefs::SaveBool(false, BrixKeys::ENABLE_MUSIC_KEY);
  music.PlayMusic();
  EXPECT_FALSE(music.IsPlaying());
  BrixPlayerPrefs::SaveBool(true, BrixKeys::ENABLE_MUSIC_KEY);
  // The entry allows music again, so it is the null clip alone that keeps the player silent.
  music.SetProperties(0.5f, false, false, nullptr);
  music.PlayMusic();
  EXPECT_FALSE(music.IsPlaying());
  music.SetProperties(0.5f, false, false, AudioClip::Tone("tune", 330.0f, 2.0f));
  music.PlayMusic();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(music.IsLooping());
  EXPECT_FLOAT_EQ(music.musicAudioSource->volume, 0.5f);
}

TEST_F(SettingsTest, ThePausePanelsMusicPlaysOnWhileEverythingElseIsPaused) {
  BrixMusicPlayer& music = Music();
  // Marks only the music's object, so the listener's pause stops the other source and not this
  // one.
  music.sceneObject().AddComponent<BRIXTOOLS::Utils::IgnoreAudioListenerPause>();
  auto& other = Create("Hooves").AddComponent<AudioSource>();
  other.clip = AudioClip::Tone("thud", 90.0f, 3.0f);
  music.PlayMusic();
  other.Play();
  BRIXTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger changer;
  // A scale of 0 also pauses the audio listener, which is what freezes the second source.
  changer.SetTimeScale(0.0f);
  float before = music.musicAudioSource->time(), otherBefore = other.time();
  StepSeconds(0.5f);
  // Half a second is stepped and more than 0.4 is asked for, which leaves room for frame rounding.
  // Both clips are longer than that, so neither can stop by reaching its end.
  EXPECT_GT(music.musicAudioSource->time(), before + 0.4f);
  EXPECT_FLOAT_EQ(other.time(), otherBefore);
}

struct SpeedCase {
  const char* name;
  float value;
  float scale;
  bool paused;
};

void PrintTo(const SpeedCase& c, std::ostream* os) { *os << c.name; }

class TimeScaleTest : public SettingsTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(TimeScaleTest, KeptBetweenFrozenAndNormalAndAudioPausedOnlyWhenFrozen) {
  // Starts from the opposite of the expected state, so an unchanged listener cannot pass the test.
  AudioListener::SetPaused(!GetParam().paused);
  BRIXTOOLS::Utils::MiniComponents::Misc::TimeScaleChanger changer;
  changer.SetTimeScale(GetParam().value);
  EXPECT_FLOAT_EQ(Time::timeScale(), GetParam().scale);
  EXPECT_EQ(AudioListener::paused(), GetParam().paused);
}

// Values are clamped to the range 0 to 1: 1.5 becomes 1 and -2 becomes 0. The audio is paused only
// when the resulting scale is 0, so 0.5 slows the game while the sound goes on.
INSTANTIATE_TEST_SUITE_P(Speeds, TimeScaleTest,
                         ::testing::Values(SpeedCase{"AboveOneIsOne", 1.5f, 1.0f, false}, SpeedCase{"Zero", 0.0f, 0.0f, true},
                                           SpeedCase{"NegativeIsZero", -2.0f, 0.0f, true},
                                           SpeedCase{"Half", 0.5f, 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, LowestQualityAtStartGivesEachLevelItsModelDetailAndStartsAtTheBottom) {
  // Gives all levels the same value first, so the different ones below must come from the
  // component. It acts as soon as it is added, and the results run against the level: 2 gets 0, 1
  // gets 1 and 0 gets 2.
  for (int l = 0; l < 3; ++l) QualitySettings::level(l).maximumLODLevel = 1;
  Create("Start").AddComponent<Lowest_Quality_At_Start>();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::level(2).maximumLODLevel, 0);
  EXPECT_EQ(QualitySettings::level(1).maximumLODLevel, 1);
  EXPECT_EQ(QualitySettings::level(0).maximumLODLevel, 2);
}

}  // namespace
