/*
 * Renders simple boxes without a window and reads the pixels back, from a render target, a PNG
 * file or a screenshot. The fixture's camera clears to plain blue with no sky, so a blue pixel
 * means nothing was drawn there. Scenes are built first and stepped before rendering. The PNG
 * tests need no scene and use textures directly, with the world's data folder for their files.
 */
#include "engine/render/RenderTarget.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class RenderTargetTest : public TestWorld {
 protected:
  RenderSystem& renderer() { return *world().GetSystem<RenderSystem>(); }
  Camera& MakeCamera() {
    SceneObject& o = Create("Cam");
    auto& cam = o.AddComponent<Camera>();
    cam.drawSky = false;
    cam.backgroundColor = Color::Blue();
    return cam;
  }
  // The mesh is centred on its own origin, so the object's position alone places the box. Slot 0
  // takes the single material given here.
  MeshRenderer& MakeBox(Vec3 at, Vec3 size, Color color) {
    auto mesh = std::make_shared<Mesh>();
    mesh->AddBox(0, {0, 0, 0}, size);
    SceneObject& o = Create("Box");
    o.SetPosition(at);
    return o.AddComponent<MeshRenderer>(mesh, std::vector<MaterialPtr>{std::make_shared<Material>("M", color)});
  }
};

TEST_F(RenderTargetTest, CameraDrawsMeshesIntoTheTarget) {
  Camera& cam = MakeCamera();
  MakeBox({0, 0, 5}, {1, 1, 1}, Color::Red());
  Step();
  RenderTarget target(64, 48);
  ASSERT_TRUE(renderer().Render(cam, target));
  EXPECT_EQ(target.framesDrawn(), 1u);
  Color centre = target.pixels().GetPixel(32, 24);
  // Loose bounds rather than exact red, so the shade that lighting gives the face does not matter.
  EXPECT_GT(centre.r, 0.3f);
  EXPECT_LT(centre.b, 0.1f);
  Color corner = target.pixels().GetPixel(1, 1);
  EXPECT_GT(corner.b, 0.9f);
  EXPECT_LT(corner.r, 0.1f);
}

TEST_F(RenderTargetTest, NearerMeshCoversFartherOne) {
  Camera& cam = MakeCamera();
  // Added near first, so only sorting by depth can put it on top.
  MakeBox({0, 0, 4}, {1, 1, 1}, Color::Green());
  // Both boxes cover the centre pixel, so drawing in the order they were added would leave red
  // there.
  MakeBox({0, 0, 9}, {4, 4, 1}, Color::Red());
  Step();
  RenderTarget target(64, 64);
  ASSERT_TRUE(renderer().Render(cam, target));
  Color centre = target.pixels().GetPixel(32, 32);
  EXPECT_GT(centre.g, 0.3f);
  EXPECT_LT(centre.r, 0.1f);
}

TEST_F(RenderTargetTest, EmptySlotDrawsMagentaAndHiddenRendererNothing) {
  Camera& cam = MakeCamera();
  MeshRenderer& box = MakeBox({0, 0, 5}, {1, 1, 1}, Color::Red());
  // The mesh still uses slot 0, which now has no material behind it.
  box.SetMaterials({});
  Step();
  RenderTarget target(32, 32);
  ASSERT_TRUE(renderer().Render(cam, target));
  Color c = target.pixels().GetPixel(16, 16);
  // Red is the telling channel, since the blue background alone would satisfy the check on blue.
  EXPECT_GT(c.r, 0.3f);
  EXPECT_GT(c.b, 0.3f);
  box.visible = false;
  // The same target is drawn again with no step between, so the flag must take effect at render
  // time and the earlier magenta must be cleared.
  ASSERT_TRUE(renderer().Render(cam, target));
  EXPECT_EQ(target.pixels().GetPixel(16, 16), Color::Blue());
}

TEST_F(RenderTargetTest, PngIsWrittenAndReadBackWithSizeAndPixels) {
  Texture t(7, 5, Color::Black());
  t.SetPixel(0, 0, Color::Red());
  // The last pixel of the 7 x 5 picture, so swapped sides or flipped rows would show. Alpha 0.5 is
  // 127.5 of 255 and is expected back as 0x80, or 128.
  t.SetPixel(6, 4, Color(0.0f, 1.0f, 0.0f, 0.5f));
  t.SetPixel(3, 2, Color::FromBytes(10, 20, 30, 255));
  auto file = dataDir() / "t.png";
  std::string error;
  ASSERT_TRUE(t.SavePng(file, &error)) << error;
  auto back = Texture::LoadPng(file, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width(), 7);
  EXPECT_EQ(back->height(), 5);
  EXPECT_EQ(back->GetRGBA(0, 0), 0xFF0000FFu);
  EXPECT_EQ(back->GetRGBA(6, 4), 0x00FF0080u);
  // Red is in the top byte and alpha in the lowest: 10, 20, 30, 255 reads as 0A 14 1E FF.
  EXPECT_EQ(back->GetRGBA(3, 2), 0x0A141EFFu);
  EXPECT_EQ(back->GetRGBA(1, 1), 0x000000FFu);
}

TEST_F(RenderTargetTest, DamagedOrMissingPngIsAnErrorNotACrash) {
  auto file = dataDir() / "bad.png";
  // The first four bytes match a real PNG signature and the rest do not, so looking at the start
  // alone would accept this file.
  std::ofstream(file) << "\x89PNG not really";
  std::string error;
  EXPECT_EQ(Texture::LoadPng(file, &error), nullptr);
  EXPECT_NE(error.find("bad.png"), std::string::npos);
  EXPECT_EQ(Texture::LoadPng(dataDir() / "none.png", &error), nullptr);
  // A default texture has no pixels to write; the next case has pixels but names folders that do
  // not exist.
  EXPECT_FALSE(Texture().SavePng(dataDir() / "empty.png", &error));
  EXPECT_FALSE(Texture(2, 2).SavePng(dataDir() / "no" / "such" / "dir.png", &error));
}

TEST_F(RenderTargetTest, HeadlessScreenshotOfTheRequestedFrame) {
  MakeCamera();
  MakeBox({0, 0, 5}, {1, 1, 1}, Color::Red());
  auto file = dataDir() / "shot.png";
  // Only a request: the file is written while the world steps, and six steps carry the run past
  // frame 3.
  renderer().RequestScreenshot(file, 3);
  Step(6);  // frame numbers count from the run's first frame
  auto shot = Texture::LoadPng(file);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), Screen::width());
  EXPECT_EQ(shot->height(), Screen::height());
  Color c = shot->GetPixel(Screen::width() / 2, Screen::height() / 2);
  EXPECT_GT(c.r, 0.3f);
  EXPECT_FALSE(renderer().screenshotPending());
}

}  // namespace
