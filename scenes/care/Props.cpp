/*
 * Builds the care scenes' props from boxes, cylinders and cones. Each prop function makes or
 * reuses a mesh, creates a child object under the given parent, and hands the mesh to AddMesh with
 * its materials from Paint or the scenery set. Props of a fixed shape keep one static mesh shared
 * by all their copies, while those shaped by a size, length or radius build a new mesh on each
 * call. Materials made by Paint are shared by name across all of these props.
 */
#include "scenes/care/Props.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "scenes/models/Models.h"

namespace scenes::care {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// The first call for a name decides its colour; later calls get that same material back and their
// colour is ignored. Props that need different colours therefore need different names, and a
// change to a returned material shows on everything painted with that name.
engine::MaterialPtr Paint(const std::string& name, Color color) {
  static std::map<std::string, engine::MaterialPtr> made;
  auto& m = made[name];
  if (!m) m = std::make_shared<engine::Material>(name, color);
  return m;
}

engine::SpritePtr DiscSprite() {
  static engine::SpritePtr disc = [] {
    constexpr int kSize = 128;
    auto t = std::make_shared<engine::Texture>(kSize, kSize, Color::Clear());
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // Pixel centres are mapped to -1..1 across the texture, so the disc's radius is 1, or 64
        // pixels.
        float dx = (float(x) + 0.5f) / kSize * 2.0f - 1.0f, dy = (float(y) + 0.5f) / kSize * 2.0f - 1.0f;
        // The distance inside the rim, in pixels, becomes the alpha, which gives an edge one pixel
        // soft. Pixel (127, 63) lies about 0.992 from the middle, so (1 - 0.992) * 64 is about
        // 0.5; the corners come out negative and are clamped to 0.
        float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * kSize * 0.5f, 0.0f, 1.0f);
        t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, edge});
      }
    return std::make_shared<engine::Sprite>("Disc", Color::White(), t);
  }();
  return disc;
}

// The order of the slots must match the slot numbers used when the mesh was built: the bucket
// draws its side into 0 and its rim into 1, so its side material comes first.
engine::MeshRenderer& AddMesh(SceneObject& o, MeshPtr mesh, std::vector<engine::MaterialPtr> slots) {
  return o.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(slots));
}

namespace {

// The builder is a plain function pointer, so its lambda can't capture anything. That suits shapes
// without parameters; sized props fill their mesh themselves.
MeshPtr Made(const char* name, void (*build)(Mesh&)) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  build(*m);
  return m;
}

SceneObject& Placed(SceneObject& parent, const std::string& name, Vec3 at, float turn) {
  SceneObject& o = parent.CreateChild(name);
  o.SetLocalPosition(at);
  o.SetLocalEulerAngles({0.0f, turn, 0.0f});
  return o;
}

}  // namespace

SceneObject& Bucket(SceneObject& parent, const std::string& name, Vec3 at) {
  // Made once and shared by every bucket, so a change to this mesh at run time would show on all
  // of them.
  static MeshPtr mesh = Made("Bucket", [](Mesh& m) {
    m.AddCylinder(0, {0, 0, 0}, 0.55f, 0.36f, 0.46f, 12);
    m.AddCylinder(1, {0, 0.5f, 0}, 0.06f, 0.47f, 0.48f, 12);
  });
  SceneObject& o = Placed(parent, name, at, 0.0f);
  AddMesh(o, mesh, {Paint("BucketSide", {0.35f, 0.55f, 0.75f}), Paint("BucketRim", {0.8f, 0.82f, 0.85f})});
  return o;
}

SceneObject& BucketFill(SceneObject& bucket, Color color) {
  // The mesh is one unit high, so the object's y scale is the depth of the feed. With the 0.02
  // offset below, a scale of 0.5 puts the surface at 0.52, just under the top of the 0.55 high
  // side.
  static MeshPtr mesh = Made("BucketFill", [](Mesh& m) { m.AddCylinder(0, {0, 0, 0}, 1.0f, 0.36f, 0.47f, 12); });
  SceneObject& o = bucket.CreateChild("Fill");
  o.SetLocalPosition({0, 0.02f, 0});
  o.SetLocalScale({1.0f, 0.001f, 1.0f});
  // The name carries red and green as whole numbers, so each feed colour gets its own material:
  // red 0.9 and green 0.78 give "Fill229198". Blue isn't part of it, so colours that differ only
  // in blue share a material.
  AddMesh(o, mesh, {Paint("Fill" + std::to_string(int(color.r * 255)) + std::to_string(int(color.g * 255)), color)});
  return o;
}

