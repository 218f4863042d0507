#include "scenes/gameplay/RaceMarkers.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMetrics.h"
#include "engine/scene/LateFrameEndPass.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/GameManager.h"
#include "game/racing/Horse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RacerDataSO.h"
#include "game/toolkit/Indicator.h"
#include "game/toolkit/utilities/BillBoard.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kTagHeight = 3.3f;  // above the horse's feet: over the rider's cap

// Screen pixels to the units of a canvas.
float CanvasScale(const engine::Canvas* canvas) {
  float k = canvas ? canvas->scaleFactor() : 1.0f;
  return k > 0.0f ? k : 1.0f;
}

std::string Ordinal(int place) {
  int tens = place % 100;
  const char* suffix = tens >= 11 && tens <= 13 ? "th"
                       : place % 10 == 1        ? "st"
                       : place % 10 == 2        ? "nd"
                       : place % 10 == 3        ? "rd"
                                                : "th";
  return fmt::format("{}{}", place, suffix);
}

// A gold arrow pointing down at the horse, outlined so it reads on grass, sky and silks alike.
// Flat in the tag's own plane, facing the camera once the billboard turns it.
engine::MeshPtr PlayerArrowMesh() {
  auto m = std::make_shared<engine::Mesh>();
  m->name = "PlayerArrow";
  const Vec3 towardsCamera{0, 0, -1};
  auto arrow = [&](int part, float grow, float z) {
    m->AddTriangleFacing(part, {-0.42f - grow, 0.45f + grow * 0.5f, z}, {0.42f + grow, 0.45f + grow * 0.5f, z},
                         {0, -0.2f - grow * 1.4f, z}, towardsCamera);
    m->AddQuadFacing(part, {-0.14f - grow, 0.44f, z}, {0.14f + grow, 0.44f, z}, {0.14f + grow, 0.95f + grow, z},
                     {-0.14f - grow, 0.95f + grow, z}, towardsCamera);
  };
  arrow(0, 0.0f, 0.0f);
  arrow(1, 0.07f, 0.02f);  // the outline, just behind
  return m;
}

}  // namespace

// ---- name tags ---------------------------------------------------------------------------------

void NameTag::Show(bool shown) {
  if (shownState_ == int(shown)) return;
  shownState_ = int(shown);
  // The label outlives a horse taken off the course; a label already going is left to go.
  engine::ScreenRect* r = label.get();
  if (r && !r->sceneObject().isBeingDestroyed()) r->sceneObject().SetActive(shown);
  if (engine::SceneObject* a = arrow.get(); a && !a->isBeingDestroyed()) a->SetActive(shown);
}

NameTag::Placement NameTag::Place(const engine::ScreenProjector& camera, float nearClip, float passedBy) {
  Placement p;
  engine::ScreenRect* r = label.get();
  if (!r || !isActiveAndEnabled()) return p;
  Vec3 screen = camera.WorldToScreen(sceneObject().position());
  p.depth = screen.z;
  // Behind the camera, past the distance where a name still reads, or well off the screen.
  p.wanted = screen.z > nearClip && screen.z < maxDistance && screen.z > passedBy && screen.x > -100.0f &&
             screen.x < camera.width() + 100.0f && screen.y > -100.0f && screen.y < camera.height() + 100.0f;
  if (!p.wanted) return p;
  if (!fixedText) {
    const Game::Horse* h = horse.get();
    const Game::RacerDataSO* record = h ? h->racerData.get() : nullptr;
    // A rival's record is drawn when it is made; the name follows the record it shows.
    if (record != named_) {
      named_ = record;
      Name(record ? record->riderData.name : std::string());
    }
  }
  int size = screen.z > smallBeyond ? farFontSize : fontSize;
  if (size != shownSize_) {
    shownSize_ = size;
    if (engine::Text* t = text.get()) t->fontSize = size;
    if (!fixedText) r->sizeDelta.x = size == fontSize ? widths_.x : widths_.y;
  }
  // The label's canvas is looked up again only when the tree changed (a move, a component added
  // or going): the same label in the same tree has the same canvas above it.
  if (canvasOf_ != r || canvasIn_ != SceneObject::treeEpoch()) {
    canvas_ = r->sceneObject().GetComponentInParent<engine::Canvas>();
    canvasOf_ = r;
    canvasIn_ = SceneObject::treeEpoch();
  }
  float k = CanvasScale(canvas_);
  r->anchoredPosition = Vec2(screen.x, screen.y) / k;
  Vec2 half{r->sizeDelta.x * k * 0.5f, 0.0f};
  p.rect = {Vec2(screen.x, screen.y) - half, Vec2(screen.x, screen.y + r->sizeDelta.y * k) + half};
  if (arrow && arrowReach > 0.0f) {
    // The arrow hangs under the label: its tip where it reaches, as wide as it is at that depth.
    Vec3 tip = camera.WorldToScreen(sceneObject().position() - engine::kUp * arrowReach);
    float metre = std::abs(screen.y - tip.y) / arrowReach;
    p.rect.min.y = std::min(p.rect.min.y, tip.y);
    p.rect.min.x = std::min(p.rect.min.x, tip.x - arrowHalfWidth * metre);
    p.rect.max.x = std::max(p.rect.max.x, tip.x + arrowHalfWidth * metre);
  }
  return p;
}

