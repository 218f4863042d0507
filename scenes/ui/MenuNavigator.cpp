/*
 * Turns key presses into focus changes and clicks on the buttons of the top scope. Each frame
 * first checks that the focus still belongs to that scope, then acts on at most one key; Move,
 * Step and Press repeat the check, so they can also be called directly. The focus is held
 * separately from its visibility: the mouse hides the frame without losing the place. The frame
 * painter reads both from the navigator whenever it draws.
 */
#include "scenes/ui/MenuNavigator.h"

#include <algorithm>
#include <limits>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenRect.h"
#include "game/ads/AdManager.h"
#include "game/core/QuietInstance.h"
#include "game/core/StuntSceneManager.h"

namespace scenes::ui {

using engine::Button;
using engine::Input;
using engine::Key;
using engine::Vec2;

namespace {

Vec2 Centre(const Button& b) {
  auto* r = b.GetComponent<engine::ScreenRect>();
  return r ? r->ScreenBounds().center() : Vec2{0.0f};
}

// Whether a button found in a scope's tree can take the focus.
bool Focusable(const Button& b) {
  return b.isActiveAndEnabled() && b.IsInteractable() && b.GetComponent<engine::ScreenRect>();
}

// Whether a button is one of the scope's candidates (see Candidates), asked without listing them.
bool IsCandidate(const Button& b, const FocusScope& scope) {
  const engine::SceneObject& o = b.sceneObject();
  const engine::SceneObject& top = scope.sceneObject();
  return Focusable(b) && !b.isBeingDestroyed() && o.activeInHierarchy() && (&o == &top || o.IsDescendantOf(top));
}

}  // namespace

FocusScope* MenuNavigator::TopScope() const {
  FocusScope* top = nullptr;
  // Each enabled scope replaces the one before, so the last found wins, and null means none is
  // open.
  for (FocusScope* s : engine::World::Current().FindAll<FocusScope>())
    if (s->isActiveAndEnabled()) top = s;
  return top;
}

std::vector<Button*> MenuNavigator::Candidates() const {
  std::vector<Button*> out;
  FocusScope* top = TopScope();
  if (!top) return out;
  for (Button* b : top->sceneObject().GetComponentsInChildren<Button>())
    if (Focusable(*b)) out.push_back(b);
  return out;
}

// Nothing is checked here. If the top scope has changed since the last check, the next one
// discards this choice in favour of firstFocus, even when the button is usable.
void MenuNavigator::Focus(Button* button) { focused_ = button; }

void MenuNavigator::KeepFocusValid() {
  FocusScope* top = TopScope();
  // A new top scope drops the old focus even if it would still be valid, so a popup opens on its
  // own first button.
  bool scopeChanged = top != scope_.get();
  scope_ = top;
  Button* current = focused_.get();
  // A focus still usable stays; the scope's buttons are only listed when it must move.
  if (!scopeChanged && current && top && IsCandidate(*current, *top)) return;
  std::vector<Button*> all = Candidates();
  // Cleared before the empty test, so a scope without usable buttons leaves nothing for Press to
  // click.
  focused_ = nullptr;
  if (all.empty()) return;
  Button* first = top && top->firstFocus ? top->firstFocus.get() : nullptr;
  // firstFocus counts only while it is a candidate; if it is disabled or outside the scope, the
  // first listed button takes over.
  focused_ = first && std::find(all.begin(), all.end(), first) != all.end() ? first : all.front();
}

void MenuNavigator::Move(Vec2 direction) {
  KeepFocusValid();
  Button* from = focused_.get();
  if (!from) return;
  Vec2 c = Centre(*from);
  Button* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Button* b : Candidates()) {
    if (b == from) continue;
    Vec2 d = Centre(*b) - c;
    float along = glm::dot(d, direction);
    // Skips buttons behind or level with the current one; the 1 pixel margin absorbs small
    // differences in alignment.
    if (along <= 1.0f) continue;
    // The cross product gives the sideways distance, as long as direction has length 1. Going
    // right, a button 200 ahead and in line scores 200, while one 100 ahead but 60 to the side
    // scores 100 + 150 = 250 and loses.
    float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Straight ahead wins over a nearer button far to the side.
    float score = along + 2.5f * across;
    if (score < bestScore) {
      bestScore = score;
      best = b;
    }
  }
  if (best) focused_ = best;
}