SceneObject& Scoop(SceneObject& parent) {
  static MeshPtr mesh = Made("Scoop", [](Mesh& m) {
    m.AddBox(0, {0, 0, 0}, {0.9f, 0.5f, 0.6f});
    m.AddBox(1, {0, 0.2f, 0}, {0.8f, 0.16f, 0.5f});
    m.AddBox(2, {-0.6f, 0.05f, 0}, {0.35f, 0.08f, 0.12f});
  });
  SceneObject& o = parent.CreateChild("Scoop");
  AddMesh(o, mesh, {Paint("Sack", {0.7f, 0.58f, 0.38f}), Paint("Oats", {0.9f, 0.78f, 0.45f}),
                    models::SceneryMaterial("Wood")});
  return o;
}

SceneObject& Stream(SceneObject& parent, float length, Color color) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Stream";
  // The cylinder starts at -length and rises to 0, so the object's origin is the top of the stream
  // and it hangs down from wherever it is placed, narrowing from 0.09 to 0.05.
  mesh->AddCylinder(0, {0, -length, 0}, length, 0.05f, 0.09f, 6);
  SceneObject& o = parent.CreateChild("Stream");
  AddMesh(o, mesh, {Paint("Stream", color)});
  return o;
}

SceneObject& Ring(SceneObject& parent, const std::string& name, float radius, Color color) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Ring";
  mesh->AddCylinder(0, {0, 0, 0}, 0.03f, radius, radius, 16);
  SceneObject& o = parent.CreateChild(name);
  // The object's name is also the material's name, here and in Blob, so two rings of one name
  // share the first one's colour.
  AddMesh(o, mesh, {Paint(name, color)});
  return o;
}

SceneObject& Blob(SceneObject& parent, const std::string& name, float radius, Color color) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Blob";
  // A low-poly ball: a band round the middle capped above and below.
  mesh->AddCylinder(0, {0, -radius * 0.4f, 0}, radius * 0.8f, radius * 0.9f, radius * 0.9f, 9);
  // The three parts have to meet: for radius 1 the lower cone runs from -1 to -0.4, the band from
  // -0.4 to 0.4 and this cap from 0.4 to 1.
  mesh->AddCylinder(0, {0, radius * 0.4f, 0}, radius * 0.6f, radius * 0.9f, 0.0f, 9);
  mesh->AddCylinder(0, {0, -radius, 0}, radius * 0.6f, 0.0f, radius * 0.9f, 9);
  SceneObject& o = parent.CreateChild(name);
  AddMesh(o, mesh, {Paint(name, color)});
  return o;
}

SceneObject& Stone(SceneObject& parent, const std::string& name, Vec3 at, float size, float turn) {
  static MeshPtr mesh = Made("Stone", [](Mesh& m) {
    m.AddBox(0, {0, 0.12f, 0}, {0.5f, 0.26f, 0.38f}, glm::angleAxis(0.3f, engine::Vec3{1, 0, 1}));
    m.AddBox(0, {0.12f, 0.08f, 0.1f}, {0.3f, 0.2f, 0.3f}, glm::angleAxis(-0.5f, engine::Vec3{0, 1, 1}));
  });
  SceneObject& o = Placed(parent, name, at, turn);
  // Size is applied as a scale, which lets stones of all sizes share one mesh.
  o.SetLocalScale(Vec3(size));
  AddMesh(o, mesh, {Paint("Stone", {0.55f, 0.55f, 0.58f})});
  return o;
}

SceneObject& Bottle(SceneObject& parent, const std::string& name, Vec3 at, float turn) {
  static MeshPtr mesh = Made("Bottle", [](Mesh& m) {
    m.AddBox(0, {0, 0.09f, 0}, {0.18f, 0.18f, 0.5f});
    m.AddBox(0, {0, 0.09f, 0.33f}, {0.09f, 0.09f, 0.2f});
  });
  SceneObject& o = Placed(parent, name, at, turn);
  AddMesh(o, mesh, {Paint("Bottle", {0.2f, 0.6f, 0.35f})});
  return o;
}

SceneObject& Branch(SceneObject& parent, const std::string& name, Vec3 at, float turn) {
  static MeshPtr mesh = Made("Branch", [](Mesh& m) {
    m.AddBox(0, {0, 0.06f, 0}, {0.12f, 0.12f, 1.3f});
    m.AddBox(0, {0.18f, 0.06f, 0.25f}, {0.08f, 0.08f, 0.5f}, glm::angleAxis(0.7f, engine::Vec3{0, 1, 0}));
  });
  SceneObject& o = Placed(parent, name, at, turn);
  AddMesh(o, mesh, {Paint("Branch", {0.45f, 0.3f, 0.18f})});
  return o;
}

SceneObject& Heap(SceneObject& parent, const std::string& name, Vec3 at, float radius, Color color) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Heap";
  // For radius 1 the mound narrows from 1 to 0.35 over a height of 0.45, and the cone carries on
  // from there to a peak at 0.65.
  mesh->AddCylinder(0, {0, 0, 0}, radius * 0.45f, radius, radius * 0.35f, 9);
  mesh->AddCone(0, {0, radius * 0.45f, 0}, radius * 0.2f, radius * 0.35f, 9);
  SceneObject& o = Placed(parent, name, at, 0.0f);
  // Digits and whatever follows them are cut from the name, so "Dung3" and "Dung12" share the
  // material "Dung". A name without digits is used whole.
  AddMesh(o, mesh, {Paint(name.substr(0, name.find_first_of("0123456789")), color)});
  return o;
}

