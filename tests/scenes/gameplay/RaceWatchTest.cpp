#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/scene/SceneObject.h"
#include "scenes/gameplay/RaceWatch.h"
#include "support/TestWorld.h"

using engine::AnimalController;
using engine::Vec3;

namespace {

// How a random field is laid out.
struct FieldCase {
  std::string name;
  int horses;
  float length, width;  // of the field's ground, x by z
  bool rows;            // eight abreast in rows, as at the start
  float sameSpot;       // share of horses placed exactly on another one (equal gaps, ties)
};

std::string CaseName(const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; }

class ClosestGapTest : public TestWorld, public ::testing::WithParamInterface<FieldCase> {
 protected:
  std::vector<const AnimalController*> Field(unsigned seed) {
    const FieldCase& c = GetParam();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<const AnimalController*> out;
    for (int i = 0; i < c.horses; ++i) {
      engine::SceneObject& o = Create("h" + std::to_string(seed) + "_" + std::to_string(i));
      Vec3 at{u(rng) * c.width, 0.0f, u(rng) * c.length};
      if (c.rows) at = {float(i % 8) * 1.4f + u(rng) * 0.3f, 0.0f, -float(i / 8) * 3.0f + u(rng) * 0.5f};
      if (i > 0 && u(rng) < c.sameSpot) at = out[std::size_t(rng() % out.size())]->sceneObject().position();
      o.SetPosition(at);
      o.SetEulerAngles({0.0f, u(rng) * 360.0f, 0.0f});
      auto& a = o.AddComponent<AnimalController>();
      a.bodyLength = 1.0f + u(rng) * 2.0f;
      a.bodyWidth = a.bodyLength * (0.2f + u(rng) * 0.6f);
      out.push_back(&a);
    }
    return out;
  }
};

// The rule the walk stands for: every pair in list order, a running minimum.
float EveryPair(const std::vector<const AnimalController*>& bodies, float below) {
  float closest = below;
  for (std::size_t i = 0; i < bodies.size(); ++i)
    for (std::size_t k = i + 1; k < bodies.size(); ++k) closest = std::min(closest, bodies[i]->Clearance(*bodies[k]));
  return closest;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(ClosestGapTest, GivesExactlyTheAnswerOfEveryPair) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    auto bodies = Field(seed);
    // From the start of a race, from a close brush earlier on, and below anything met.
    for (float below : {1e6f, EveryPair(bodies, 1e6f) + 0.01f, 0.4f, -5.0f}) {
      float want = EveryPair(bodies, below), got = scenes::ClosestGap(bodies, below);
      EXPECT_TRUE(SameBits(want, got)) << "seed " << seed << " from " << below << ": " << got << " for " << want;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClosestGapTest,
    ::testing::Values(FieldCase{"StartRows", 64, 0, 0, true, 0.0f}, FieldCase{"AlongAStraight", 60, 300, 12, false, 0.0f},
                      FieldCase{"AcrossAWideBend", 60, 40, 200, false, 0.0f},
                      FieldCase{"FarApart", 20, 2000, 2000, false, 0.0f},
                      FieldCase{"StackedOnOneAnother", 40, 30, 30, false, 0.3f},
                      FieldCase{"TwoHorses", 2, 5, 5, false, 0.0f}),
    CaseName);

class ClosestGapEdgeTest : public TestWorld {};

TEST_F(ClosestGapEdgeTest, ABodyLostInNoMansLandIsLeftOut) {
  std::vector<const AnimalController*> bodies;
  for (Vec3 at : {Vec3(0, 0, 0), Vec3(std::numeric_limits<float>::quiet_NaN(), 0, 0), Vec3(0, 0, 2)}) {
    auto& a = Create("h").AddComponent<AnimalController>();
    a.sceneObject().SetPosition(at);
    a.bodyLength = 2.0f;
    a.bodyWidth = 1.0f;
    bodies.push_back(&a);
  }
  EXPECT_TRUE(SameBits(scenes::ClosestGap(bodies, 1e6f), EveryPair(bodies, 1e6f)));
  EXPECT_FLOAT_EQ(scenes::ClosestGap(bodies, 1e6f), 0.0f);  // nose to tail, just touching
}

}  // namespace