void MenuNavigator::Step(int by) {
  KeepFocusValid();
  std::vector<Button*> all = Candidates();
  if (all.empty()) return;
  auto it = std::find(all.begin(), all.end(), focused_.get());
  int i = it == all.end() ? 0 : int(it - all.begin());
  int n = int(all.size());
  // The remainder of a negative number is negative in C++, hence the added n: with three buttons,
  // stepping back from 0 gives -1, then 2.
  focused_ = all[std::size_t(((i + by) % n + n) % n)];
}

void MenuNavigator::Press() {
  KeepFocusValid();
  if (Button* b = focused_.get()) b->Click();
}

void MenuNavigator::Back() {
  if (FocusScope* top = TopScope()) top->onBack.Invoke();
}

void MenuNavigator::OnFrame() {
  // Runs before the early return below, so the mouse hides the frame even under an advert.
  if (glm::length(Input::pointerDelta()) > 0.5f || Input::GetPointerButtonDown(0)) showFocus = false;
  // An advert or a loading screen covers the menu: the keys are theirs.
  auto* ads = Game::QuietInstance<Game::Ads::AdManager>();
  auto* loader = Game::QuietInstance<StuntSceneManager>();
  if ((ads && ads->isDisplayingFullScreenAd()) || (loader && loader->IsLoading())) return;
  KeepFocusValid();
  bool shift = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
  // Also brings the frame back, as a side effect of asking. The else-if chain stops at the first
  // key found, so Left and Return pressed in the same frame only move.
  auto key = [&](Key k) {
    if (!Input::GetKeyDown(k)) return false;
    showFocus = true;
    return true;
  };
  if (key(Key::Left)) Move({-1, 0});
  else if (key(Key::Right)) Move({1, 0});
  else if (key(Key::Up)) Move({0, 1});
  else if (key(Key::Down)) Move({0, -1});
  else if (key(Key::Tab)) Step(shift ? -1 : 1);
  else if (key(Key::Return) || key(Key::Space)) Press();
  else if (key(Key::Escape)) Back();
}

void FocusFrame::Paint(engine::UIPaint& paint) const {
  MenuNavigator* nav = navigator.get();
  Button* b = nav && nav->showFocus ? nav->focused() : nullptr;
  auto* r = b ? b->GetComponent<engine::ScreenRect>() : nullptr;
  if (!r) return;
  engine::UIRect box = r->ScreenBounds();
  // With the default margin of 3 and thickness of 4, the frame's outer edge lies 7 pixels outside
  // the button.
  Vec2 lo = box.min - Vec2{margin}, hi = box.max + Vec2{margin};
  float t = thickness;
  engine::Color c = EffectiveColor();
  auto bar = [&](Vec2 a, Vec2 z) { paint.Quad({Vec2{a.x, a.y}, Vec2{a.x, z.y}, Vec2{z.x, z.y}, Vec2{z.x, a.y}}, c); };
  // The bottom and top bars include the corners and the side bars stop short of them, so nothing
  // is painted twice and a faded colour stays even.
  bar({lo.x - t, lo.y - t}, {hi.x + t, lo.y});  // bottom
  bar({lo.x - t, hi.y}, {hi.x + t, hi.y + t});  // top
  bar({lo.x - t, lo.y}, {lo.x, hi.y});          // left
  bar({hi.x, lo.y}, {hi.x + t, hi.y});          // right
}

}  // namespace scenes::ui
