// MeasureText against SDL_ttf's own pictures of the game's texts: every text the screens measure
// in a headless run through the menus at four window sizes, the five care games and an autoplayed
// run of two races with their result screens, at the sizes and widths they are measured at, and
// every text of the game's data files at those sizes. Then the measuring's cache.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/assets/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/TextMetrics.h"
#include "engine/render/UiFontFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/core/SceneType.h"
#include "game/tutorial/TutorialManager.h"
#include "scenes/gameplay/RunReport.h"
#include "scenes/ui/Layout.h"
#include "support/ContentWorld.h"
#include "support/SdlTextSizes.h"

using engine::MeasureText;
using testing_support::SdlTextSize;

namespace {

using Asked = std::tuple<std::string, int, int>;  // text, px, wrap width, as MeasureText was asked

void CollectStrings(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_string()) out.insert(j.get<std::string>());
  if (j.is_structured())
    for (const auto& item : j) CollectStrings(item, out);
}

std::set<std::string> DataFileTexts() {
  std::set<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::AssetLibrary::DefaultFolder()))
    if (entry.path().extension() == ".json") {
      std::ifstream in(entry.path());
      CollectStrings(nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false), texts);
    }
  return texts;
}

class GameTexts : public testing_support::ContentWorld {
 protected:
  GameTexts() { autoplay = true; }
  engine::Options MakeOptions() override {
    engine::Options o = ContentWorld::MakeOptions();
    o.races = 2;
    return o;
  }
  void SetUp() override {
    ContentWorld::SetUp();
    engine::RecordMeasuring([this](const std::string& text, int px, int wrap) { asked.emplace(text, px, wrap); });
  }
  void TearDown() override {
    engine::RecordMeasuring(nullptr);
    engine::Screen::SetSize(1280, 720);
    TutorialManager::tutorialcountMinigame1feed = TutorialManager::tutorialcountMinigame2treat =
        TutorialManager::tutorialcountMinigame3paddock = TutorialManager::tutorialcountMinigame4mockout =
            TutorialManager::tutorialcountMinigame5groom = 0;
    ContentWorld::TearDown();
  }
  // Every label's fit, as the layout tests check it: its words and its whole text.
  void MeasureLabels() {
    for (engine::Text* t : world().FindAll<engine::Text>(true)) scenes::ui::TextFits(*t);
  }
  bool InMenu() {
    engine::Scene* s = world().scenes().activeScene();
    return s && s->buildIndex() == int(SceneType::MainMenu);
  }
  std::set<Asked> asked;
};

TEST_F(GameTexts, EveryTextTheGameMeasuresHasTheSizeOfSdlTtfsPicture) {
  const std::pair<int, int> kWindows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {800, 600}};
  for (auto [w, h] : kWindows) {
    engine::Screen::SetSize(w, h);
    Open(SceneType::MainMenu);
    MeasureLabels();
  }
  engine::Screen::SetSize(1280, 720);
  for (SceneType care : {SceneType::Feed, SceneType::Treat, SceneType::Grooming, SceneType::PadockCleanUp,
                         SceneType::MockOut}) {
    Open(care);
    for (int frame = 0; frame < 60 * 240 && !InMenu(); ++frame) {
      Step();
      if (frame % 10 == 0) MeasureLabels();
    }
    ASSERT_TRUE(InMenu()) << SceneName(care) << " did not come back to the menu";
  }
  // The menu's scripted player from here: the greeting, the stable, two races and their results.
  Open(SceneType::MainMenu);
  int frame = 0;
  for (; frame < 60 * 600 && app().Frame(); ++frame)
    if (frame % 10 == 0) MeasureLabels();
  ASSERT_EQ(scenes::RunRecorder::Find()->races.size(), 2u) << "after " << frame << " frames";
  ASSERT_EQ(scenes::RunRecorder::Find()->care.size(), 5u);
  engine::RecordMeasuring(nullptr);

  // The data files' texts at every size the screens measured at, on one line and at their widths.
  std::set<Asked> cases = asked;
  std::set<std::pair<int, int>> sizes;
  for (const auto& [text, px, wrap] : asked) sizes.emplace(px, wrap);
  for (const std::string& text : DataFileTexts())
    for (auto [px, wrap] : sizes)
      if (wrap == 0 || text.find(' ') != std::string::npos) cases.emplace(text, px, wrap);

  int compared = 0;
  for (const auto& [text, px, wrap] : cases) {
    if (text.empty()) continue;  // measured as nothing, without a font
    int size = std::clamp(px, 4, 400);
    std::optional<engine::TextBox> sdl = SdlTextSize(text, size, wrap);
    ASSERT_TRUE(sdl) << "\"" << text << "\" " << px << " px";
    engine::Vec2 measured = MeasureText(text, px, wrap);
    ASSERT_EQ(measured, engine::Vec2(float(sdl->w), float(sdl->h)))
        << "\"" << text << "\" at " << px << " px, wrapped at " << wrap;
    ++compared;
  }
  EXPECT_GT(asked.size(), 1000u);
  EXPECT_GT(sizes.size(), 20u);
  RecordProperty("asked", int(asked.size()));
  RecordProperty("sizes", int(sizes.size()));
  RecordProperty("compared", compared);
}

