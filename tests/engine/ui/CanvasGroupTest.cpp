// How canvas groups nest up the tree: what counts, and where a group that ignores its parents
// ends the walk. The kept list of a control's groups must give the same answer as the walk.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The three levels of one branch, handed to a case so that it can put groups on them. It only
// refers to objects owned by the world.
struct Chain {
  SceneObject& root;
  SceneObject& panel;  // between the two, with no group unless a case adds one
  SceneObject& leaf;
};

// One arrangement of groups and the three answers expected at the leaf.
struct NestingCase {
  const char* name;
  std::function<void(Chain&)> groups;
  float alpha;
  bool interactable;
  bool blocksInput;
};

class CanvasGroupNestingTest : public TestWorld, public ::testing::WithParamInterface<NestingCase> {};

// Returns the new group so that a case can set the rarer switches on it in the same statement.
CanvasGroup& Group(SceneObject& on, float alpha, bool interactable = true) {
  auto& g = on.AddComponent<CanvasGroup>();
  g.alpha = alpha;
  g.interactable = interactable;
  return g;
}

TEST_P(CanvasGroupNestingTest, CombinesTheGroupsThatCount) {
  SceneObject& root = Create("Root");
  SceneObject& panel = root.CreateChild("Panel");
  Chain chain{root, panel, panel.CreateChild("Leaf")};
  GetParam().groups(chain);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(chain.leaf), GetParam().alpha);
  EXPECT_EQ(CanvasGroup::EffectiveInteractable(chain.leaf), GetParam().interactable);
  EXPECT_EQ(CanvasGroup::EffectiveBlocksInput(chain.leaf), GetParam().blocksInput);
  // Starts with an empty list, so this compares a freshly gathered one with the walk.
  CanvasGroupsAbove kept;
  EXPECT_EQ(kept.Interactable(chain.leaf), GetParam().interactable);
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, CanvasGroupNestingTest,
    ::testing::Values(
        NestingCase{"NoGroups", [](Chain&) {}, 1.0f, true, true},
        NestingCase{"AlphasMultiplyAndAnyGroupTurnsControlsOff",
                    [](Chain& c) {
                      // 0.5 times 0.5 gives 0.25. The root alone turns controls off and the leaf
                      // alone lets input through: one group saying no is enough for either.
                      Group(c.root, 0.5f, false);
                      Group(c.leaf, 0.5f).blocksInput = false;
                    },
                    0.25f, false, false},
        NestingCase{"AGroupIgnoringItsParentsHidesThoseAbove",
                    [](Chain& c) {
                      // Neither of the root's refusals reaches the leaf, and its alpha is left out
                      // too: 0.8, not 0.4.
                      Group(c.root, 0.5f, false).blocksInput = false;
                      Group(c.leaf, 0.8f).ignoreParentGroups = true;
                    },
                    0.8f, true, true},
        NestingCase{"TheWalkStopsAtTheNearestIgnoringGroup",
                    [](Chain& c) {
                      // Leaf and panel give 0.25. Had the root counted as well, the result would
                      // be 0.125 with controls off.
                      Group(c.root, 0.5f, false);
                      Group(c.panel, 0.5f).ignoreParentGroups = true;
                      Group(c.leaf, 0.5f);
                    },
                    0.25f, true, true},
        NestingCase{"OtherGroupsOnTheIgnoringOneStillCount",
                    [](Chain& c) {
                      // The walk ends only after the whole object has been read: 1.0 times 0.5
                      // from the leaf's two groups, with the second turning controls off. The root
                      // would have made it 0.25.
                      Group(c.root, 0.5f);
                      Group(c.leaf, 1.0f).ignoreParentGroups = true;
                      Group(c.leaf, 0.5f, false);  // after it on the same object
                    },
                    0.5f, false, true},
        NestingCase{"ASwitchedOffGroupNeitherCountsNorEndsTheWalk",
                    [](Chain& c) {
                      // Only the root counts, giving 0.5. If the disabled group counted, the
                      // result would be 0.1 with its parents ignored, or 0.05 with them.
                      Group(c.root, 0.5f, false);
                      CanvasGroup& off = Group(c.leaf, 0.1f, false);
                      off.ignoreParentGroups = true;
                      off.SetEnabled(false);
                    },
                    0.5f, false, true}),
    [](const ::testing::TestParamInfo<NestingCase>& info) { return std::string(info.param.name); });

}  // namespace
