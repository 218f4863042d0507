/*
 * Builds low-poly models from simple solids: horse, rider, race course, trees and stable yard.
 * Mesh builders tag faces with a part number and AddRenderer supplies the materials in the same
 * order, so the two must agree. Meshes of repeated models are function statics shared by their
 * instances, while course meshes are made anew from the layout on every call. BuildHorse hands its
 * joints to HorseGait, which poses them on late frames. Track, fences, stalls, arches and finish
 * are placed through CourseLayout's PointAt and DirectionAt, with local z along the track and x
 * outward.
 */
#include "scenes/models/Models.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/packages/locomotion/AnimalController.h"
#include "engine/render/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/time/Time.h"
#include "scenes/models/SolidBoxes.h"

namespace scenes::models {
using namespace engine;

namespace {
constexpr float kPi = 3.14159265f;

// Takes degrees. A positive angle tips an upright part forward (y towards z) and a
// forward-pointing part nose down.
Quat RotX(float deg) { return glm::angleAxis(glm::radians(deg), kRight); }

// The slot at index n colours the faces that were added to the mesh with part number n.
MeshRenderer& AddRenderer(SceneObject& o, MeshPtr mesh, std::vector<MaterialPtr> slots, int queue = 0) {
  auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(slots));
  r.renderQueue = queue;
  return r;
}

// Coarser versions for the lower quality levels: small details (eyes, hooves, cap peaks) go
// first. Made once per mesh and shared, as the meshes are.
void AddCoarseVersions(const std::vector<MeshRenderer*>& renderers) {
  // Keyed by mesh address, so it suits meshes that live for the whole run, as the static horse and
  // rider meshes passed in do.
  static std::map<const Mesh*, std::vector<MeshPtr>> made;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh()) continue;
    // try_emplace reports whether the mesh is new, so the filtering runs once: the four legs of a
    // horse share one mesh and get the same two coarse versions, as does every later horse.
    auto [it, fresh] = made.try_emplace(r->mesh().get());
    if (fresh) it->second = {WithoutSmallFaces(*r->mesh(), 0.004f), WithoutSmallFaces(*r->mesh(), 0.03f)};
    r->lods = it->second;
  }
}

// A small deterministic generator, so scenery never draws from the run's random numbers.
struct Lcg {
  std::uint32_t s;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, which serves as the modulus of the generator.
    s = s * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1: the
    // largest is (2^24 - 1) / 2^24.
    return float(s >> 8) / float(1u << 24);
  }
};

// Gives every face of a flat mesh a slightly different shade, the low-poly look of grass and dirt.
void Mottle(Mesh& m, std::uint32_t seed, float amount) {
  Lcg rng{seed};
  m.tints.assign(m.vertices.size(), Color::White());
  for (const MeshPart& p : m.parts)
    for (std::size_t t = 0; t + 2 < p.indices.size(); t += 3) {
      // Shades spread evenly around 1: an amount of 0.12 gives factors from 0.88 up to just under
      // 1.12.
      float k = 1.0f - amount + 2.0f * amount * rng.Next();
      // Only a triangle's first corner carries the shade, the other corners stay white. Triangles
      // sharing a first vertex would overwrite each other's shade.
      m.tints[p.indices[t]] = Color(k, k, k);
    }
}

// Modelled around the middle of the trunk with the nose towards +z. BuildHorse lifts this origin
// to standing height. In the horse's skin meshes part 0 is the coat, 1 the hoof colour, 2 the sock
// colour and 3, on the body alone, the saddle cloth.
MeshPtr HorseBodyMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "HorseBody";
  m->AddBox(0, {0, 0, 0}, {0.6f, 0.62f, 1.3f});
  m->AddBox(0, {0, 0.02f, 0.72f}, {0.54f, 0.58f, 0.3f});
  m->AddBox(0, {0, 0.06f, -0.7f}, {0.58f, 0.6f, 0.36f});
  m->AddBox(3, {0, 0.33f, 0.05f}, {0.64f, 0.06f, 0.5f});  // saddle cloth
  return m;
}

// The origin is the base of the neck, so turning the object nods neck and head together.
MeshPtr HorseHeadMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "HorseHead";
  Quat neck = RotX(35.0f);
  m->AddBox(0, neck * Vec3(0, 0.45f, 0), {0.3f, 0.95f, 0.38f}, neck);
  // The top of the leaning neck, at about y 0.74 and z 0.52. Head, muzzle, eyes and ears are laid
  // out from here, so a change to the neck's lean carries them along.
  Vec3 top = neck * Vec3(0, 0.9f, 0);
  Quat head = RotX(40.0f);
  m->AddBox(0, top + head * Vec3(0, 0, 0.22f), {0.27f, 0.3f, 0.55f}, head);
  m->AddBox(2, top + head * Vec3(0, -0.02f, 0.55f), {0.22f, 0.22f, 0.2f}, head);  // muzzle
  for (float s : {-1.0f, 1.0f}) {
    // The head's side is at x 0.135 and the eye box runs from 0.125 to 0.155, so it sits partly
    // sunk and stands out by 0.02.
    m->AddBox(1, top + head * Vec3(s * 0.14f, 0.06f, 0.2f), {0.03f, 0.06f, 0.06f}, head);  // eye
    m->AddCone(0, top + Vec3(s * 0.08f, 0.12f, -0.02f), 0.16f, 0.05f, 4);                    // ear
  }
  return m;
}

