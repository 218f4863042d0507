#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class AudioSourceTest : public TestWorld {
 protected:
  void TearDown() override {
    AudioListener::SetPaused(false);
    AudioListener::SetVolume(1.0f);
    TestWorld::TearDown();
  }
  AudioSource& Source(float seconds, bool loop = false) {
    auto& s = Create("Speaker").AddComponent<AudioSource>();
    s.clip = AudioClip::Tone("beep", 440.0f, seconds);
    s.loop = loop;
    return s;
  }
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStops) {
  AudioSource& s = Source(0.5f);
  Step();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  StepSeconds(0.3f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 0.02f);
  StepSeconds(0.3f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndStopEndsIt) {
  AudioSource& s = Source(0.2f, true);
  s.Play();
  StepSeconds(0.5f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_LT(s.time(), 0.2f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsAllButThoseIgnoringIt) {
  AudioSource& held = Source(1.0f);
  AudioSource& music = Source(1.0f);
  music.ignoreListenerPause = true;
  held.Play();
  music.Play();
  StepSeconds(0.2f);
  AudioListener::SetPaused(true);
  float before = held.time();
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(held.time(), before);
  EXPECT_GT(music.time(), before + 0.25f);
  AudioListener::SetPaused(false);
  StepSeconds(0.1f);
  EXPECT_GT(held.time(), before);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysWhenEnabledAndDisablingStops) {
  auto& s = Create("Speaker").AddComponent<AudioSource>();
  s.clip = AudioClip::Builtin("Chime");
  s.playOnStart = true;
  Step();
  EXPECT_TRUE(s.isPlaying());
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  // No clip: nothing to play, nothing breaks.
  s.clip = nullptr;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, BuiltinClipsAreMadeAndShared) {
  for (const std::string& name : AudioClip::BuiltinNames()) {
    auto clip = AudioClip::Builtin(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.02f) << name;
    EXPECT_EQ(clip, AudioClip::Builtin(name));
    bool audible = false;
    for (auto v : clip->samples()) audible = audible || std::abs(v) > 1000;
    EXPECT_TRUE(audible) << name;
  }
  EXPECT_EQ(AudioClip::Builtin("NoSuchSound"), nullptr);
  EXPECT_NEAR(AudioClip::Builtin("MusicLoop")->length(), 16.0f, 0.01f);
}

// A clip whose samples are made on first use, counting how often its maker runs.
struct CountedClip {
  std::shared_ptr<std::atomic<int>> makes = std::make_shared<std::atomic<int>>(0);
  AudioClipPtr clip;
  explicit CountedClip(std::size_t count, std::function<void()> wait = nullptr) {
    clip = std::make_shared<AudioClip>("counted", count, [m = makes, count, wait] {
      if (wait) wait();
      ++*m;
      return std::vector<std::int16_t>(count, 2000);
    });
  }
};

TEST_F(AudioSourceTest, LazyClipKnowsItsLengthAndIsMadeOnceWhenFirstAsked) {
  CountedClip c(22050);
  EXPECT_FLOAT_EQ(c.clip->length(), 0.5f);
  EXPECT_FALSE(c.clip->made());
  std::thread other([&] { c.clip->samples(); });
  const auto& samples = c.clip->samples();
  other.join();
  EXPECT_TRUE(c.clip->made());
  EXPECT_EQ(*c.makes, 1);
  ASSERT_EQ(samples.size(), 22050u);
  EXPECT_EQ(samples.front(), 2000);
  // The built-in clips know their length before anything is made.
  EXPECT_EQ(AudioClip::Builtin("Theme")->sampleCount(), engine::synth::Make("Theme").size());
}

TEST_F(AudioSourceTest, HeadlessSourcesPlayALazyClipWithoutMakingIt) {
  CountedClip c(22050);
  auto& s = Create("Speaker").AddComponent<AudioSource>();
  s.clip = c.clip;
  s.Play();
  StepSeconds(0.3f);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.3f, 0.02f);
  StepSeconds(0.3f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(*c.makes, 0);
}

TEST_F(AudioSourceTest, HeadlessRunsOpenNoSoundDevice) {
  auto* a = world().GetSystem<AudioSystem>();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->deviceOpen());

  AudioListener::SetVolume(3.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

// Opening a real sound device loads system libraries whose own start-up allocations they never
// free; the leak checker would report those, not ours, so the sanitizer build leaves this out.
#ifndef __SANITIZE_ADDRESS__
// A windowed run opens the device on a thread of its own: the first frames run without it, and a
// loop started meanwhile sounds once the device is there.
class WindowedAudioTest : public AudioSourceTest {
 protected:
  Options MakeOptions() override {
    Options o = AudioSourceTest::MakeOptions();
    o.headless = false;  // the offscreen video driver of the test run stands in for a window
    return o;
  }
};

TEST_F(WindowedAudioTest, ALoopStartedWhileTheDeviceOpensSoundsOnceItIsOpen) {
  auto* a = world().GetSystem<AudioSystem>();
  ASSERT_NE(a, nullptr);
  auto& music = Create("Music").AddComponent<AudioSource>();
  music.clip = AudioClip::Builtin("MusicLoop");
  music.loop = true;
  music.Play();
  a->WaitForDevice();
  Step();
  ASSERT_TRUE(a->deviceOpen());
  EXPECT_EQ(a->driverName(), "dummy");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(music.hasChannel());
}

TEST_F(WindowedAudioTest, ALoopWhoseSamplesAreNotMadeYetSoundsOnceTheyAre) {
  auto* a = world().GetSystem<AudioSystem>();
  ASSERT_NE(a, nullptr);
  a->WaitForDevice();
  ASSERT_TRUE(a->deviceOpen());
  std::promise<void> go;
  std::shared_future<void> gate = go.get_future().share();
  CountedClip c(44100, [gate] { gate.wait(); });
  auto& music = Create("Music").AddComponent<AudioSource>();
  music.clip = c.clip;
  music.loop = true;
  music.Play();
  Step();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(music.hasChannel());  // its samples are still being made, off this thread
  go.set_value();
  a->WaitForDevice();  // the samples made, and put into the device's format, off this thread
  EXPECT_TRUE(c.clip->made());
  Step();
  EXPECT_TRUE(music.hasChannel());
  EXPECT_EQ(*c.makes, 1);
}

TEST_F(WindowedAudioTest, ALoopWhoseSamplesAreMadeIsStillConvertedOffTheFrameAndStartsOnceItIs) {
  auto* a = world().GetSystem<AudioSystem>();
  ASSERT_NE(a, nullptr);
  a->WaitForDevice();
  ASSERT_TRUE(a->deviceOpen());
  CountedClip c(44100, [] {});
  c.clip->samples();
  auto& music = Create("Music").AddComponent<AudioSource>();
  music.clip = c.clip;
  music.loop = true;
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(music.hasChannel());  // being resampled for the device on a thread
  a->WaitForDevice();
  Step();
  EXPECT_TRUE(music.hasChannel());
  // Played again, the converted loop is there at once; a short one-shot never waits.
  music.Stop();
  music.Play();
  EXPECT_TRUE(music.hasChannel());
  CountedClip shortOne(2205);
  auto& click = Create("Click").AddComponent<AudioSource>();
  click.clip = shortOne.clip;
  click.Play();
  EXPECT_TRUE(click.hasChannel());
  EXPECT_EQ(*c.makes, 1);
}

std::atomic<int> gConversions{0};
bool CannotConvert(const AudioClip&, int, int, std::uint16_t, int, std::vector<std::uint8_t>&) {
  ++gConversions;
  return false;
}

// Each frame offers a silent loop the device again; a clip that cannot be converted at a pitch
// is tried (and reported) once, not once a frame.
TEST_F(WindowedAudioTest, AClipThatCannotBeConvertedIsTriedAndReportedOnceAtEachPitch) {
  auto* a = world().GetSystem<AudioSystem>();
  ASSERT_NE(a, nullptr);
  a->WaitForDevice();
  ASSERT_TRUE(a->deviceOpen());
  a->SetConverter(CannotConvert);
  gConversions = 0;
  testing_support::LogCapture log;
  auto& music = Create("Music").AddComponent<AudioSource>();
  music.clip = AudioClip::Tone("broken", 220.0f, 1.0f);
  music.loop = true;
  music.Play();
  for (int i = 0; i < 10; ++i) {
    a->WaitForDevice();
    Step();
  }
  EXPECT_EQ(gConversions, 1);
  EXPECT_EQ(log.Count("\"broken\" at pitch 1.00 cannot be put into the device's format"), 1);
  EXPECT_TRUE(music.isPlaying());  // it keeps its time, silently
  EXPECT_FALSE(music.hasChannel());
  // A one-shot of it at that pitch is not tried again; at another pitch it is, once.
  for (int i = 0; i < 3; ++i) music.PlayOneShot(music.clip);
  EXPECT_EQ(gConversions, 1);
  music.pitch = 1.5f;
  for (int i = 0; i < 3; ++i) music.PlayOneShot(music.clip);
  EXPECT_EQ(gConversions, 2);
  EXPECT_EQ(log.Count("cannot be put into the device's format"), 2);
}
#endif

}  // namespace
