// The race's markers on a small race: name tags over the horses (the player's always, as "YOU";
// a rival's hidden when it overlaps a nearer one or is passed by), and the edge arrow that points
// at the leader, or the horse just ahead, only while it is out of view and really ahead. No tag
// shows where one of the screen's panels is.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "engine/scene/World.h"
#include "game/racing/Horse.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"
#include "game/toolkit/Indicator.h"
#include "scenes/gameplay/RaceMarkers.h"
#include "game/racing/RaceFixture.h"

namespace {

using engine::Vec3;

class RaceMarkersTest : public race_fixture::RaceFixture {
 protected:
  void SetUp() override {
    RaceFixture::SetUp();
    engine::Screen::SetSize(1280, 720);
    race_fixture::RaceSetup setup;
    setup.computers = 3;
    setup.withDisplay = false;
    MakeRace(setup);
    world().BeginBatch();
    engine::SceneObject& cam = Create("MainCamera");
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().fieldOfView = 55.0f;
    camera = &cam;
    engine::SceneObject& canvas = Create("Canvas");
    canvas.AddComponent<engine::Canvas>().scaleWithScreen = false;
    parts = scenes::BuildRaceMarkers(canvas, *race.raceManager, *race.player, *race.gameManager);
    world().EndBatch();
    Step();
    // The race manager keeps the ranks while the horses are held; the test sets them.
    race.gameManager->isPlaying = true;
  }
  // Puts a horse where the test wants it, with its place and the distance it has left.
  void Put(Game::Horse& h, Vec3 at, int place, float remaining) {
    h.sceneObject().SetPosition(at);
    h.position = place;
    h.distanceRemaining = remaining;
  }
  // The camera behind the player's horse, looking down +z.
  void Frame(Vec3 playerAt) {
    camera->SetPosition(playerAt + Vec3(0, 5, -11));
    camera->SetRotation(engine::LookRotation(glm::normalize(Vec3(0, -3.4f, 17))));
  }
  void Settle() {
    // Ranks and distances are the test's: put them back after the race manager's own frame.
    for (int i = 0; i < 2; ++i) {
      for (auto& [h, place, remaining] : wanted) {
        h->position = place;
        h->distanceRemaining = remaining;
      }
      world().RunLateFrame();
      world().RunSystems(&engine::System::OnLateFrameEnd);
    }
  }
  bool Shown(const scenes::NameTag& tag) const { return tag.label->sceneObject().activeSelf(); }
  const scenes::NameTag& TagOf(const Game::Horse& h) const {
    for (scenes::NameTag* t : parts.tags)
      if (t->horse.get() == &h) return *t;
    ADD_FAILURE() << "no tag over " << h.sceneObject().name();
    return *parts.tags.front();
  }
  engine::SceneObject& Marker() const { return parts.leader->indicator->sceneObject(); }