MeshPtr HorseManeMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "HorseMane";
  // Must match the lean in HorseHeadMesh: the mane is a mesh of its own, hung on the head object
  // without an offset, and would part from the neck otherwise.
  Quat neck = RotX(35.0f);
  m->AddBox(0, neck * Vec3(0, 0.5f, -0.2f), {0.1f, 0.9f, 0.1f}, neck);
  m->AddBox(0, neck * Vec3(0, 0.98f, -0.02f), {0.12f, 0.08f, 0.14f}, neck);  // forelock
  return m;
}

MeshPtr HorseTailMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "HorseTail";
  Quat droop = RotX(-25.0f);
  m->AddBox(0, droop * Vec3(0, -0.4f, 0), {0.12f, 0.8f, 0.14f}, droop);
  return m;
}

// The origin is the hip and everything hangs below it, so a plain rotation swings the leg. The
// hoof ends at y -1.22. With the hip at 1.35 - 0.1 = 1.25 a straight leg stops 0.03 above the
// ground.
MeshPtr HorseLegMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "HorseLeg";
  m->AddBox(0, {0, -0.3f, 0}, {0.17f, 0.62f, 0.22f});
  m->AddBox(2, {0, -0.84f, 0}, {0.11f, 0.5f, 0.12f});  // sock
  m->AddBox(1, {0, -1.16f, 0.02f}, {0.15f, 0.12f, 0.17f});  // hoof
  return m;
}

// Makes a new material on every call. For one shared by name use SceneryMaterial.
MaterialPtr Named(const std::string& n, Color c, TexturePtr t = nullptr) {
  return std::make_shared<Material>(n, c, std::move(t));
}

}  // namespace

// Returns one shared material per name, so changing a returned material changes it on every model
// that uses that name. A name not listed gives grey.
MaterialPtr SceneryMaterial(const std::string& name) {
  static std::map<std::string, MaterialPtr> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  MaterialPtr m;
  // Ground colours vary per face through the meshes' tints: untextured flat faces are what the
  // software renderer fills fastest.
  if (name == "Grass") m = Named(name, {0.36f, 0.6f, 0.24f});
  else if (name == "Dirt") m = Named(name, {0.69f, 0.55f, 0.38f});
  else if (name == "Fence") m = Named(name, {0.95f, 0.95f, 0.93f});
  else if (name == "Wood") m = Named(name, {0.55f, 0.38f, 0.22f});
  else if (name == "WoodLight") m = Named(name, {0.68f, 0.5f, 0.3f});
  else if (name == "Leaves") m = Named(name, {0.16f, 0.42f, 0.18f});
  else if (name == "Gate") m = Named(name, {0.15f, 0.45f, 0.25f});
  else if (name == "Banner") m = Named(name, {0.85f, 0.2f, 0.15f});
  else if (name == "FinishWhite") m = Named(name, {0.96f, 0.96f, 0.94f});
  else if (name == "FinishBlack") m = Named(name, {0.08f, 0.08f, 0.1f});
  else if (name == "Straw") m = Named(name, {0.86f, 0.76f, 0.4f});
  else if (name == "Hoof") m = Named(name, {0.12f, 0.1f, 0.09f});
  else if (name == "SaddleCloth") m = Named(name, {0.92f, 0.92f, 0.9f});
  else if (name == "Sock") m = Named(name, {0.9f, 0.88f, 0.82f});
  else if (name == "Face") m = Named(name, {0.93f, 0.76f, 0.62f});
  else m = Named(name, Color::Gray());
  // The grey fallback is cached too, so an unknown name also yields the same material each time.
  cache[name] = m;
  return m;
}