namespace {
bool Overlap(const engine::UIRect& a, const engine::UIRect& b, float gap = 0.0f) {
  return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Whether a rectangle of the screen meets one of the panels that is showing.
bool MeetsShownPanel(const engine::UIRect& r, const std::vector<engine::Ref<engine::ScreenRect>>& panels) {
  for (const auto& ref : panels)
    if (const engine::ScreenRect* c = ref.get(); c && c->sceneObject().activeInHierarchy() && Overlap(r, c->ScreenBounds()))
      return true;
  return false;
}
}  // namespace

void NameTagBoard::OnEnabled() { engine::LateFrameEndPass<NameTagBoard>::Join(*this); }
void NameTagBoard::OnDisabled() { engine::LateFrameEndPass<NameTagBoard>::Leave(*this); }

void NameTagBoard::AfterLateFrame() {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::ScreenProjector view(*camera);
  NameTag* mine = own.get();
  float nearest = -1e9f;
  if (mine) nearest = view.WorldToScreen(mine->sceneObject().position()).z - passedBy;
  placed_.clear();
  for (auto& ref : tags)
    if (NameTag* t = ref.get()) placed_.emplace_back(t, t->Place(view, camera->nearClip, t == mine ? -1e9f : nearest));
  // Yours first, then nearest first: a farther label that would overlap one kept is hidden.
  std::sort(placed_.begin(), placed_.end(), [mine](const auto& a, const auto& b) {
    if ((a.first == mine) != (b.first == mine)) return a.first == mine;
    return a.second.depth < b.second.depth;
  });
  covered_.clear();
  for (auto& ref : covers)
    if (const engine::ScreenRect* c = ref.get(); c && c->sceneObject().activeInHierarchy())
      covered_.push_back(c->ScreenBounds());
  taken_.clear();
  for (auto& [tag, p] : placed_) {
    bool free = p.wanted;
    for (const engine::UIRect& o : taken_)
      if (free && Overlap(p.rect, o, 4.0f)) free = false;
    for (const engine::UIRect& o : covered_)
      if (free && Overlap(p.rect, o)) free = false;
    tag->Show(free);
    if (free) taken_.push_back(p.rect);
  }
}

void NameTag::Name(const std::string& name) {
  engine::Text* t = text.get();
  if (!t) return;
  t->SetText(name);
  // The label's backing fits the name at either size, with a little room each side.
  widths_ = {engine::MeasureText(name, fontSize).x + 14.0f, engine::MeasureText(name, farFontSize).x + 12.0f};
  shownSize_ = 0;
}

// ---- the leader arrow --------------------------------------------------------------------------

void LeaderIndicator::OnEnabled() { engine::LateFrameEndPass<LeaderIndicator>::Join(*this); }

void LeaderIndicator::OnDisabled() {
  engine::LateFrameEndPass<LeaderIndicator>::Leave(*this);
  Show(false);
}

void LeaderIndicator::Show(bool shown) {
  if (shownState_ == int(shown)) return;
  shownState_ = int(shown);
  auto* i = indicator.get();
  if (i && !i->sceneObject().isBeingDestroyed()) i->sceneObject().SetActive(shown);
}

bool LeaderIndicator::OutOfView(const Game::Horse& horse) const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  Vec3 v = camera->WorldToViewport(horse.sceneObject().position() + engine::kUp * markerHeight);
  return v.z <= camera->nearClip || v.x < viewMargin || v.x > 1.0f - viewMargin || v.y < viewMargin ||
         v.y > 1.0f - viewMargin;
}

