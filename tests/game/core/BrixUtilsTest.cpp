/*
 * Checks two kinds of lookup: whether a layer's bit is set in a mask, and which objects and
 * components a search of the whole world returns. The mask cases are a table run through one
 * parameterised test, while the search builds a small scene with mixed flags and compares names in
 * order.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/core/BrixUtils.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using BRIXTOOLS::Utils::BrixUtils;
using namespace engine;

namespace {

struct MaskCase {
  std::uint32_t mask;
  int layer;
  bool expected;
};
// GoogleTest picks this up by argument-dependent lookup and prints it for a failing case, instead
// of the raw bytes of the struct.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << "mask " << c.mask << ", layer " << c.layer; }

class LayerMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMaskTest, TestsTheLayersBit) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(BrixUtils::Contains(c.mask, c.layer), c.expected) << "mask " << c.mask << " layer " << c.layer;
}

INSTANTIATE_TEST_SUITE_P(Masks, LayerMaskTest,
                         ::testing::Values(MaskCase{0, 0, false}, MaskCase{1, 0, true}, MaskCase{1, 1, false},
                                           MaskCase{1u << 8, 8, true}, MaskCase{~(1u << 8), 8, false},
                                           MaskCase{0xFFFFFFFFu, 31, true}, MaskCase{1u << 31, 31, true},
                                           MaskCase{1u << 31, 30, false},
                                           MaskCase{1, 32, true},   // wraps to layer 0
                                           MaskCase{2, 33, true},   // wraps to layer 1
                                           MaskCase{1u << 31, -1, true}),
    [](const ::testing::TestParamInfo<MaskCase>& info) {
      int layer = info.param.layer;
      // Test names may not hold a minus sign, so layer -1 is spelled "Minus1"; the names must also
      // differ from each other within the suite.
      return "Mask" + std::to_string(info.param.mask) + "Layer" + (layer < 0 ? "Minus" : "") +
             std::to_string(layer < 0 ? -layer : layer);
    });  // -1 wraps to 31

struct Saveable : Component {};

class SceneSearchTest : public TestWorld {};

TEST_F(SceneSearchTest, FindsActiveAndInactiveButNotHiddenObjects) {
  SceneObject& a = Create("a");
  a.AddComponent<Saveable>();
  SceneObject& off = a.CreateChild("off");
  off.AddComponent<Saveable>();
  off.SetActive(false);
  SceneObject& noEdit = Create("noEdit");
  noEdit.AddComponent<Saveable>();
  noEdit.SetHideFlags(HideFlags::NotEditable);
  SceneObject& hidden = Create("hidden");
  hidden.AddComponent<Saveable>();
  hidden.SetHideFlags(HideFlags::HideAndDontSave);
  SceneObject& other = Create("otherFlags");  // only the two exact values are left out
  other.AddComponent<Saveable>();
  other.SetHideFlags(HideFlags::NotEditable | 1);
  SceneObject& kept = Create("kept");
  kept.AddComponent<Saveable>();
  // From here on the object is listed after those of the scene, which is why "kept" comes behind
  // "plain" below although it was created first.
  world().KeepAcrossScenes(kept);
  Create("plain");

  std::vector<std::string> names;
  for (Saveable* s : BrixUtils::GetObjectsInSceneAll<Saveable>()) names.push_back(s->sceneObject().name());
  // "plain" is missing because it has no Saveable, "noEdit" and "hidden" because of their flags.
  EXPECT_EQ(names, (std::vector<std::string>{"a", "off", "otherFlags", "kept"}));

  std::vector<std::string> objects;
  for (SceneObject* o : BrixUtils::GetSceneObjectsInSceneAll()) objects.push_back(o->name());
  EXPECT_EQ(objects, (std::vector<std::string>{"a", "off", "otherFlags", "plain", "kept"}));
}

}  // namespace