// Makes the object tree root, body, then head, legs, tail, saddle and worn slot under the body,
// with the mane under the head. Body movement therefore carries all of them. The returned parts
// are plain pointers into that tree, which the scene objects own.
HorseParts BuildHorse(SceneObject& parent, const MaterialPtr& coat, const MaterialPtr& hair) {
  static MeshPtr body = HorseBodyMesh(), head = HorseHeadMesh(), mane = HorseManeMesh(), tail = HorseTailMesh(),
                 leg = HorseLegMesh();
  HorseParts p;
  SceneObject& root = parent.CreateChild("Horse");
  p.root = &root;
  auto& gait = root.AddComponent<HorseGait>();
  // The gait drives itself from an Animator on the root, so one is added unless the root already
  // has it.
  if (!root.GetComponent<Animator>()) root.AddComponent<Animator>();
  auto& shadow = root.AddComponent<BlobShadow>();
  shadow.size = {0.9f, 2.5f};
  // Nose to tail, hooves to the rider's cap.
  auto& solid = root.AddComponent<SolidBoxes>();
  // Covers y 0 to 2.7 and z -1.2 to 1.4 around the root. It stays put while the gait bobs and
  // swings the parts.
  solid.Add({0.0f, 1.35f, 0.1f}, {0.9f, 2.7f, 2.6f});
  solid.scenery = false;

  std::vector<MaterialPtr> skinSlots{coat, SceneryMaterial("Hoof"), SceneryMaterial("Sock")};
  SceneObject& b = root.CreateChild("BodySkin");
  // HorseGait writes this same height back whenever it poses the body, so the two values must
  // change together.
  b.SetLocalPosition({0, 1.35f, 0});
  // Only the body mesh has faces of part 3, so the saddle cloth goes on a copy and head and legs
  // keep the three-slot list.
  std::vector<MaterialPtr> bodySlots = skinSlots;
  bodySlots.push_back(SceneryMaterial("SaddleCloth"));
  p.skin.push_back(&AddRenderer(b, body, bodySlots));
  p.body = p.skin.back();
  gait.body = &b;

  SceneObject& h = b.CreateChild("HeadSkin");
  h.SetLocalPosition({0, 0.15f, 0.75f});
  p.skin.push_back(&AddRenderer(h, head, skinSlots));
  gait.head = &h;

  // The order front left, front right, hind left, hind right is the index order of gait.legs and
  // of the offset tables in HorseGait::OnLateFrame. Reordering here would change which legs move
  // together.
  const char* legNames[4] = {"LegFrontLeftSkin", "LegFrontRightSkin", "LegHindLeftSkin", "LegHindRightSkin"};
  const Vec3 hips[4] = {{-0.2f, -0.1f, 0.6f}, {0.2f, -0.1f, 0.6f}, {-0.2f, -0.1f, -0.62f}, {0.2f, -0.1f, -0.62f}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& l = b.CreateChild(legNames[i]);
    l.SetLocalPosition(hips[i]);
    p.skin.push_back(&AddRenderer(l, leg, skinSlots));
    gait.legs[i] = &l;
  }

  SceneObject& m = h.CreateChild("Mane_Hair");
  p.hair.push_back(&AddRenderer(m, mane, {hair}));
  SceneObject& t = b.CreateChild("Tail_Hair");
  t.SetLocalPosition({0, 0.22f, -0.88f});
  p.hair.push_back(&AddRenderer(t, tail, {hair}));
  gait.tail = &t;

  SceneObject& saddle = b.CreateChild("Saddle");
  // The height of the saddle cloth's top in the body mesh: its centre at 0.33 plus half its 0.06
  // thickness.
  saddle.SetLocalPosition({0, 0.36f, 0.05f});
  p.saddle = &saddle;
  // Runs once the skin and hair lists are complete, as it only reaches the renderers in them.
  AddCoarseVersions(p.skin);
  AddCoarseVersions(p.hair);
  // Left without an offset, so whatever is put under it is placed in body coordinates and follows
  // the body's bob, not the nod of the head.
  SceneObject& worn = b.CreateChild("Worn");
  p.wearSlot = &worn;
  return p;
}

// The things a horse can wear, on its body's frame (the back's top at y 0.36, the neck forward).
void RegisterWearables(const std::function<void(const std::string&, std::function<void(SceneObject&)>)>& add) {
  // Each wearable is registered as a name and a function that dresses the object it is given. The
  // mesh is made on the first use and shared from then on, while the materials are new for each
  // object.
  add("Blanket", [](SceneObject& o) {
    static MeshPtr blanket = [] {
      auto m = std::make_shared<Mesh>();
      m->name = "Blanket";
      m->AddBox(0, {0, 0.3f, -0.35f}, {0.66f, 0.1f, 0.7f});
      for (float s : {-1.0f, 1.0f}) m->AddBox(0, {s * 0.33f, 0.05f, -0.35f}, {0.04f, 0.5f, 0.7f});
      m->AddBox(1, {0, 0.36f, -0.35f}, {0.68f, 0.02f, 0.08f});  // trim
      return m;
    }();
    AddRenderer(o, blanket, {Named("BlanketWool", {0.55f, 0.12f, 0.16f}), Named("BlanketTrim", {0.95f, 0.8f, 0.3f})});
  });
  add("Rosette", [](SceneObject& o) {
    static MeshPtr rosette = [] {
      auto m = std::make_shared<Mesh>();
      m->name = "Rosette";
      m->AddCylinder(0, {0, 0, 0}, 0.03f, 0.12f, 0.12f, 10);
      m->AddCylinder(1, {0, 0.03f, 0}, 0.02f, 0.06f, 0.06f, 8);
      m->AddBox(0, {0.14f, 0.015f, 0.0f}, {0.18f, 0.02f, 0.06f});  // ribbon
      return m;
    }();
    o.SetLocalPosition({0.17f, 0.55f, 1.0f});  // at the cheek, the disc facing out
    // Turns the cylinder's axis from y to +x, away from the cheek. The ribbon, modelled along +x,
    // ends up hanging down.
    o.SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), kForward));
    AddRenderer(o, rosette, {Named("RosetteBlue", {0.15f, 0.35f, 0.9f}), Named("RosetteGold", {1.0f, 0.82f, 0.2f})});
  });
  add("Plume", [](SceneObject& o) {
    static MeshPtr plume = [] {
      auto m = std::make_shared<Mesh>();
      m->name = "Plume";
      m->AddCone(0, {0, 0.0f, 0}, 0.4f, 0.08f, 6);
      m->AddCylinder(1, {0, -0.04f, 0}, 0.05f, 0.05f, 0.05f, 6);
      return m;
    }();
    o.SetLocalPosition({0, 1.2f, 1.0f});  // between the ears
    AddRenderer(o, plume, {Named("PlumeWhite", {0.97f, 0.97f, 0.97f}), Named("PlumeGold", {1.0f, 0.82f, 0.2f})});
  });
}

