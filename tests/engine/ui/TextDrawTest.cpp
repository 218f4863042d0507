#include <gtest/gtest.h>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class TextDrawTest : public TestWorld {
 protected:
  // A white label of `words` on a pixel canvas, its rectangle from `at` (bottom left) and `size` big.
  Text& LabelAt(Vec2 at, Vec2 size, const char* words) {
    SceneObject& canvas = ui_test::PixelCanvas(Create("Canvas"));
    SceneObject& box = canvas.CreateChild("Label");
    auto& r = box.AddComponent<ScreenRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = at;
    r.sizeDelta = size;
    auto& text = box.AddComponent<Text>(words);
    text.color = Color::White();
    return text;
  }

  // Pixels inside a box that differ clearly from the background colour.
  static int Inked(const Texture& t, UIRect box, Color background) {
    int n = 0;
    for (int y = int(box.min.y); y < int(box.max.y); ++y)
      for (int x = int(box.min.x); x < int(box.max.x); ++x) {
        Color c = t.GetPixel(x, t.height() - 1 - y);  // texture rows run top down
        if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > 0.3f) ++n;
      }
    return n;
  }
};

TEST_F(TextDrawTest, LabelDrawsInkInsideItsRectangleOnly) {
  Text& text = LabelAt({100, 100}, {300, 80}, "Gallop 1st");
  text.fontSize = 40;
  Step();
  Texture frame = world().GetSystem<RenderSystem>()->CaptureFrame();
  ASSERT_EQ(frame.width(), Screen::width());
  Color bg = frame.GetPixel(5, 5);
  int inside = Inked(frame, {{100, 100}, {400, 180}}, bg);
  EXPECT_GT(inside, 200);
  EXPECT_EQ(Inked(frame, {{500, 300}, {800, 500}}, bg), 0);

  // Other words, other pixels; no text, no ink.
  text.SetText("");
  Step();
  Texture empty = world().GetSystem<RenderSystem>()->CaptureFrame();
  EXPECT_EQ(Inked(empty, {{100, 100}, {400, 180}}, bg), 0);
}

TEST_F(TextDrawTest, AlignmentMovesTheInk) {
  Text& text = LabelAt({0, 0}, {600, 100}, "ab");
  text.alignment = TextAlign::MiddleLeft;
  Step();
  auto* rs = world().GetSystem<RenderSystem>();
  Texture left = rs->CaptureFrame();
  Color bg = left.GetPixel(700, 700);
  EXPECT_GT(Inked(left, {{0, 0}, {100, 100}}, bg), 20);
  EXPECT_EQ(Inked(left, {{500, 0}, {600, 100}}, bg), 0);
  text.alignment = TextAlign::MiddleRight;
  Texture right = rs->CaptureFrame();
  EXPECT_EQ(Inked(right, {{0, 0}, {100, 100}}, bg), 0);
  EXPECT_GT(Inked(right, {{500, 0}, {600, 100}}, bg), 20);
}

// Between two pixels each screen row samples the text's picture on a row boundary, and a stroke one
// pixel thick (the middle bar of an E) can drop out: a level label is drawn on the whole pixel.
TEST_F(TextDrawTest, ALabelBetweenPixelsIsDrawnOnTheWholePixel) {
  Text& text = LabelAt({100.5f, 100.5f}, {300, 40}, "OBJECTIVE 2 OF 2");
  text.fontSize = 16;
  text.alignment = TextAlign::UpperLeft;  // the block's corner is the rectangle's
  Step();
  auto* rs = world().GetSystem<RenderSystem>();
  Texture between = rs->CaptureFrame();
  text.sceneObject().GetComponent<ScreenRect>()->anchoredPosition = {101.0f, 101.0f};
  Step();
  Texture whole = rs->CaptureFrame();
  ASSERT_EQ(between.width(), whole.width());
  int differing = 0;
  for (int y = 0; y < whole.height(); ++y)
    for (int x = 0; x < whole.width(); ++x)
      if (between.GetPixel(x, y) != whole.GetPixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
}

}  // namespace