Game::Horse* LeaderIndicator::Target() const {
  const Game::RaceManager* race = raceManager.get();
  const Game::Horse* me = player.get();
  const Game::GameManager* game = gameManager.get();
  if (!race || !me || !game || !game->isPlaying || me->hasFinishedRace || me->position <= 1) return nullptr;
  Game::Horse* leader = nullptr;
  Game::Horse* ahead = nullptr;
  for (const auto& ref : race->horses) {
    Game::Horse* h = ref.get();
    if (!h || h == me) continue;
    if (h->position == 1) leader = h;
    if (h->position == me->position - 1) ahead = h;
  }
  // A horse level with yours (at the gate, alongside) is not ahead of it.
  auto worth = [&](const Game::Horse* h) {
    return h && me->distanceRemaining - h->distanceRemaining >= minimumGap && OutOfView(*h);
  };
  if (worth(leader)) return leader;
  if (ahead != leader && worth(ahead)) return ahead;
  return nullptr;
}

void LeaderIndicator::AfterLateFrame() {
  auto* marker = indicator.get();
  Game::Horse* target = Target();
  const Game::Horse* me = player.get();
  if (!marker || !target || !me) return Show(false);
  const Game::RacerDataSO* record = target->racerData.get();
  static const std::string kNoName;
  const std::string& name = record ? record->riderData.name : kNoName;
  float gap = std::max(0.0f, me->distanceRemaining - target->distanceRemaining);
  // The label is worked out again only when what it says may change: another horse, place or
  // name, or a gap that may print as another whole metre. A gap less than half a metre from the
  // metre shown prints as that metre; one at a half is formatted again.
  bool same = shown_.target == target->id() && shown_.place == target->position && shown_.name == name &&
              std::abs(gap - shown_.metres) < 0.5f;
  if (!same) {
    std::string text = fmt::format("{} {}\n{:.0f} m ahead", Ordinal(target->position), name, gap);
    float metres = std::nearbyint(gap);
    shown_ = {target->id(), target->position, name, std::abs(gap - metres) < 0.5f ? metres : -1.0f};
    // The label only changes when what it says does.
    if (text != shownText_) {
      shownText_ = text;
      marker->SetInfoText(text);
    }
  }
  marker->SetIndicatorPosition(target->sceneObject().position() + engine::kUp * markerHeight);
  // The arrow points out from the screen's centre towards where the marker sits.
  if (engine::ScreenRect* a = arrow.get()) {
    Vec2 from{float(engine::Screen::width()) * 0.5f, float(engine::Screen::height()) * 0.5f};
    Vec2 d = marker->ScreenPosition() - from;
    if (glm::length(d) > 1.0f) {
      d = glm::normalize(d);
      float degrees = glm::degrees(std::atan2(d.y, d.x)) - 90.0f;  // the arrow's tip is up
      a->SetRotation(engine::EulerToQuat({0.0f, 0.0f, degrees}));
      // Just outside the marker's box on that side, wherever the direction meets its edge.
      Vec2 half = marker->Rectangle() ? marker->Rectangle()->sizeDelta * 0.5f : Vec2(0.0f);
      float reach = std::min(std::abs(d.x) > 1e-3f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-3f ? half.y / std::abs(d.y) : 1e9f);
      a->anchoredPosition = d * (reach + 16.0f);
    }
  }
  // Like the tags, the marker never shows through a panel of the screen.
  const engine::ScreenRect* box = marker->Rectangle();
  Show(!(box && MeetsShownPanel(box->ScreenBounds(), covers)));
}

// ---- building ----------------------------------------------------------------------------------