// Reads how fast the horse goes, advances a step cycle that runs from 0 to 1, and sets the local
// pose of legs, body, head and tail from it. The rotations are set outright, not added, so nothing
// builds up from frame to frame. An empty joint reference is skipped.
void HorseGait::OnLateFrame() {
  float forward = 0.0f, speed = 1.0f;
  bool sprint = false;
  // Looked up here and not at creation because BuildHorse adds the gait before the Animator. The
  // search repeats until one is found.
  if (!animator_)
    if (Animator* found = sceneObject().GetComponent<Animator>()) animator_ = Ref<Animator>(found);
  const Animator* anim = animator_.get();
  // Hashed once for all horses. Inside this function kForward is the parameter's hash and hides
  // the engine's direction vector of the same name.
  static const int kForward = Animator::StringToHash("Forward"), kSpeed = Animator::StringToHash("AnimSpeed"),
                   kSprint = Animator::StringToHash("Sprint");
  // An Animator without the Forward parameter is passed over in favour of the AnimalController.
  // With neither, forward stays 0 and the horse stands.
  if (anim && anim->HasParameter(kForward)) {
    forward = anim->GetFloat(kForward);
    if (anim->HasParameter(kSpeed)) speed = anim->GetFloat(kSpeed);
    sprint = anim->GetBool(kSprint);
  } else if (auto* animal = sceneObject().GetComponent<AnimalController>()) {
    forward = animal->animation().forward;
    speed = animal->animation().speed;
    sprint = animal->animation().sprinting;
  }
  forward = std::max(forward, 0.0f);
  // Step cycles per second at normal animation speed. Forward 1 gives 1.15, forward 4.5 gives
  // 2.375, or 2.675 in a sprint. Under 0.02 the rate is 0, so the phase holds where it was.
  float rate = forward < 0.02f ? 0.0f : 0.8f + 0.35f * std::min(forward, 4.5f) + (sprint ? 0.3f : 0.0f);
  phase = std::fmod(phase + Time::deltaTime() * rate * std::max(speed, 0.0f), 1.0f);
  // Swing in degrees: it grows to 22 by forward 1, then by up to 20 more by forward 4.5. Forward
  // 2.5 gives about 30.6. The full 42 is the divisor that scales the body and head movement below.
  // At forward 0 the legs hang straight whatever the phase.
  float amp = std::min(forward, 1.0f) * 22.0f + std::clamp(forward - 1.0f, 0.0f, 3.5f) / 3.5f * 20.0f;
  bool gallop = forward > 2.5f;
  float wave = std::sin(2.0f * kPi * phase);
  // Gallop: hind pair then front pair, each slightly split; slower gaits move diagonal pairs.
  const float gallopOffsets[4] = {0.55f, 0.65f, 0.0f, 0.1f};
  // Front left moves with hind right and front right with hind left, half a cycle apart.
  const float trotOffsets[4] = {0.0f, 0.5f, 0.5f, 0.0f};
  const float* offsets = gallop ? gallopOffsets : trotOffsets;
  // Legs in step share one swing (the phase is never -0, so phase + 0 is the phase itself).
  Quat swing[4];
  // A leg whose offset equals an earlier one copies its rotation, so a trot works out two swings
  // and a gallop four. Offset 0 reuses the sine already taken for the body.
  for (int i = 0; i < 4; ++i) {
    int twin = -1;
    for (int j = 0; j < i; ++j)
      if (offsets[j] == offsets[i]) twin = j;
    swing[i] = twin >= 0 ? swing[twin] : RotX(amp * (offsets[i] == 0.0f ? wave : std::sin(2.0f * kPi * (phase + offsets[i]))));
  }
  for (int i = 0; i < 4; ++i)
    if (SceneObject* l = legs[i].get()) l->SetLocalRotation(swing[i]);
  if (SceneObject* b = body.get()) {
    // The absolute value lifts the body twice per cycle, by at most 0.06, and never drops it below
    // its standing height.
    b->SetLocalPosition({0, 1.35f + std::abs(wave) * 0.06f * amp / 42.0f, 0});
    b->SetLocalRotation(RotX(wave * 3.5f * amp / 42.0f));
  }
  // The head turns against the body's pitch, and a gallop lowers the nose by a further 12 degrees.
  if (SceneObject* h = head.get()) h->SetLocalRotation(RotX(-wave * 6.0f * amp / 42.0f + (gallop ? 12.0f : 0.0f)));
  // The sway is not scaled by the swing, so a standing horse keeps its tail at the angle of the
  // held phase.
  if (SceneObject* t = tail.get()) t->SetLocalRotation(RotX(-std::min(forward, 4.5f) * 8.0f + wave * 6.0f));
}

// Returns the cap in the hair list and the rest in the skin list, the same split as for the horse.
// The cap is a mesh of its own so that it can take its own material.
RiderParts BuildRider(SceneObject& parent, const MaterialPtr& silks, const MaterialPtr& cap) {
  static MeshPtr body = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Rider";
    Quat lean = RotX(40.0f);
    m->AddBox(0, Vec3(0, 0.3f, 0.02f) + lean * Vec3(0, 0.1f, 0), {0.36f, 0.52f, 0.22f}, lean);  // torso
    Quat arm = RotX(60.0f);
    for (float s : {-1.0f, 1.0f}) {
      m->AddBox(0, {s * 0.2f, 0.42f, 0.3f}, {0.09f, 0.09f, 0.42f}, arm);     // arms
      m->AddBox(2, {s * 0.3f, 0.1f, 0.1f}, {0.13f, 0.13f, 0.4f}, RotX(-20.0f));  // thighs
      m->AddBox(2, {s * 0.33f, -0.16f, 0.26f}, {0.1f, 0.36f, 0.12f});          // boots
    }
    m->AddBox(1, {0, 0.68f, 0.34f}, {0.2f, 0.22f, 0.2f});  // head
    return m;
  }();
  static MeshPtr capMesh = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "RiderCap";
    m->AddBox(0, {0, 0.81f, 0.33f}, {0.24f, 0.1f, 0.24f});
    m->AddBox(0, {0, 0.77f, 0.48f}, {0.2f, 0.03f, 0.1f});  // peak
    return m;
  }();
  RiderParts p;
  SceneObject& root = parent.CreateChild("Rider");
  p.root = &root;
  SceneObject& s = root.CreateChild("RiderSkin");
  // Slot order follows the body mesh: torso and arms in the silks, the head in the face colour,
  // thighs and boots in the hoof colour.
  p.skin.push_back(&AddRenderer(s, body, {silks, SceneryMaterial("Face"), SceneryMaterial("Hoof")}));
  SceneObject& h = root.CreateChild("RiderHair");
  p.hair.push_back(&AddRenderer(h, capMesh, {cap}));
  AddCoarseVersions(p.skin);
  AddCoarseVersions(p.hair);
  return p;
}

