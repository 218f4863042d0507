#include "engine/render/Texture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A painted texture draws itself the first time anything looks at its pixels, once, and a write
// made before that lands on top of the painting rather than under it.
TEST(TextureTest, APainterRunsOnceWhenThePixelsAreFirstLookedAt) {
  Texture t(4, 2);
  int runs = 0;
  t.SetPainter([&runs](Texture& self) {
    ++runs;
    self.Fill(Color::White());
  });
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.painted());
  t.SetPixel(1, 1, Color::Black());
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(t.painted());
  EXPECT_EQ(t.GetRGBA(0, 0), 0xffffffffu);
  EXPECT_EQ(t.GetRGBA(1, 1), 0x000000ffu);
  (void)t.bytes();
  EXPECT_EQ(runs, 1);

  Texture later(2, 2);
  later.SetPainter([](Texture& self) { self.Fill(Color::Black()); });
  EXPECT_EQ(later.bytes()[3], 255);  // alpha of the first pixel, painted on reading the bytes
}

// One made with its painter holds no pixels until then, and starts clear under the painting.
TEST(TextureTest, APictureMadeWithItsPainterIsClearUnderThePaintingAndFullSize) {
  int runs = 0;
  Texture t(3, 2, [&runs](Texture& self) {
    ++runs;
    self.SetPixel(0, 0, Color::White());
  });
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.height(), 2);
  EXPECT_FALSE(t.painted());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(t.GetRGBA(2, 1), 0x00000000u);
  EXPECT_EQ(t.GetRGBA(0, 0), 0xffffffffu);
  EXPECT_EQ(t.bytes().size(), 3u * 2u * 4u);
  EXPECT_EQ(runs, 1);
}

}  // namespace
