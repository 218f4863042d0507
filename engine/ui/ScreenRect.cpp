/*
 * Works out where a rectangle sits on the screen from its anchors, its object's turn and scale,
 * and the rectangles above it. Queries go through Place, which links each level to its parent,
 * then refreshes the chain from the top down, each level building on the placement above. Results
 * are cached and compared by placement number, so an unchanged tree costs a comparison per level.
 */
#include "engine/ui/ScreenRect.h"

#include <algorithm>
#include <bit>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {
const ScreenRect* ParentScreenRect(const ScreenRect& r) {
  for (const SceneObject* o = r.sceneObject().parent(); o; o = o->parent())
    if (auto* p = o->GetComponent<ScreenRect>()) return p;
  return nullptr;
}
}  // namespace

void ScreenRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

UIRect ScreenRect::parentRect() const {
  // parent_ may point at a rect from an older tree until Link has checked the epoch.
  Link();
  if (parent_) return parent_->rect();
  return {{0, 0}, {float(Screen::width()), float(Screen::height())}};
}

UIRect ScreenRect::rect() const { return Place().rect; }

void ScreenRect::Link() const {
  if (linked_ && linkedIn_ == SceneObject::treeEpoch()) return;
  parent_ = ParentScreenRect(*this);
  canvas_ = GetComponent<Canvas>();
  linkedIn_ = SceneObject::treeEpoch();
  linked_ = true;
}

// The non-canvas path fills all 20 words: 2 for the screen, 1 flag, 10 for the five vectors, 7 for
// turn and scale. Another input needs a larger array. Comparing bits also lets a NaN equal itself,
// so it does not force a new placement on every call.
ScreenRect::Inputs ScreenRect::InputsNow(std::uint64_t parentNumber, ScreenSize screen) const {
  Inputs in;
  std::size_t n = 0;
  auto put = [&](float f) { in.bits[n++] = std::bit_cast<std::uint32_t>(f); };
  auto put2 = [&](Vec2 v) {
    put(v.x);
    put(v.y);
  };
  in.bits[n++] = std::uint32_t(screen.width);
  in.bits[n++] = std::uint32_t(screen.height);
  // in.parent stays 0 here, so changes above a canvas do not cause it to be placed again.
  if (const Canvas* c = canvas_) {
    // A canvas is a root whatever lies above it.
    in.bits[n++] = 1;
    put2(c->referenceResolution);
    put(c->matchWidthOrHeight);
    in.bits[n++] = c->scaleWithScreen;
    return in;
  }
  in.parent = parentNumber;
  in.bits[n++] = 0;
  put2(anchorMin);
  put2(anchorMax);
  put2(pivot);
  put2(anchoredPosition);
  put2(sizeDelta);
  const SceneObject& o = sceneObject();
  Quat q = o.localRotation();
  Vec3 s = o.localScale();
  for (float f : {q.x, q.y, q.z, q.w, s.x, s.y, s.z}) put(f);
  return in;
}

void ScreenRect::Refresh(const Placement* parent, std::uint64_t parentNumber, ScreenSize screen) const {
  Inputs now = InputsNow(parentNumber, screen);
  if (placement_ != 0 && now == placedFrom_) return;
  Placement here;
  if (const Canvas* c = canvas_) {
    float k = c->scaleFactor();
    here.rect = {{0, 0}, c->canvasSize()};
    here.toScreen = glm::scale(Mat4(1.0f), Vec3(k, k, 1.0f));
  } else {
    UIRect p = parent ? parent->rect : UIRect{{0, 0}, {float(screen.width), float(screen.height)}};
    // With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta 20, the width is 800 * 0.5 + 20 =
    // 420; a pivot of 0.5 makes the rect run from -210 to 210.
    Vec2 size = p.size() * (anchorMax - anchorMin) + sizeDelta;
    here.rect = {-pivot * size, (Vec2(1.0f) - pivot) * size};
    Mat4 parentToScreen = parent ? parent->toScreen : Mat4(1.0f);
    Vec2 aMin = p.min + anchorMin * p.size();
    Vec2 aMax = p.min + anchorMax * p.size();
    Vec2 pivotAt = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const SceneObject& o = sceneObject();
    // Read right to left: scale, turn, then move to the pivot's place in the parent. The rect has
    // its pivot at the origin, so scale and turn happen about the pivot.
    here.toScreen = parentToScreen * glm::translate(Mat4(1.0f), Vec3(pivotAt, 0.0f)) *
                    glm::mat4_cast(o.localRotation()) * glm::scale(Mat4(1.0f), o.localScale());
  }
  placedFrom_ = now;
  placed_ = here;
  // A fresh number tells the children, which hold the old one among their inputs, to place
  // themselves again. Being unique over all rects, it also exposes a change of parent.
  placement_ = ++placements_;
}