// Length of the centre line. A custom path has to bring its own pathLength; otherwise it is two
// straights and two half circles.
float CourseLayout::length() const { return path ? pathLength : 2.0f * straight + 2.0f * kPi * radius; }

// Turns a lap fraction into a point on the ground, offset outward when positive and inward when
// negative. The oval starts at the low-z end of the +x straight, runs towards +z, round the far
// bend, back along -x and round the near bend.
Vec3 CourseLayout::PointAt(float t, float offset) const {
  // Wraps to one lap, so 1.25 means 0.25 and -0.1 means 0.9. Callers can step past either end, and
  // a custom path gets the wrapped value.
  t -= std::floor(t);
  if (path) return path(t, offset);
  // Distance is measured on the centre line whatever the offset, so points with equal t lie
  // straight across the track from each other. With straights of 100 and radius 30 the lap is
  // about 388.5, and t 0.5 is the start of the second straight, at (-30, 0, 50).
  float s = t * length(), half = straight * 0.5f, arc = kPi * radius;
  float r = radius + offset;
  if (s < straight) return {r, 0, -half + s};
  s -= straight;
  if (s < arc) {
    float a = s / radius;
    return {r * std::cos(a), 0, half + r * std::sin(a)};
  }
  s -= arc;
  if (s < straight) return {-r, 0, half - s};
  s -= straight;
  // The near bend starts at half a turn, on the -x side, and ends at a full turn, where the first
  // straight begins.
  float a = kPi + s / radius;
  return {r * std::cos(a), 0, -half + r * std::sin(a)};
}

Vec3 CourseLayout::DirectionAt(float t) const {
  // Half a unit of distance as a lap fraction. Taking the points on both sides works for oval and
  // custom path alike, and the wrap in PointAt covers the start of the lap.
  float d = 0.5f / length();
  return glm::normalize(PointAt(t + d) - PointAt(t - d));
}

namespace {
void AddFence(Mesh& m, SolidBoxes& solid, const CourseLayout& c, float offset) {
  float len = c.length() * (c.path ? 1.2f : (c.radius + offset) / c.radius);  // roughly, for the post spacing
  // At least 8 posts, else one for about every 3.5 units. A length of 388.5 with radius 30 and
  // offset 5.4 scales to about 458 and gives 130.
  int posts = std::max(8, int(len / 3.5f));
  for (int i = 0; i < posts; ++i) {
    // The last segment ends at t 1, which PointAt wraps to 0, so the fence closes on its first
    // post without an extra one.
    float t0 = float(i) / float(posts), t1 = float(i + 1) / float(posts);
    Vec3 a = c.PointAt(t0, offset), b = c.PointAt(t1, offset);
    Quat along = LookRotation(b - a);
    m.AddBox(0, a + Vec3(0, 0.55f, 0), {0.12f, 1.1f, 0.12f}, along);
    float seg = glm::length(b - a);
    for (float y : {0.6f, 1.0f}) m.AddBox(0, (a + b) * 0.5f + Vec3(0, y, 0), {0.05f, 0.1f, seg}, along);
    solid.Add((a + b) * 0.5f + Vec3(0, 0.55f, 0), {0.12f, 1.1f, seg}, along);  // post and rails as one panel
  }
}
}  // namespace

namespace {
// The finish line across the track, two rows of squares just over the dirt, and the winning post
// by the inner rail: a white post with a red and white disc on top, facing down the track.
void BuildFinish(SceneObject& course, const CourseLayout& c) {
  SceneObject& finish = course.CreateChild("Finish");
  finish.SetPosition(c.PointAt(c.finish));
  finish.SetRotation(LookRotation(c.DirectionAt(c.finish)));  // x runs across the track
  auto line = std::make_shared<Mesh>();
  line->name = "FinishLine";
  // Rounds down, so squares are at least 0.5 wide unless the minimum of 8 applies, and side then
  // makes them fill the width exactly. A width of 10 gives 20 squares of 0.5.
  int squares = std::max(8, int(c.width / 0.5f));
  float side = c.width / float(squares);
  for (int i = 0; i < squares; ++i)
    for (int row = 0; row < 2; ++row)
      line->AddBox((i + row) % 2, {-c.width * 0.5f + side * (float(i) + 0.5f), 0.02f, side * (float(row) - 0.5f)},
                   {side, 0.02f, side});
  // Grass, dirt and finish line take rising queue numbers, since they are flat layers only a hair
  // apart in height.
  AddRenderer(finish.CreateChild("FinishLine"), line, {SceneryMaterial("FinishWhite"), SceneryMaterial("FinishBlack")},
              MeshRenderer::kGroundQueue + 1);

  SceneObject& post = finish.CreateChild("WinningPost");
  post.SetLocalPosition({-c.width * 0.5f - 2.2f, 0, 0});  // on the infield, clear of the arch's post
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "WinningPost";
  mesh->AddBox(0, {0, 2.0f, 0}, {0.22f, 4.0f, 0.22f});
  // Red, white and red squares, each smaller and 0.02 thicker than the last, so the inner ones
  // stand out on both sides instead of sharing a surface.
  mesh->AddBox(1, {0, 4.5f, 0}, {0.06f, 1.2f, 1.2f});
  mesh->AddBox(0, {0, 4.5f, 0}, {0.08f, 0.6f, 0.6f});
  mesh->AddBox(1, {0, 4.5f, 0}, {0.1f, 0.24f, 0.24f});
  AddRenderer(post, mesh, {SceneryMaterial("FinishWhite"), SceneryMaterial("Banner")});
  auto& solid = post.AddComponent<SolidBoxes>();
  solid.Add({0, 2.0f, 0}, {0.22f, 4.0f, 0.22f});
  solid.Add({0, 4.5f, 0}, {0.1f, 1.2f, 1.2f});
}
}  // namespace