  engine::SceneObject* camera = nullptr;
  scenes::RaceMarkerParts parts;
  std::vector<std::tuple<Game::Horse*, int, float>> wanted;
};

TEST_F(RaceMarkersTest, TheLeaderOffToTheSideGetsAnArrowWithItsPlaceNameAndLead) {
  Game::Horse& me = *race.horses[0];
  Game::Horse& leader = *race.horses[1];
  Put(me, {0, 0, 100}, 3, 300);
  Put(leader, {60, 0, 130}, 1, 280);  // far to the right of the view
  Put(*race.horses[2], {1, 0, 112}, 2, 288);
  Put(*race.horses[3], {-2, 0, 95}, 4, 305);
  wanted = {{&me, 3, 300.0f}, {&leader, 1, 280.0f}, {race.horses[2], 2, 288.0f}, {race.horses[3], 4, 305.0f}};
  Frame(me.sceneObject().position());
  Settle();
  ASSERT_EQ(parts.leader->Target(), &leader);
  EXPECT_TRUE(Marker().activeSelf());
  auto& indicator = *parts.leader->indicator;
  EXPECT_NEAR(indicator.ScreenPosition().x, 1280.0f - indicator.padding, 0.5f);
  std::string name = leader.racerData->riderData.name;
  EXPECT_EQ(indicator.infoText->text(), "1st " + name + "\n20 m ahead");

  // A panel of the screen where the marker sits hides it while the panel shows.
  engine::SceneObject& panel = Create("Panel");
  panel.SetParent(Marker().parent());
  auto& rect = panel.AddComponent<engine::ScreenRect>();
  engine::UIRect at = indicator.Rectangle()->ScreenBounds();
  rect.anchorMin = rect.anchorMax = {0, 0};
  rect.pivot = {0, 0};
  rect.anchoredPosition = at.min;
  rect.sizeDelta = at.size();
  parts.leader->covers.emplace_back(&rect);
  Settle();
  EXPECT_FALSE(Marker().activeSelf());
  panel.SetActive(false);
  Settle();
  EXPECT_TRUE(Marker().activeSelf());
}

TEST_F(RaceMarkersTest, WithTheLeaderInSightTheHorseJustAheadOutOfSightGetsTheArrow) {
  Game::Horse& me = *race.horses[0];
  Put(me, {0, 0, 100}, 3, 300);
  Put(*race.horses[1], {1, 0, 140}, 1, 260);   // straight ahead, in sight
  Put(*race.horses[2], {-70, 0, 110}, 2, 290); // off to the left
  Put(*race.horses[3], {2, 0, 90}, 4, 310);
  wanted = {{&me, 3, 300.0f}, {race.horses[1], 1, 260.0f}, {race.horses[2], 2, 290.0f}, {race.horses[3], 4, 310.0f}};
  Frame(me.sceneObject().position());
  Settle();
  EXPECT_EQ(parts.leader->Target(), race.horses[2]);
  EXPECT_NEAR(parts.leader->indicator->ScreenPosition().x, parts.leader->indicator->padding, 0.5f);
}

TEST_F(RaceMarkersTest, NoArrowWhenLeadingAlongsideOrBetweenRaces) {
  Game::Horse& me = *race.horses[0];
  Game::Horse& other = *race.horses[1];
  Frame({0, 0, 100});
  Put(me, {0, 0, 100}, 2, 300);
  Put(other, {60, 0, 101}, 1, 299);  // out of view, but level with the player
  wanted = {{&me, 2, 300.0f}, {&other, 1, 299.0f}};
  Settle();
  EXPECT_FALSE(Marker().activeSelf()) << "alongside is not ahead";
  wanted = {{&me, 1, 280.0f}, {&other, 2, 299.0f}};
  Settle();
  EXPECT_FALSE(Marker().activeSelf()) << "nobody to chase";
  wanted = {{&me, 2, 300.0f}, {&other, 1, 200.0f}};
  race.gameManager->isPlaying = false;
  Settle();
  EXPECT_FALSE(Marker().activeSelf()) << "paused or not started";
  race.gameManager->isPlaying = true;
  Settle();
  EXPECT_TRUE(Marker().activeSelf());
}

TEST_F(RaceMarkersTest, TagsNameTheRidersHideOverlapsAndPassedRivalsAndAlwaysShowYours) {
  Game::Horse& me = *race.horses[0];
  Put(me, {0, 0, 100}, 1, 300);
  Put(*race.horses[1], {6.0f, 0, 130}, 2, 300);   // nearer of two in the same place
  Put(*race.horses[2], {6.2f, 0, 131}, 3, 300);   // hidden behind the nearer one's label
  Put(*race.horses[3], {2.0f, 0, 93}, 4, 300);    // between the camera and the player
  Frame(me.sceneObject().position());
  Settle();
  const scenes::NameTag& mine = TagOf(me);
  EXPECT_TRUE(Shown(mine));
  EXPECT_EQ(mine.text->text(), "YOU");
  EXPECT_TRUE(Shown(TagOf(*race.horses[1])));
  EXPECT_EQ(TagOf(*race.horses[1]).text->text(), race.horses[1]->racerData->riderData.name);
  EXPECT_FALSE(Shown(TagOf(*race.horses[2])));
  EXPECT_FALSE(Shown(TagOf(*race.horses[3])));
  // The label is pinned over its tag.
  engine::Vec3 s = engine::Camera::main()->WorldToScreen(TagOf(*race.horses[1]).sceneObject().position());
  engine::Vec2 pinned = TagOf(*race.horses[1]).label->ScreenBounds().center();
  EXPECT_NEAR(pinned.x, s.x, 0.5f);
  // A horse taken off the course takes its tag's label off the screen too.
  engine::Ref<engine::ScreenRect> label = TagOf(*race.horses[1]).label;
  engine::Destroy(race.horses[1]->sceneObject());
  Step();
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->sceneObject().activeSelf());
}