RaceMarkerParts BuildRaceMarkers(SceneObject& canvas, Game::RaceManager& raceManager, Game::Horse& player,
                                 Game::GameManager& gameManager) {
  RaceMarkerParts parts;
  SceneObject& layer = ui::Fill(canvas, "RaceMarkers");
  auto& board = layer.AddComponent<NameTagBoard>();
  parts.board = &board;
  for (const auto& ref : raceManager.horses) {
    Game::Horse* horse = ref.get();
    if (!horse) continue;
    bool mine = horse == &player;
    SceneObject& tagObject = horse->sceneObject().CreateChild("NameTag");
    tagObject.SetLocalPosition({0.0f, kTagHeight, 0.0f});
    tagObject.AddComponent<BillBoard>();
    auto& tag = tagObject.AddComponent<NameTag>();
    tag.horse = *horse;
    const Color back = mine ? ui::colors::kGold : Color{0.05f, 0.07f, 0.1f, 0.6f};
    const Color ink = mine ? Color::Black() : Color::White();
    // Pinned by the bottom centre, so the label sits just over the tag.
    SceneObject& label = ui::Panel(layer, horse->sceneObject().name() + "Tag", {0, 0}, {0.5f, 0}, {0, 0},
                                   mine ? Vec2{64, 28} : Vec2{118, 24}, back);
    label.GetComponent<engine::Image>()->raycastTarget = false;
    tag.label = label.GetComponent<engine::ScreenRect>();
    engine::Text& name = ui::Label(label, "Name", mine ? "YOU" : "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                   mine ? Vec2{64, 28} : Vec2{118, 24}, mine ? 20 : 17, engine::TextAlign::MiddleCenter, ink);
    ui::Place(name.sceneObject(), {0, 0}, {0, 0}, {0, 0}, {0, 0}).Stretch();
    name.raycastTarget = false;
    name.wrap = false;
    tag.text = name;
    board.tags.emplace_back(&tag);
    if (mine) board.own = tag;
    if (mine) {
      // Your own horse: always named, over a gold arrow that shows through the pack.
      tag.fixedText = true;
      tag.maxDistance = 1000.0f;
      tag.fontSize = tag.farFontSize = 20;
      SceneObject& arrowObject = tagObject.CreateChild("PlayerArrow");
            auto& renderer = arrowObject.AddComponent<engine::MeshRenderer>(
          PlayerArrowMesh(), std::vector<engine::MaterialPtr>{
                                 std::make_shared<engine::Material>("PlayerArrow", Color{1.0f, 0.85f, 0.15f, 1.0f}),
                                 std::make_shared<engine::Material>("PlayerArrowEdge", Color{0.25f, 0.16f, 0.02f, 1.0f})});
      renderer.renderQueue = 100;  // over the horses and riders around it
      // The label goes above the arrow.
      // Small enough to leave the track ahead in view over the horse's head.
      constexpr float kArrowScale = 0.6f;
      tagObject.SetLocalPosition({0.0f, kTagHeight + 1.05f, 0.0f});
      arrowObject.SetLocalPosition({0.0f, -0.75f, 0.0f});
      arrowObject.SetLocalScale(engine::Vec3(kArrowScale));
      tag.arrow = arrowObject;
      tag.arrowReach = 0.75f + 0.3f * kArrowScale;  // the outlined tip, scaled
      tag.arrowHalfWidth = 0.5f * kArrowScale;
    }
    parts.tags.push_back(&tag);
  }

  // The arrow at the edge of the screen, over the tags.
  SceneObject& marker = ui::Panel(layer, "LeaderIndicator", {0, 0}, {0.5f, 0.5f}, {0, 0}, {190, 56},
                                  {0.05f, 0.07f, 0.1f, 0.78f});
  marker.GetComponent<engine::Image>()->raycastTarget = false;
  auto& indicator = marker.AddComponent<BRIXTOOLS::UI::Indicators::Indicator>();
  indicator.padding = 110.0f;
  engine::Text& info = ui::Label(marker, "Info", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {186, 54}, 18,
                                 engine::TextAlign::MiddleCenter, ui::colors::kGold);
  info.raycastTarget = false;
  indicator.infoText = info;
  engine::Text& arrow = ui::Label(marker, "Arrow", "\u25B2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {40, 40}, 34,
                                  engine::TextAlign::MiddleCenter, ui::colors::kGold);
  arrow.raycastTarget = false;
  auto& leader = layer.AddComponent<LeaderIndicator>();
  leader.raceManager = raceManager;
  leader.player = player;
  leader.gameManager = gameManager;
  leader.indicator = indicator;
  leader.arrow = arrow.sceneObject().GetComponent<engine::ScreenRect>();
  marker.SetActive(false);
  parts.leader = &leader;
  return parts;
}

}  // namespace scenes
