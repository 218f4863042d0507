#pragma once
// Markers over the race. Every horse carries a name tag that faces the camera: the rider's name
// for a rival, and for the player's horse a gold arrow with "YOU", so your horse is never lost in
// the pack. An arrow at the screen's edge points at the leader (or, once the leader is in sight,
// the horse just ahead) while it is out of view, with its place and how far ahead it is.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScreenRect.h"

namespace engine {
class Canvas;
class ScreenProjector;
class Text;
}  // namespace engine
namespace Game {
class GameManager;
class Horse;
class RaceManager;
}  // namespace Game
namespace BRIXTOOLS::UI::Indicators {
class Indicator;
}

namespace scenes {

// A screen label pinned over a point in the world (the tag above a horse). The board places it
// once the cameras have moved for the frame.
class NameTag : public engine::Component {
 public:
  engine::Ref<Game::Horse> horse;          // whose rider's name it shows
  engine::Ref<engine::ScreenRect> label;   // on the race canvas; its pivot goes to the tag
  engine::Ref<engine::Text> text;          // the name; left alone when fixedText is set
  engine::Ref<engine::SceneObject> arrow;  // a marker drawn under the label (yours), shown with it
  float arrowReach = 0.0f;                 // metres below the tag the arrow reaches
  float arrowHalfWidth = 0.0f;             // metres each side of the arrow's middle
  bool fixedText = false;
  float maxDistance = 60.0f;               // further from the camera the tag is hidden
  float smallBeyond = 25.0f;               // and set smaller beyond this
  int fontSize = 17;
  int farFontSize = 14;

  struct Placement {
    bool wanted = false;   // in front of the camera, near enough and on the screen
    float depth = 0.0f;    // in front of the camera
    engine::UIRect rect;   // the label (and its arrow) on the screen, in pixels
  };
  // Moves the label over the tag; `passedBy` hides a rival nearer the camera than that depth.
  Placement Place(const engine::ScreenProjector& camera, float nearClip, float passedBy);
  void Show(bool shown);
  void OnDisabled() override { Show(false); }

 private:
  void Name(const std::string& name);
  const void* named_ = nullptr;  // the record whose name is on the label
  int shownState_ = -1;
  int shownSize_ = 0;
  engine::Vec2 widths_{0.0f};    // the label's width for the near and the far size
  const engine::ScreenRect* canvasOf_ = nullptr;  // the label canvas_ was found above
  std::uint64_t canvasIn_ = ~std::uint64_t(0);    // and the tree's epoch then
  const engine::Canvas* canvas_ = nullptr;
};

// Places every tag, and where labels would overlap keeps the nearer horse's: the pack stays
// readable. The player's own tag shows wherever it is in view. Rivals between the camera and the
// player's horse are passed by: their tags would sit at the bottom of the screen over the controls.
// A tag (yours with its arrow too) never shows where a panel of the screen is: the panels are
// see-through, and a marker showing through the finish banner or the start gauge reads as clutter.
class NameTagBoard : public engine::Component {
 public:
  std::vector<engine::Ref<NameTag>> tags;
  engine::Ref<NameTag> own;                // the player's
  std::vector<engine::Ref<engine::ScreenRect>> covers;  // the screen's panels, while shown
  float passedBy = 2.0f;                   // metres nearer the camera than the player's horse

  void OnEnabled() override;
  void OnDisabled() override;
  void AfterLateFrame();

 private:
  std::vector<std::pair<NameTag*, NameTag::Placement>> placed_;
  std::vector<engine::UIRect> taken_;
  std::vector<engine::UIRect> covered_;
};

class LeaderIndicator : public engine::Component {
 public:
  engine::Ref<Game::RaceManager> raceManager;
  engine::Ref<Game::Horse> player;
  engine::Ref<Game::GameManager> gameManager;
  engine::Ref<BRIXTOOLS::UI::Indicators::Indicator> indicator;
  engine::Ref<engine::ScreenRect> arrow;   // turned to point from the screen's centre at the target
  float markerHeight = 2.6f;               // the point aimed at, above the horse's feet
  float viewMargin = 0.02f;                // a horse this close to the edge counts as out of view
  float minimumGap = 3.0f;                 // metres ahead along the course, or it is alongside
  std::vector<engine::Ref<engine::ScreenRect>> covers;  // the screen's panels: hidden where one shows

  // The horse the arrow should point at now, or null: the leader when it is out of view, else
  // the horse just ahead when that one is out of view.
  Game::Horse* Target() const;

  void OnEnabled() override;
  void OnDisabled() override;
  void AfterLateFrame();

 private:
  bool OutOfView(const Game::Horse& horse) const;
  void Show(bool shown);
  std::string shownText_;
  // What the label says, as it was worked out from: the horse, its place, the rider's name and
  // the whole metres shown (below 0: at a half, formatted again).
  struct Shown {
    engine::ObjectId target;
    int place = 0;
    std::string name;
    float metres = -1.0f;
  };
  Shown shown_;
  int shownState_ = -1;
};

struct RaceMarkerParts {
  NameTagBoard* board = nullptr;
  std::vector<NameTag*> tags;
  LeaderIndicator* leader = nullptr;
};

// Tags over every horse of the race manager (the first is the player's) on a layer of `canvas`
// made now, under whatever is made on the canvas later; and the leader arrow over everything.
RaceMarkerParts BuildRaceMarkers(engine::SceneObject& canvas, Game::RaceManager& raceManager, Game::Horse& player,
                                 Game::GameManager& gameManager);

}  // namespace scenes
