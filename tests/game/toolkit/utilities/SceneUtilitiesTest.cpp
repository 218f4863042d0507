// The small scene helpers: timed removal, random activation, click sounds, animator parameters,
// quitting and link opening.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/LinkOpener.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/toolkit/utilities/AnimatorParameterSetter.h"
#include "game/toolkit/utilities/ButtonSFX.h"
#include "game/toolkit/utilities/ExitGame.h"
#include "game/toolkit/utilities/OpenURL.h"
#include "game/toolkit/utilities/RandomObjectActivator.h"
#include "game/toolkit/utilities/RandonUIPanel.h"
#include "game/toolkit/utilities/SelfDestruct.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

namespace {

// Adds nothing to TestWorld and exists to give these tests their own suite name.
class SceneUtilitiesTest : public TestWorld {};

TEST_F(SceneUtilitiesTest, SelfDestructWaitsForRunningGameTime) {
  // The clock is frozen before the component exists, so none of its delay can run off before the
  // test lets it.
  engine::Time::SetTimeScale(0.0f);
  engine::SceneObject& effect = Create("sparkle");
  effect.AddComponent<SelfDestruct>();  // one second, from its enabling
  // The Ref reads false once its object is destroyed, so the test can go on asking after the
  // object without touching the plain reference, which dangles by then.
  engine::Ref<engine::SceneObject> ref(effect);
  StepSeconds(5.0f);
  ASSERT_TRUE(ref);  // frozen: no game time has run
  engine::Time::SetTimeScale(1.0f);
  // With the clock running, 0.9 s leaves the object in place, and 0.2 s more makes 1.1 s, past the
  // one second delay. The frozen 5 s count for nothing.
  StepSeconds(0.9f);
  EXPECT_TRUE(ref);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(SceneUtilitiesTest, SelfDestructWithoutPlayOnAwakeWaitsForItsCall) {
  engine::SceneObject& o = Create("kept");
  // The object is off while the component is set up, because enabling is what starts the
  // countdown. On an active object, playOnAwake and _delay would be changed too late.
  o.SetActive(false);
  auto& d = o.AddComponent<SelfDestruct>();
  d.playOnAwake = false;
  d._delay = 0.5f;
  o.SetActive(true);
  engine::Ref<engine::SceneObject> ref(o);
  // Four times the 0.5 s delay passes, so an object that is still there shows that being enabled
  // did not start the countdown.
  StepSeconds(2.0f);
  ASSERT_TRUE(ref);
  // Disable switches the whole object off but does not destroy it, which is why activeSelf can
  // still be asked afterwards.
  d.Disable();
  EXPECT_FALSE(o.activeSelf());
  d.Descruct();  // a delayed call runs on while its object is off
  StepSeconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST_F(SceneUtilitiesTest, RandonUIPanelShowsExactlyOnePanelEachTimeItIsEnabled) {
  engine::SceneObject& tips = Create("tips");
  // The panel list is filled while the object is off, so the first enabling already has three
  // panels to pick from.
  tips.SetActive(false);
  auto& random = tips.AddComponent<RandonUIPanel>();
  std::vector<engine::SceneObject*> panels;
  for (int i = 0; i < 3; ++i) {
    panels.push_back(&tips.CreateChild("tip" + std::to_string(i)));
    random.RandomUIPanels.emplace_back(panels.back());
  }
  std::set<int> seen;
  // If the picks are even, one given panel stays out of 40 rounds with a chance of (2/3)^40, about
  // 1 in 11 million, so the check on all three after the loop does not fail by bad luck.
  for (int round = 0; round < 40; ++round) {
    tips.SetActive(true);
    int on = 0;
    // activeSelf adds 0 or 1 to the count. It is the panel's own switch, so the sum shows that the
    // panels left over from the last round were turned off.
    for (auto* p : panels) on += p->activeSelf();
    ASSERT_EQ(on, 1) << "round " << round;
    // randomValue is the index of the panel shown, so it can be used both to find that panel and
    // to collect the picks.
    EXPECT_TRUE(panels[std::size_t(random.randomValue)]->activeSelf());
    seen.insert(random.randomValue);
    // The pick is made on enabling, so the object has to go off before the next round can bring a
    // new one.
    tips.SetActive(false);
  }
  EXPECT_EQ(seen.size(), 3u);  // every panel comes up sooner or later
}

TEST_F(SceneUtilitiesTest, RandomObjectActivatorSwitchesOneOrAll) {
  engine::SceneObject& holder = Create("holder");
  auto& activator = holder.AddComponent<RandomObjectActivator>();
  std::vector<engine::SceneObject*> objects;
  for (int i = 0; i < 3; ++i) {
    objects.push_back(&Create("o" + std::to_string(i)));
    objects.back()->SetActive(false);
    activator.objects.emplace_back(objects.back());
  }
  auto on = [&] {
    int n = 0;
    for (auto* o : objects) n += o->activeSelf();
    return n;
  };
  activator.EnableRandom();
  EXPECT_EQ(on(), 1);
  // Activations add up: an earlier object stays on when another is picked. 40 further calls are
  // enough to reach all three, where a swap would leave the count at 1.
  for (int i = 0; i < 40; ++i) activator.EnableRandom();
  EXPECT_EQ(on(), 3);
  // All three objects are on at this point, so whichever one is picked, the count must fall from 3
  // to 2.
  activator.DisableRandom();
  EXPECT_EQ(on(), 2);
  activator.DisableAll();
  EXPECT_EQ(on(), 0);
}

TEST_F(SceneUtilitiesTest, EmptyPicksDoNothingAndSayItOnce) {
  // Capturing starts before the components are created, so a message logged as early as their
  // enabling is counted too.
  LogCapture log;
  engine::SceneObject& o = Create("empty");
  o.SetActive(false);
  auto& activator = o.AddComponent<RandomObjectActivator>();
  auto& panel = o.AddComponent<RandonUIPanel>();
  o.AddComponent<engine::AudioSource>();
  auto& sfx = o.AddComponent<Game::ButtonSFX>();
  o.SetActive(true);
  // Over three rounds the activator gets nine calls through three different methods, yet its
  // message is expected once. The limit is therefore kept per component, not per method.
  for (int i = 0; i < 3; ++i) {
    activator.EnableRandom();
    activator.DisableRandom();
    activator.DisableAll();
    panel.SetActiveRandomUIPanel();
    sfx.Play();
  }
  EXPECT_EQ(log.Count("RandomObjectActivator on 'empty' has no objects"), 1);
  EXPECT_EQ(log.Count("RandonUIPanel on 'empty' has no panels"), 1);
  EXPECT_EQ(log.Count("ButtonSFX on 'empty' has no click sounds"), 1);
  EXPECT_FALSE(o.GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(SceneUtilitiesTest, ButtonSFXHooksEveryButtonAlsoTheOnesSwitchedOff) {
  engine::SceneObject& popup = Create("popup");
  auto& hidden = popup.CreateChild("ok").AddComponent<engine::Button>();
  // The popup goes off before the first Step, which is when the buttons are hooked, so the search
  // has to reach buttons under inactive objects.
  popup.SetActive(false);
  auto& shown = Create("play").AddComponent<engine::Button>();
  engine::SceneObject& sounds = Create("sounds");
  auto& source = sounds.AddComponent<engine::AudioSource>();
  auto& sfx = sounds.AddComponent<Game::ButtonSFX>();
  auto click = engine::AudioClip::Tone("click", 2000.0f, 0.05f);
  // With a single clip the random choice has one outcome, which lets the test compare source.clip
  // with it directly.
  sfx.clips = {click};
  sfx.pitch = {0.9f, 1.1f};
  sfx.volume = {0.5f, 0.7f};
  Step();  // started: hooked
  // One button is under the switched-off popup and one is in view.
  EXPECT_EQ(sfx.hookedButtons(), 2);

  shown.Click();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip, click);
  // The sound of the first click is cut off, so that isPlaying below can be true only because of
  // the hidden button's click.
  source.Stop();
  popup.SetActive(true);
  hidden.Click();
  ASSERT_TRUE(source.isPlaying());
  std::set<float> pitches;
  // Pitch and volume are drawn again on a click. The bounds alone would also pass with a constant
  // value, so the set checks that at least two different pitches came up in 20 clicks.
  for (int i = 0; i < 20; ++i) {
    hidden.Click();
    EXPECT_GE(source.pitch, 0.9f);
    EXPECT_LE(source.pitch, 1.1f);
    EXPECT_GE(source.volume, 0.5f);
    EXPECT_LE(source.volume, 0.7f);
    pitches.insert(source.pitch);
  }
  EXPECT_GT(pitches.size(), 1u);
}

TEST_F(SceneUtilitiesTest, SetIDDrivesAnotherParameterAndKeepsTheName) {
  engine::SceneObject& o = Create("horse");
  auto& animator = o.AddComponent<engine::Animator>();
  auto& setter = o.AddComponent<Game::AnimatorParameterSetter>();
  // One frame lets the components start before the setter writes its first value.
  Step();
  setter.SetFloat(1.0f);
  // Nothing has set a name yet, so the value goes to the parameter named by the setter's id field,
  // which is "id" here.
  EXPECT_EQ(animator.GetFloat("id"), 1.0f);
  // SetID redirects the later writes but leaves the id field as it was. So 2 lands in "Speed",
  // "id" keeps its 1, and setter.id still reads "id".
  setter.SetID("Speed");
  setter.SetFloat(2.0f);
  EXPECT_EQ(animator.GetFloat("Speed"), 2.0f);
  EXPECT_EQ(animator.GetFloat("id"), 1.0f);
  EXPECT_EQ(setter.id, "id");
  setter.SetID("Jump");
  setter.SetTrigger();
  // SetTrigger takes no name and uses the last SetID target. The trigger is looked up by hash, so
  // the name has to be hashed the same way.
  EXPECT_TRUE(animator.ConsumeTrigger(engine::Animator::StringToHash("Jump")));
}

TEST_F(SceneUtilitiesTest, ExitGameSavesTheStoreAndEndsTheRun) {
  app().store().SetInt("Coins", 321);
  auto& exit = Create("quit").AddComponent<BRIXTOOLS::Utils::MiniComponents::ExitGame>();
  exit.Exit();
  // No pending changes means that Exit has already written the value out, before the run ends.
  EXPECT_EQ(app().store().pendingChanges(), 0u);
  {
    engine::PreferenceStore other;  // as a second program would read the file now
    ASSERT_TRUE(other.Open(app().store().file()));
    EXPECT_EQ(other.GetInt("Coins"), 321);
    other.Close();
  }
  // Exit returns to its caller. The end of the run shows in the next Frame call, which answers
  // false.
  EXPECT_FALSE(app().Frame());
}

// ---- Links ----------------------------------------------------------------------------------

struct LinkCase {
  const char* what;
  const char* address;
  bool allowed;
  // Compared for allowed addresses alone, so the refused rows leave it empty.
  const char* link;  // what the opener gets
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.what; }

class LinkCheckTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkCheckTest, AllowsOnlyWebPagesAndLocalFiles) {
  const LinkCase& c = GetParam();
  engine::LinkCheck check = engine::CheckLink(c.address);
  // The reason is streamed into the failure message, so a wrongly refused address tells why.
  // Below, a refusal without a reason is itself a failure.
  EXPECT_EQ(check.allowed, c.allowed) << check.reason;
  if (c.allowed) EXPECT_EQ(check.link, c.link);
  else EXPECT_FALSE(check.reason.empty());
}

const LinkCase kLinks[] = {
    {"https page", "https://example.org/gallop?x=1#credits", true, "https://example.org/gallop?x=1#credits"},
    {"http page in capitals", "HTTP://example.org", true, "HTTP://example.org"},
    {"file link", "file:///usr/share/doc/gallop/LICENSE", true, "file:///usr/share/doc/gallop/LICENSE"},
    {"localhost file link", "file://localhost/tmp/a.txt", true, "file://localhost/tmp/a.txt"},
    {"absolute path", "/opt/gallop/LICENSE", true, "file:///opt/gallop/LICENSE"},
    {"path with odd characters", "/tmp/my game/$(x);'", true, "file:///tmp/my%20game/%24%28x%29%3B%27"},
    {"path with a letter beyond ASCII", "/tmp/caf\xc3\xa9", true, "file:///tmp/caf%C3%A9"},
    {"javascript", "javascript:alert(1)", false, ""},
    {"mailto", "mailto:someone@example.org", false, ""},
    {"ftp", "ftp://example.org/file", false, ""},
    {"another computer's file", "file://server/share/a.txt", false, ""},
    {"relative path", "LICENSE", false, ""},
    {"option for the opener", "--help", false, ""},
    {"scheme only", "https://", false, ""},
    {"space in a link", "https://example.org/a b", false, ""},
    {"newline in a link", "https://example.org/\nrm", false, ""},
    {"empty", "", false, ""},
};
INSTANTIATE_TEST_SUITE_P(Links, LinkCheckTest, ::testing::ValuesIn(kLinks),
                         testing_support::NamedBy<&LinkCase::what>{});

// The opener is started with the link as its one argument: a recorder stands in for it and
// writes down the arguments it got. Shell syntax in the link stays plain text.
class OpenURLTest : public TestWorld {
 protected:
  // Writes the recorder script, makes it the opener command, and returns the path of the file that
  // the script will write. The script derives that path from its own name, so "opener" writes
  // "opener.args", one argument to a line.
  std::filesystem::path Recorder() {
    std::filesystem::path script = dataDir() / "opener";
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before it is made executable and started.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    app().links().command = {script.string()};
    return script.string() + ".args";
  }
  // Gives an empty string when the file does not exist, so a recorder that was not run shows up as
  // a mismatch.
  static std::string Read(const std::filesystem::path& file) {
    std::stringstream s;
    s << std::ifstream(file).rdbuf();
    return s.str();
  }
};

TEST_F(OpenURLTest, HandsTheLinkToTheOpenerAsOneArgumentWithoutAShell) {
  std::filesystem::path args = Recorder();
  std::filesystem::path marker = dataDir() / "marker";
  // A shell would run touch twice here, once after ";" and once inside "$( )", and create the
  // marker file. ${IFS} stands where a shell would need a space, since a link with a real space is
  // refused.
  std::string link = "https://example.org/a;touch${IFS}" + marker.string() + "&$(touch${IFS}" + marker.string() + ")";
  auto& opener = Create("credits").AddComponent<OpenURL>();
  EXPECT_TRUE(opener.LoadURL(link));
  // The opener is a separate process, so its file is read only after it has ended.
  app().links().WaitForOpeners();
  // One line holding the whole link means one argument. A link split in two would give two lines.
  EXPECT_EQ(Read(args), link + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(OpenURLTest, RefusesOtherSchemesWithoutStartingTheOpener) {
  std::filesystem::path args = Recorder();
  LogCapture log;
  auto& opener = Create("credits").AddComponent<OpenURL>();
  EXPECT_FALSE(opener.Open("javascript:alert(1)"));
  EXPECT_FALSE(opener.Open("smb://server/share"));
  // Waiting first makes the missing file meaningful: an opener that had been started would have
  // written it by now.
  app().links().WaitForOpeners();
  EXPECT_FALSE(std::filesystem::exists(args));
  // Both refusals are logged, unlike the messages for empty picks, which come once.
  EXPECT_EQ(log.Count("Not opening the link"), 2);
}

TEST_F(OpenURLTest, AHeadlessRunOnlyLogsTheLink) {
  LogCapture log;
  // No opener command is set in this test and the link is a valid one, so the refusal comes from
  // the headless run and not from the link check.
  EXPECT_FALSE(Create("credits").AddComponent<OpenURL>().Open("https://example.org"));
  EXPECT_TRUE(log.Contains("not opened in this run"));
}

TEST_F(OpenURLTest, AMissingOpenerIsReported) {
  LogCapture log;
  // The link is valid and a command is set, so the failure can come only from starting a program
  // that does not exist.
  app().links().command = {(dataDir() / "no-such-opener").string()};
  EXPECT_FALSE(Create("credits").AddComponent<OpenURL>().Open("https://example.org"));
  EXPECT_TRUE(log.Contains("could not be started"));
}

}  // namespace