SceneObject& BuildCourse(SceneObject& parent, const CourseLayout& c) {
  SceneObject& course = parent.CreateChild("Course");

  auto ground = std::make_shared<Mesh>();
  ground->name = "Ground";
  // Leaves a margin of 100 on each side of the centre line's extent: straights of 100 with radius
  // 30 need 260 by 360.
  Vec2 size = c.path ? 2.0f * c.halfExtent + Vec2(200.0f)
                     : Vec2(2.0f * c.radius + 200.0f, c.straight + 2.0f * c.radius + 200.0f);
  ground->AddGroundQuad(0, {0, 0, 0}, size, 36);
  Mottle(*ground, 7, 0.12f);
  AddRenderer(course.CreateChild("Ground"), ground, {SceneryMaterial("Grass")}, MeshRenderer::kGroundQueue - 1);

  auto track = std::make_shared<Mesh>();
  track->name = "Track";
  track->uvs.emplace_back(0.0f, 0.0f);  // switch uvs on; AddQuad keeps them in step
  // A placeholder vertex to match the first uv. No face refers to it.
  track->vertices.emplace_back(0.0f);
  // Pieces of about 3 units, but at least 96 so that the bends of a short course stay round.
  const int n = std::max(96, int(c.length() / 3.0f));
  for (int i = 0; i < n; ++i) {
    float t0 = float(i) / n, t1 = float(i + 1) / n;
    Vec3 y(0, 0.01f, 0);
    track->AddQuadFacing(0, c.PointAt(t0, -c.width * 0.5f) + y, c.PointAt(t1, -c.width * 0.5f) + y,
                         c.PointAt(t1, c.width * 0.5f) + y, c.PointAt(t0, c.width * 0.5f) + y, kUp);
  }
  Mottle(*track, 11, 0.06f);
  AddRenderer(course.CreateChild("Track"), track, {SceneryMaterial("Dirt")}, MeshRenderer::kGroundQueue);

  for (auto [name, off] : {std::pair{"InnerFence", -c.width * 0.5f - 0.4f}, std::pair{"OuterFence", c.width * 0.5f + 0.4f}}) {
    auto fence = std::make_shared<Mesh>();
    fence->name = name;
    SceneObject& o = course.CreateChild(name);
    AddFence(*fence, o.AddComponent<SolidBoxes>(), c, off);
    AddRenderer(o, fence, {SceneryMaterial("Fence")});
  }

  // Start stalls across the track just past the start of the first straight: open-topped
  // partitions, a frame high over the riders' caps, and the front gates on a child of their own
  // ("StallGates") that the race opens at the off.
  {
    auto stalls = std::make_shared<Mesh>();
    stalls->name = "StartStalls";
    auto gates = std::make_shared<Mesh>();
    gates->name = "StallGates";
    SceneObject& o = course.CreateChild("StartStalls");
    SceneObject& gateObject = o.CreateChild("StallGates");
    auto& solid = o.AddComponent<SolidBoxes>();
    auto& gateSolid = gateObject.AddComponent<SolidBoxes>();
    // At least one stall, so the division below has a divisor even when the layout asks for none.
    int k = std::max(c.stalls, 1);
    float w = c.width / float(k);
    // Adds each piece to the visible mesh and the solid boxes at once, which keeps the two the
    // same.
    auto box = [&](Vec3 center, Vec3 size) {
      stalls->AddBox(0, center, size);
      solid.Add(center, size);
    };
    // One partition more than stalls: a width of 12 with 6 stalls puts seven of them from -6 to 6,
    // 2 apart.
    for (int i = 0; i <= k; ++i) box({-c.width * 0.5f + w * float(i), 1.2f, 0}, {0.15f, 2.4f, 1.8f});
    for (float side : {-1.0f, 1.0f}) box({side * (c.width * 0.5f + 0.25f), 2.05f, 0.85f}, {0.2f, 4.1f, 0.2f});
    box({0, 4.0f, 0.85f}, {c.width + 0.7f, 0.2f, 0.2f});
    for (int i = 0; i < k; ++i) {
      // Partitions are 0.15 thick and the gate is 0.2 narrower than its stall, which leaves 0.025
      // free on each side.
      Vec3 center{-c.width * 0.5f + w * (float(i) + 0.5f), 1.0f, 0.9f}, size{w - 0.2f, 1.4f, 0.06f};
      gates->AddBox(0, center, size);
      gateSolid.Add(center, size);
    }
    Vec3 at = c.PointAt(0.02f);
    o.SetPosition(at);
    o.SetRotation(LookRotation(c.DirectionAt(0.02f)));  // x runs across the track
    AddRenderer(o, stalls, {SceneryMaterial("Fence")});
    AddRenderer(gateObject, gates, {SceneryMaterial("Gate")});
  }

  // Checkpoint arches: two posts and a beam with a banner under it. The finish arch has the same
  // frame with a chequered banner.
  float half = c.width * 0.5f + 1.2f;
  // Takes the box-adding function as an argument: the checkpoint arch uses it to record solid
  // boxes as well, the finish arch only to draw.
  auto addFrame = [half](auto&& addBox) {
    for (float s : {-1.0f, 1.0f}) addBox(0, Vec3{s * half, 2.6f, 0}, Vec3{0.35f, 5.2f, 0.35f});
    addBox(0, Vec3{0, 5.3f, 0}, Vec3{2.0f * half + 0.6f, 0.4f, 0.4f});
  };
  auto arch = std::make_shared<Mesh>();
  arch->name = "CheckpointArch";
  std::vector<SolidBox> archSolid;
  auto archBox = [&](int part, Vec3 center, Vec3 size) {
    arch->AddBox(part, center, size);
    archSolid.push_back({center, size});
  };
  addFrame(archBox);
  archBox(1, {0, 4.6f, 0}, {2.0f * half - 1.0f, 0.9f, 0.08f});
  auto finishArch = std::make_shared<Mesh>();
  finishArch->name = "FinishArch";
  addFrame([&](int part, Vec3 center, Vec3 size) { finishArch->AddBox(part, center, size); });
  {
    float span = 2.0f * half - 1.0f;
    int squares = std::max(4, int(span / 0.45f));
    float side = span / float(squares);
    // The two rows of 0.45 cover y 4.15 to 5.05, the same area as the plain banner. That is why
    // both arches can use the solid boxes recorded for the checkpoint arch.
    for (int i = 0; i < squares; ++i)
      for (int row = 0; row < 2; ++row)
        finishArch->AddBox(1 + (i + row) % 2, {-span * 0.5f + side * (float(i) + 0.5f), 4.375f + 0.45f * float(row), 0},
                           {side, 0.45f, 0.08f});
  }
  int finishArchAt = -1;  // the checkpoint the finish line lies at, if any
  for (std::size_t i = 0; i < c.checkpoints.size() && c.finish >= 0.0f; ++i) {
    // Measures the gap both ways round the lap: on a course of 400, a checkpoint at 0.995 and a
    // finish at 0 are 398 apart one way but 2 the other, so they count as one place. A negative
    // finish means there is none, and the loop does not run.
    float gap = std::abs(c.checkpoints[i] - c.finish) * c.length();
    if (std::min(gap, c.length() - gap) < 3.0f) finishArchAt = int(i);
  }
  for (std::size_t i = 0; i < c.checkpoints.size(); ++i) {
    SceneObject& o = course.CreateChild("Checkpoint" + std::to_string(i));
    float t = c.checkpoints[i];
    o.SetPosition(c.PointAt(t));
    // The arch's x axis runs across the track: outward is the direction's right.
    o.SetRotation(LookRotation(c.DirectionAt(t)));
    if (int(i) == finishArchAt)
      AddRenderer(o, finishArch, {SceneryMaterial("Wood"), SceneryMaterial("FinishWhite"), SceneryMaterial("FinishBlack")});
    else
      AddRenderer(o, arch, {SceneryMaterial("Wood"), SceneryMaterial("Banner")});
    o.AddComponent<SolidBoxes>().boxes = archSolid;
  }

  if (c.finish >= 0.0f) BuildFinish(course, c);

  // Trees outside the outer fence and in the infield. They are optional scenery: each quality
  // level plants the share of them its scenery density allows, the first ones first.
  Lcg rng{1234};
  SceneObject& trees = course.CreateChild("Trees");
  constexpr int kTrees = 72;
  for (int i = 0; i < kTrees; ++i) {
    float t = rng.Next();
    // Every fourth tree goes to the infield, 8 to 18 units inside the track's edge. The others
    // stand 6 to 36 outside it.
    bool infield = i % 4 == 0;
    float off = infield ? -c.width * 0.5f - 8.0f - rng.Next() * 10.0f : c.width * 0.5f + 6.0f + rng.Next() * 30.0f;
    Vec3 at = c.PointAt(t, off);
    // On a track that winds back on itself a tree offset from one stretch may stand on another.
    if (c.distanceFromTrack && c.distanceFromTrack(at) < c.width * 0.5f + 4.0f) continue;
    SceneObject& tree = BuildTree(trees, at, 5.0f + rng.Next() * 4.0f);
    // Rank rises from 0 towards 1 in planting order. Skipped trees leave gaps, the rest are not
    // renumbered.
    tree.GetComponent<MeshRenderer>()->sceneryRank = float(i) / float(kTrees);
  }
  return course;
}

