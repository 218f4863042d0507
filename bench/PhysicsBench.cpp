// Collision costs on a course-sized scene: a 1 km ground of 20,000 triangles, 400 fence posts,
// 12 checkpoint volumes. The race casts a handful of probes per horse per frame and steps physics
// 50 times a second, so a thousand casts and a step with every horse inside a trigger must stay
// well inside a 16 ms frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/physics/CollisionWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

struct Counter : Component {
  int stays = 0;
  void OnTriggerStaying(Collider&) override { ++stays; }
};

struct Course {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<SceneObject*> horses;
  std::vector<Vec3> gates;

  explicit Course(int horseCount) {
    // Rolling ground: 100 x 100 cells of 10 units.
    std::vector<Vec3> v;
    std::vector<int> idx;
    const int n = 100;
    for (int z = 0; z <= n; ++z)
      for (int x = 0; x <= n; ++x) {
        float px = x * 10.0f - 500.0f, pz = z * 10.0f - 500.0f;
        v.emplace_back(px, 0.5f * std::sin(px * 0.02f) * std::cos(pz * 0.02f), pz);
      }
    for (int z = 0; z < n; ++z)
      for (int x = 0; x < n; ++x) {
        int a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
        idx.insert(idx.end(), {a, c, b, b, c, d});
      }
    world->CreateObject("ground").AddComponent<MeshCollider>().SetMesh(v, idx);
    // Fence posts on two rings round an oval track.
    for (int i = 0; i < 400; ++i) {
      float t = i * 6.2831853f / 200.0f;
      float r = i < 200 ? 300.0f : 340.0f;
      SceneObject& post = world->CreateObject("post");
      post.SetPosition({r * std::cos(t), 1.0f, 1.4f * r * std::sin(t)});
      auto& b = post.AddComponent<BoxCollider>();
      b.size = {0.3f, 2.0f, 6.0f};
      b.isStatic = true;
    }
    for (int i = 0; i < 12; ++i) {
      float t = i * 6.2831853f / 12.0f;
      gates.emplace_back(320.0f * std::cos(t), 2.0f, 1.4f * 320.0f * std::sin(t));
      SceneObject& gate = world->CreateObject("checkpoint");
      gate.SetPosition(gates.back());
      auto& b = gate.AddComponent<BoxCollider>();
      b.size = {40.0f, 4.0f, 40.0f};
      b.isTrigger = true;
      b.isStatic = true;
      gate.AddComponent<Counter>();
    }
    Random::Seed(7);
    for (int i = 0; i < horseCount; ++i) {
      SceneObject& h = world->CreateObject("horse");
      Vec3 g = gates[i % gates.size()];
      h.SetPosition(g + Vec3(Random::Range(-15.0f, 15.0f), -1.0f, Random::Range(-15.0f, 15.0f)));
      auto& c = h.AddComponent<CapsuleCollider>();
      c.center = {0, 1, 0};
      c.radius = 0.5f;
      c.height = 2.0f;
      horses.push_back(&h);
    }
    CollisionWorld::Current().SyncTransforms();
  }
};

void BM_Raycast1000(benchmark::State& state) {
  Course course(8);
  Random::Seed(1);
  std::vector<Vec3> from;
  for (int i = 0; i < 1000; ++i) from.emplace_back(Random::Range(-480.0f, 480.0f), 3.0f, Random::Range(-480.0f, 480.0f));
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
      // Alternately a stall's ground ray and a boundary probe along the track.
      Vec3 dir = i % 2 ? Vec3(0, -1, 0) : Vec3(std::cos(i * 0.1f), 0, std::sin(i * 0.1f));
      hits += Physics::Raycast(from[i], dir, 5.0f, Physics::kDefaultRaycastLayers).has_value();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

void BM_SphereCast1000(benchmark::State& state) {
  Course course(8);
  Random::Seed(2);
  std::vector<Vec3> from;
  for (int i = 0; i < 1000; ++i) {
    float t = Random::Range(0.0f, 6.2831853f);
    from.emplace_back(320.0f * std::cos(t), 1.0f, 1.4f * 320.0f * std::sin(t));  // on the track
  }
  for (auto _ : state) {
    int hits = 0;
    for (int i = 0; i < 1000; ++i) {
      Vec3 dir{std::cos(i * 0.37f), 0, std::sin(i * 0.37f)};
      hits += Physics::SphereCast(from[i], 0.5f, dir, 5.0f, Physics::kDefaultRaycastLayers).has_value();
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SphereCast1000)->Unit(benchmark::kMicrosecond);

// One fixed step with every horse moved a little and standing inside a checkpoint volume.
void BM_FixedStepHorsesInTriggers(benchmark::State& state) {
  Course course(static_cast<int>(state.range(0)));
  CollisionWorld& cw = CollisionWorld::Current();
  float wobble = 0.0f;
  for (auto _ : state) {
    wobble = wobble > 0.0f ? -0.05f : 0.05f;  // back and forth, so every horse stays inside
    for (SceneObject* h : course.horses) h->SetPosition(h->position() + Vec3(wobble, 0, 0));
    cw.OnFixedStep();
  }
}
BENCHMARK(BM_FixedStepHorsesInTriggers)->Arg(8)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
