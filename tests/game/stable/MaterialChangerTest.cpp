/*
 * Checks repainting, where one material is put into the listed slots of the listed renderers and
 * the other slots keep theirs. Each test builds renderers with known materials, gives them to a
 * changer together with slot indexes, and compares the slots afterwards. Materials are shared
 * pointers, so these comparisons are by identity, and the use count shows whether anything else
 * still holds on to one.
 */
#include "game/stable/MaterialChanger.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;
using BRIXTOOLS::Utils::MaterialChanger;

namespace {

class MaterialChangerTest : public TestWorld {
 protected:
  MaterialPtr a = std::make_shared<Material>("A", Color::Red());
  MaterialPtr b = std::make_shared<Material>("B", Color::Green());
  MaterialPtr c = std::make_shared<Material>("C", Color::Blue());
  MaterialPtr paint = std::make_shared<Material>("Chestnut", Color(0.55f, 0.3f, 0.15f));

  MeshRenderer& Renderer(const std::string& name, std::vector<MaterialPtr> slots) {
    // An empty mesh is enough, since only the material slots are looked at.
    return Create(name).AddComponent<MeshRenderer>(std::make_shared<Mesh>(), std::move(slots));
  }
};

TEST_F(MaterialChangerTest, PaintsListedSlotsOfEveryRendererAndKeepsTheRest) {
  MeshRenderer& body = Renderer("Body", {a, b, c});
  MeshRenderer& legs = Renderer("Legs", {c, a, b});
  auto& changer = Create("BodySkin").AddComponent<MaterialChanger>();
  changer.renderers = {&body, &legs};
  changer.indexes = {0, 2};
  changer.newMaterial = paint;
  // With no argument the changer uses newMaterial; the other tests pass the material in.
  changer.ChangeMaterial();
  EXPECT_EQ(body.materials(), (std::vector<MaterialPtr>{paint, b, paint}));
  EXPECT_EQ(legs.materials(), (std::vector<MaterialPtr>{paint, a, paint}));
  // The very material, shared, not a copy; and the material itself is untouched.
  EXPECT_EQ(body.material(0).get(), paint.get());
  EXPECT_EQ(paint->color, Color(0.55f, 0.3f, 0.15f));
}

TEST_F(MaterialChangerTest, SlotBeyondARendererIsSkippedWithOneLogLine) {
  MeshRenderer& three = Renderer("Three", {a, b, c});
  MeshRenderer& one = Renderer("One", {a});
  auto& changer = Create("HairChanger").AddComponent<MaterialChanger>();
  changer.renderers = {&three, &one};
  // Only index 2 on the first renderer exists. The rest miss, negative one included, yet the whole
  // call may log just one line.
  changer.indexes = {2, 5, -1};
  LogCapture log;
  changer.ChangeMaterial(paint);
  EXPECT_EQ(three.materials(), (std::vector<MaterialPtr>{a, b, paint}));
  EXPECT_EQ(one.materials(), (std::vector<MaterialPtr>{a}));  // nothing written past its one slot
  EXPECT_EQ(log.Count("MaterialChanger"), 1);
  EXPECT_TRUE(log.Contains("One"));
}

TEST_F(MaterialChangerTest, NoIndexesOrGoneRenderersChangeNothing) {
  MeshRenderer& body = Renderer("Body", {a, b, c});
  auto& changer = Create("Changer").AddComponent<MaterialChanger>();
  changer.renderers = {&body};
  changer.ChangeMaterial(paint);
  EXPECT_EQ(body.materials(), (std::vector<MaterialPtr>{a, b, c}));
  changer.indexes = {1};
  Destroy(body.sceneObject());
  // Lets the destruction finish, so the changer is left with a reference to a renderer that no
  // longer exists.
  Step();
  LogCapture log;
  changer.ChangeMaterial(paint);  // the renderer is gone: skipped quietly
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(MaterialChangerTest, RepaintingManyTimesMakesNoCopies) {
  MeshRenderer& body = Renderer("Body", {a, b});
  auto& changer = Create("Changer").AddComponent<MaterialChanger>();
  changer.renderers = {&body};
  changer.indexes = {0};
  // Measured first, so that the fixture's own reference cancels out.
  long before = paint.use_count();
  // Even rounds paint c and odd ones paint the chestnut, so the last round, 99, leaves the
  // chestnut in the slot. If old references were kept, its use count would grow with each of its
  // 50 rounds.
  for (int i = 0; i < 100; ++i) changer.ChangeMaterial(i % 2 ? paint : c);
  EXPECT_EQ(body.material(0), paint);
  EXPECT_EQ(paint.use_count(), before + 1);  // held by its one slot, nothing else
}

}  // namespace