// The mesh is one unit high, with the upper cone ending at 0.5 + 0.5, so the uniform scale is the
// tree's height and its width grows in proportion.
SceneObject& BuildTree(SceneObject& parent, Vec3 at, float height) {
  static MeshPtr tree = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Tree";
    m->AddCylinder(0, {0, 0, 0}, 0.35f, 0.09f, 0.07f, 5);
    m->AddCone(1, {0, 0.22f, 0}, 0.5f, 0.32f, 7);
    m->AddCone(1, {0, 0.5f, 0}, 0.5f, 0.24f, 7);
    return m;
  }();
  static MeshPtr coarse = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Tree (coarse)";
    m->AddCylinder(0, {0, 0, 0}, 0.35f, 0.09f, 0.07f, 4);
    m->AddCone(1, {0, 0.22f, 0}, 0.78f, 0.3f, 5);
    return m;
  }();
  SceneObject& o = parent.CreateChild("Tree");
  o.SetPosition(at);
  o.SetLocalScale(Vec3(height));
  // The single-cone tree fills both coarse levels, and it keeps the same part numbers, so the two
  // materials fit it as well.
  AddRenderer(o, tree, {SceneryMaterial("Wood"), SceneryMaterial("Leaves")}).lods = {coarse, coarse};
  return o;
}