// Each level is brought up to date from the root rect down, once each: asking the parent at
// every level would redo the levels above again and again.
const ScreenRect::Placement& ScreenRect::Place() const {
  const ScreenRect* chain[kDeepest];
  int depth = 0;
  for (const ScreenRect* r = this; r && depth < kDeepest; r = r->parent_) {
    // Must come before the loop steps to r->parent_, which Link may replace.
    r->Link();
    chain[depth++] = r;
  }
  // A deeper tree than any screen has: the top of it is placed by a call of its own.
  const ScreenRect* aboveTop = depth == kDeepest ? chain[depth - 1]->parent_ : nullptr;
  // Place has to run before placement_ is read below, or the number could belong to an outdated
  // placement.
  const Placement* above = aboveTop ? &aboveTop->Place() : nullptr;
  std::uint64_t aboveNumber = aboveTop ? aboveTop->placement_ : 0;
  const ScreenSize screen{Screen::width(), Screen::height()};
  for (int i = depth - 1; i >= 0; --i) {
    const ScreenRect& r = *chain[i];
    r.Refresh(above, aboveNumber, screen);
    above = &r.placed_;
    aboveNumber = r.placement_;
  }
  return placed_;
}

Mat4 ScreenRect::localToScreen() const { return Place().toScreen; }

std::array<Vec2, 4> ScreenRect::ScreenCorners() const {
  const Placement& placed = Place();
  // cornersOf_ starts at 0 and a placed rect's number is at least 1, so the first call computes
  // the corners.
  if (cornersOf_ == placement_) return corners_;
  const UIRect& r = placed.rect;
  const Mat4& m = placed.toScreen;
  auto P = [&](float x, float y) {
    Vec4 s = m * Vec4(x, y, 0.0f, 1.0f);
    return Vec2(s.x, s.y);
  };
  corners_ = {P(r.min.x, r.min.y), P(r.min.x, r.max.y), P(r.max.x, r.max.y), P(r.max.x, r.min.y)};
  // Seeded with a real corner; starting from zero would stretch the box to the screen's origin.
  bounds_ = {corners_[0], corners_[0]};
  for (auto& p : corners_) {
    bounds_.min = glm::min(bounds_.min, p);
    bounds_.max = glm::max(bounds_.max, p);
  }
  cornersOf_ = placement_;
  return corners_;
}

UIRect ScreenRect::ScreenBounds() const {
  // Called for its side effect of bringing bounds_ up to date.
  ScreenCorners();
  return bounds_;
}

bool ScreenRect::ScreenToLocal(Vec2 screen, Vec2& local) const { return ToLocal(localToScreen(), screen, local); }

bool ScreenRect::ToLocal(const Mat4& m, Vec2 screen, Vec2& local) {
  // Only the plane's 2D part matters; a rectangle turned edge-on cannot be hit.
  glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
  // The determinant is the factor by which area grows, so a zero scale on x or y gives 0 and has
  // no inverse.
  float det = glm::determinant(a);
  if (std::abs(det) < 1e-8f) return false;
  local = glm::inverse(a) * (screen - Vec2(m[3]));
  return true;
}

bool ScreenRect::ContainsScreenPoint(Vec2 screen) const {
  const Placement& placed = Place();
  Vec2 local;
  return ToLocal(placed.toScreen, screen, local) && placed.rect.Contains(local);
}

}  // namespace engine
