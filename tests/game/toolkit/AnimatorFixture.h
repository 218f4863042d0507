#pragma once
// A screen panel with one animator on it, set up the way a scene builder does: the fields are set
// before the component is created, so it records them as authored.

#include <functional>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/ScreenRect.h"
#include "support/TestWorld.h"
#include "../../engine/ui/UITestSupport.h"

class AnimatorFixture : public TestWorld {
 protected:
  // The panel sits with its bottom-left corner at `at`, in pixels.
  template <class A>
  A& Animated(std::function<void(A&)> set, engine::Vec2 at = {0, 0}) {
    world().BeginBatch();
    engine::SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
    panel = &ui_test::Box(canvas, "Panel", at, {300, 200});
    auto& a = panel->AddComponent<A>();
    set(a);
    a.onAnimationStart.Add([this] { ++started; });
    a.onAnimationFinished.Add([this] { ++finished; });
    world().EndBatch();
    return a;
  }
  engine::ScreenRect& rect() { return *panel->GetComponent<engine::ScreenRect>(); }
  engine::Vec2 at() { return rect().anchoredPosition; }
  void Hide() { panel->SetActive(false); }
  void Show() { panel->SetActive(true); }

  engine::SceneObject* panel = nullptr;
  int started = 0;
  int finished = 0;
};
