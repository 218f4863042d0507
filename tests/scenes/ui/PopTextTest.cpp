/*
 * Follows one pop text through its one second of life: it rises, fades, holds still while the time
 * scale is 0, and is destroyed at the end.
 */
#include "scenes/ui/PopText.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "support/TestWorld.h"

namespace {

class PopTextTest : public TestWorld {};

TEST_F(PopTextTest, RisesFadesAndCleansItselfAwayOnGameTime) {
  engine::SceneObject& canvas = Create("canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& pop = scenes::ui::PopText(canvas, "+1", {0, 0}, engine::Color::White(), 30, 1.0f);
  engine::Ref<engine::SceneObject> ref(pop);
  float startY = pop.GetComponent<engine::ScreenRect>()->anchoredPosition.y;
  StepSeconds(0.5f);
  ASSERT_TRUE(ref);
  EXPECT_GT(pop.GetComponent<engine::ScreenRect>()->anchoredPosition.y, startY + 20.0f);
  StepSeconds(0.25f);
  EXPECT_LT(pop.GetComponentInChildren<engine::Text>()->color.a, 0.6f);
  engine::Time::SetTimeScale(0.0f);  // a paused game keeps it where it is
  // These are 120 frames with no game time passing; the text has used 0.75 s, so the 0.35 s after
  // the pause takes it past its end at 1 s.
  StepSeconds(2.0f);
  ASSERT_TRUE(ref);
  engine::Time::SetTimeScale(1.0f);
  StepSeconds(0.35f);
  EXPECT_FALSE(ref);
}

}  // namespace