// The cache holds each text by its size and width: the same text asked at another size or width
// is measured afresh, and asked again gives the same answer.
TEST(TextMetrics, TheSameTextAtAnotherSizeOrWidthIsMeasuredAfresh) {
  const std::string text = "Grand Prix of the Hills";
  std::vector<std::pair<int, int>> asks = {{20, 0}, {31, 0}, {20, 120}, {20, 60}, {31, 120}, {20, 0}, {20, 120}};
  for (auto [px, wrap] : asks) {
    std::optional<engine::TextBox> sdl = SdlTextSize(text, px, wrap);
    ASSERT_TRUE(sdl);
    EXPECT_EQ(MeasureText(text, px, wrap), engine::Vec2(float(sdl->w), float(sdl->h))) << px << " px, " << wrap;
  }
}

// A text that changes every frame (a count) must not grow the cache without end: it starts again
// when full, and what is measured after that, new or asked before, still gets its true size.
TEST(TextMetrics, TheCacheStaysBoundedAndTrueOnceItHasFilled) {
  auto sdl = [](const std::string& text, int px, int wrap) {
    std::optional<engine::TextBox> box = SdlTextSize(text, px, wrap);
    return box ? engine::Vec2(float(box->w), float(box->h)) : engine::Vec2(-1.0f, -1.0f);
  };
  const std::string before = "Grand Prix of the Hills", after = "Winter Cup on the Frozen Lake";
  EXPECT_EQ(MeasureText(before, 20, 120), sdl(before, 20, 120));
  std::size_t most = 0;
  for (std::size_t i = 0; i < engine::kMeasuredSizesKept + 50; ++i) {
    MeasureText(std::to_string(i) + " coins", 24);
    most = std::max(most, engine::MeasuredSizesHeld());
  }
  EXPECT_EQ(most, engine::kMeasuredSizesKept);
  EXPECT_EQ(MeasureText(after, 20, 120), sdl(after, 20, 120));
  EXPECT_EQ(MeasureText(before, 20, 120), sdl(before, 20, 120));
  for (const char* count : {"7 coins", "4120 coins", "4145 coins"})
    EXPECT_EQ(MeasureText(count, 24), sdl(count, 24, 0)) << count;
}

TEST(TextMetrics, SizesOutsideFourToFourHundredAreMeasuredAtTheNearest) {
  EXPECT_EQ(MeasureText("Tiny", 1), MeasureText("Tiny", 4));
  EXPECT_EQ(MeasureText("Huge", 900), MeasureText("Huge", 400));
  EXPECT_EQ(MeasureText("", 30), engine::Vec2(0.0f, 0.0f));
}

TEST(TextMetrics, TheRecorderHearsEveryAskAsItWasAskedUntilItIsTakenAway) {
  std::vector<Asked> heard;
  engine::RecordMeasuring([&](const std::string& text, int px, int wrap) { heard.emplace_back(text, px, wrap); });
  MeasureText("Once", 900, 50);
  MeasureText("Once", 900, 50);  // from the cache, still heard
  engine::RecordMeasuring(nullptr);
  MeasureText("Not heard", 20);
  EXPECT_EQ(heard, (std::vector<Asked>{{"Once", 900, 50}, {"Once", 900, 50}}));
}

}  // namespace