SceneObject& BuildStableFloor(SceneObject& parent, Vec2 size) {
  auto m = std::make_shared<Mesh>();
  m->name = "StableFloor";
  // At least one plank, so a very narrow floor does not divide by zero. Each is drawn at 0.96 of
  // its share, which leaves thin gaps, and the tops lie at y 0.
  int planks = std::max(1, int(size.x / 0.4f));
  float w = size.x / float(planks);
  for (int i = 0; i < planks; ++i)
    m->AddBox(i % 2, {-size.x * 0.5f + w * (float(i) + 0.5f), -0.05f, 0}, {w * 0.96f, 0.1f, size.y});
  Lcg rng{99};
  for (int i = 0; i < 12; ++i)
    m->AddBox(2, {(rng.Next() - 0.5f) * size.x * 0.9f, 0.02f, (rng.Next() - 0.5f) * size.y * 0.9f},
              {0.6f + rng.Next(), 0.05f, 0.5f + rng.Next()}, glm::angleAxis(rng.Next() * 3.0f, kUp));
  SceneObject& o = parent.CreateChild("StableFloor");
  AddRenderer(o, m, {SceneryMaterial("Wood"), SceneryMaterial("WoodLight"), SceneryMaterial("Straw")},
              MeshRenderer::kGroundQueue);
  return o;
}

// The stable yard of the main menu: a straw floor before a barn front with its big door, a
// paddock rail either side and trees behind. The horse stands at the origin.
SceneObject& BuildStableYard(SceneObject& parent) {
  SceneObject& yard = parent.CreateChild("StableYard");
  // Moved forward by 1.5 the floor covers z -3 to 6, where the front of the barn wall stands:
  // centre 6.2 less half its 0.4 thickness.
  BuildStableFloor(yard, {12.0f, 9.0f}).SetLocalPosition({0, 0, 1.5f});
  static MeshPtr barn = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Barn";
    m->AddBox(0, {0, 2.6f, 0}, {14.0f, 5.2f, 0.4f});             // the front wall
    m->AddBox(1, {0, 1.7f, -0.22f}, {3.6f, 3.4f, 0.08f});         // the door
    for (float x : {-1.8f, 1.8f}) m->AddBox(2, {x, 1.7f, -0.26f}, {0.18f, 3.5f, 0.1f});  // its frame
    m->AddBox(2, {0, 3.45f, -0.26f}, {3.8f, 0.18f, 0.1f});
    m->AddBox(2, {0, 1.7f, -0.27f}, {3.4f, 0.14f, 0.06f}, glm::angleAxis(0.75f, kForward));  // the cross brace
    m->AddBox(2, {0, 1.7f, -0.27f}, {3.4f, 0.14f, 0.06f}, glm::angleAxis(-0.75f, kForward));
    for (float x : {-4.5f, 4.5f}) m->AddBox(1, {x, 3.0f, -0.22f}, {1.4f, 1.1f, 0.08f});  // windows
    m->AddBox(3, {0, 5.5f, 0.3f}, {14.6f, 0.6f, 1.4f});            // the eaves
    return m;
  }();
  SceneObject& b = yard.CreateChild("Barn");
  b.SetLocalPosition({0, 0, 6.2f});
  AddRenderer(b, barn, {Named("BarnRed", {0.62f, 0.18f, 0.14f}), Named("BarnDoor", {0.42f, 0.14f, 0.1f}),
                        SceneryMaterial("Fence"), Named("BarnRoof", {0.3f, 0.3f, 0.34f})});
  static MeshPtr rail = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "PaddockRail";
    // Five posts, from -3 to 3. The bound lies slightly above 3 so that rounding in the float
    // steps cannot lose the last one.
    for (float z = -3.0f; z <= 3.01f; z += 1.5f) m->AddBox(0, {0, 0.6f, z}, {0.14f, 1.2f, 0.14f});
    for (float y : {0.5f, 1.0f}) m->AddBox(0, {0, y, 0}, {0.08f, 0.12f, 6.2f});
    return m;
  }();
  for (float x : {-6.0f, 6.0f}) {
    SceneObject& r = yard.CreateChild("Rail");
    r.SetLocalPosition({x, 0, 2.0f});
    AddRenderer(r, rail, {SceneryMaterial("Fence")});
  }
  Lcg rng{7};
  // Seven trees about 4 apart from x -12 to 12, at z 10 to 13 and so behind the barn, each shifted
  // a little to break up the row.
  for (int i = 0; i < 7; ++i)
    BuildTree(yard, {-12.0f + 4.0f * float(i) + rng.Next(), 0, 10.0f + 3.0f * rng.Next()}, 6.0f + rng.Next() * 3.0f);
  return yard;
}

}  // namespace scenes::models