// A panel over your label, or only over the arrow under it, hides both while it is shown; the tag
// is back the frame the panel goes. A rival's tag hides under a panel the same way.
TEST_F(RaceMarkersTest, TagsAndYourArrowHideUnderAShownPanel) {
  Game::Horse& me = *race.horses[0];
  Game::Horse& rival = *race.horses[1];
  Put(me, {0, 0, 100}, 2, 300);
  Put(rival, {5.0f, 0, 125}, 1, 280);
  for (int i = 2; i < 4; ++i) Put(*race.horses[std::size_t(i)], {-40.0f, 0, 40.0f}, i + 1, 400);  // behind the camera
  wanted = {{&me, 2, 300.0f}, {&rival, 1, 280.0f}};
  Frame(me.sceneObject().position());
  Settle();
  const scenes::NameTag& mine = TagOf(me);
  ASSERT_TRUE(Shown(mine));
  ASSERT_TRUE(mine.arrow->activeSelf());
  ASSERT_TRUE(Shown(TagOf(rival)));

  // A panel placed in screen pixels on the canvas (its scale is 1 here).
  engine::SceneObject& canvas = *mine.label->sceneObject().parent()->parent();
  auto panelAt = [&](const std::string& name, engine::UIRect r) {
    engine::SceneObject& p = Create(name);
    p.SetParent(&canvas);
    auto& rect = p.AddComponent<engine::ScreenRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = r.min;
    rect.sizeDelta = r.size();
    parts.board->covers.emplace_back(&rect);
    return &p;
  };
  engine::UIRect label = mine.label->ScreenBounds();
  engine::SceneObject* overLabel = panelAt("OverLabel", {label.min + engine::Vec2(4, 4), label.max - engine::Vec2(4, 4)});
  Settle();
  EXPECT_FALSE(Shown(mine));
  EXPECT_FALSE(mine.arrow->activeSelf()) << "the arrow goes with its label";
  EXPECT_TRUE(Shown(TagOf(rival))) << "a tag clear of the panel stays";
  overLabel->SetActive(false);
  Settle();
  EXPECT_TRUE(Shown(mine));
  EXPECT_TRUE(mine.arrow->activeSelf());

  // Just under the label, where only the arrow is drawn.
  engine::Vec3 tip = engine::Camera::main()->WorldToScreen(mine.sceneObject().position() - engine::kUp * (mine.arrowReach * 0.85f));
  panelAt("OverArrow", {{tip.x - 3.0f, tip.y - 3.0f}, {tip.x + 3.0f, tip.y + 3.0f}});
  Settle();
  EXPECT_FALSE(Shown(mine)) << "a panel over the arrow alone hides the marker too";
  EXPECT_GT(label.min.y, tip.y + 3.0f) << "the panel is below the label";

  engine::UIRect other = TagOf(rival).label->ScreenBounds();
  panelAt("OverRival", {other.center() - engine::Vec2(2, 2), other.center() + engine::Vec2(2, 2)});
  Settle();
  EXPECT_FALSE(Shown(TagOf(rival)));
}

// The label is pinned in the units of the canvas above it, found again when the tree changes:
// moved under a canvas of another scale, it is pinned over its tag in that one's units.
TEST_F(RaceMarkersTest, ALabelMovedUnderAnotherCanvasIsPinnedInThatCanvasUnits) {
  Game::Horse& me = *race.horses[0];
  Put(me, {0, 0, 100}, 1, 300);
  wanted = {{&me, 1, 300.0f}};
  Frame(me.sceneObject().position());
  Settle();
  const scenes::NameTag& mine = TagOf(me);
  ASSERT_TRUE(Shown(mine));
  engine::Vec3 s = engine::Camera::main()->WorldToScreen(mine.sceneObject().position());
  EXPECT_NEAR(mine.label->anchoredPosition.x, s.x, 0.01f) << "a scale of 1 first";
  engine::SceneObject& halfSize = Create("HalfSizeCanvas");
  auto& canvas = halfSize.AddComponent<engine::Canvas>();
  canvas.referenceResolution = {2560.0f, 1440.0f};  // two units a pixel at 1280 x 720
  ASSERT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
  mine.label->sceneObject().SetParent(&halfSize, false);
  Settle();
  s = engine::Camera::main()->WorldToScreen(mine.sceneObject().position());
  EXPECT_NEAR(mine.label->anchoredPosition.x, s.x / 0.5f, 0.01f);
  EXPECT_NEAR(mine.label->ScreenBounds().center().x, s.x, 0.5f) << "still over the tag on the screen";
}

// The arrow's label follows the gap metre by metre (halves included), the place and the rider's
// name, however little they move between frames.
TEST_F(RaceMarkersTest, TheArrowsLabelFollowsTheGapThePlaceAndTheName) {
  Game::Horse& me = *race.horses[0];
  Game::Horse& leader = *race.horses[1];
  Put(me, {0, 0, 100}, 3, 300);
  Put(leader, {60, 0, 130}, 1, 280);
  Frame(me.sceneObject().position());
  auto& indicator = *parts.leader->indicator;
  auto* record = const_cast<Game::RacerDataSO*>(leader.racerData.get());
  ASSERT_NE(record, nullptr);
  std::string name = record->riderData.name;
  for (float gap : {20.0f, 20.4f, 20.49f, 20.5f, 20.51f, 21.49f, 21.5f, 21.51f, 19.9f, 19.5f, 19.49f, 4.5f,
                    4.4999f, 3.5f, 3.49f, 3.0f, 5.5f}) {  // from 3 m ahead
    wanted = {{&me, 3, 300.0f}, {&leader, 1, 300.0f - gap}};
    Settle();
    float shown = std::max(0.0f, 300.0f - (300.0f - gap));
    EXPECT_EQ(indicator.infoText->text(), fmt::format("1st {}\n{:.0f} m ahead", name, shown)) << "gap " << gap;
  }
  wanted = {{&me, 3, 300.0f}, {&leader, 2, 290.0f}};
  Settle();
  EXPECT_EQ(indicator.infoText->text(), fmt::format("2nd {}\n10 m ahead", name));
  record->riderData.name = "Someone Else";
  Settle();
  EXPECT_EQ(indicator.infoText->text(), "2nd Someone Else\n10 m ahead");
  record->riderData.name = name;
}

}  // namespace