SceneObject& Barrow(SceneObject& parent, Vec3 at, float turn) {
  static MeshPtr mesh = Made("Barrow", [](Mesh& m) {
    m.AddBox(0, {0, 0.75f, 0}, {1.1f, 0.5f, 1.5f});
    // The load is centred on the tub's top edge at 1.0, so only its upper 0.02 shows.
    m.AddBox(1, {0, 1.0f, 0}, {1.0f, 0.04f, 1.4f});
    m.AddBox(2, {0.45f, 0.45f, -1.0f}, {0.08f, 0.08f, 1.2f});
    m.AddBox(2, {-0.45f, 0.45f, -1.0f}, {0.08f, 0.08f, 1.2f});
    m.AddBox(2, {0.4f, 0.25f, -0.3f}, {0.08f, 0.5f, 0.08f});
    m.AddBox(2, {-0.4f, 0.25f, -0.3f}, {0.08f, 0.5f, 0.08f});
    m.AddCylinder(3, {0, 0.05f, 0.85f}, 0.5f, 0.28f, 0.28f, 10);
  });
  SceneObject& o = Placed(parent, "Barrow", at, turn);
  AddMesh(o, mesh, {Paint("BarrowTub", {0.25f, 0.5f, 0.3f}), Paint("BarrowLoad", {0.4f, 0.3f, 0.18f}),
                    models::SceneryMaterial("Wood"), Paint("Tyre", {0.12f, 0.12f, 0.12f})});
  return o;
}

SceneObject& Bale(SceneObject& parent, Vec3 at, float turn) {
  static MeshPtr mesh = Made("Bale", [](Mesh& m) {
    m.AddBox(0, {0, 0.45f, 0}, {1.6f, 0.9f, 1.0f});
    // The twine is 0.02 larger than the straw in height and depth, so it stands 0.01 proud and its
    // faces don't fall on the bale's.
    m.AddBox(1, {0.4f, 0.45f, 0}, {0.05f, 0.92f, 1.02f});
    m.AddBox(1, {-0.4f, 0.45f, 0}, {0.05f, 0.92f, 1.02f});
  });
  SceneObject& o = Placed(parent, "StrawBale", at, turn);
  AddMesh(o, mesh, {models::SceneryMaterial("Straw"), Paint("Twine", {0.75f, 0.3f, 0.2f})});
  return o;
}

SceneObject& Box(SceneObject& parent, const std::string& name, Vec3 at, Vec3 size, const engine::MaterialPtr& material) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  // The box is centred on the object, so the given place is its middle: a box 0.1 high stands on
  // the ground at y 0.05.
  mesh->AddBox(0, {0, 0, 0}, size);
  SceneObject& o = Placed(parent, name, at, 0.0f);
  AddMesh(o, mesh, {material});
  return o;
}

// The y of size is the depth along z. Both numbers must be above zero, as each side's direction
// comes from normalizing its length.
SceneObject& FenceRing(SceneObject& parent, Vec2 size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "FenceRing";
  auto side = [&](Vec3 from, Vec3 to) {
    float length = glm::length(to - from);
    // Aims at a post about every 2.5 units: 16 gives int(6.4) + 1 = 7 posts, 16 / 6 or about 2.67
    // apart. At least two are needed, since the step below divides by posts - 1.
    int posts = std::max(2, int(length / 2.5f) + 1);
    for (int i = 0; i < posts; ++i) {
      Vec3 p = from + (to - from) * (float(i) / float(posts - 1));
      mesh->AddBox(0, p + Vec3{0, 0.6f, 0}, {0.16f, 1.2f, 0.16f});
    }
    Vec3 mid = (from + to) * 0.5f;
    Vec3 d = glm::normalize(to - from);
    engine::Quat turn = engine::LookRotation(d);
    // Each rail is modelled along z over the side's full length, then turned about its middle to
    // run along the side.
    for (float y : {0.5f, 1.0f}) mesh->AddBox(1, mid + Vec3{0, y, 0}, {0.06f, 0.12f, length}, turn);
  };
  float x = size.x * 0.5f, z = size.y * 0.5f;
  side({-x, 0, -z}, {x, 0, -z});
  side({x, 0, -z}, {x, 0, z});
  side({x, 0, z}, {-x, 0, z});
  side({-x, 0, z}, {-x, 0, -z});
  SceneObject& o = parent.CreateChild("Fence");
  AddMesh(o, mesh, {models::SceneryMaterial("Wood"), models::SceneryMaterial("Fence")});
  return o;
}

}  // namespace scenes::care
