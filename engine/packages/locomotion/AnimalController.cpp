#include "engine/packages/locomotion/AnimalController.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/physics/CollisionWorld.h"
#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

// Running controllers by grid cell of their ground position, so the steering of one animal looks
// at the few near it rather than every other one. The cells sit in one open-addressed table (a
// look-up is a hash and a probe or two): a crowded frame asks for thousands of cells. Each
// controller's position is kept beside its cell, so a search reads no scene object: the copies
// follow every move made through Put, and the count of watched moves tells of any other.
struct NeighbourGrid {
  // Wide enough that a body's look for the bodies it may push (3 m round it for horses) or a
  // steering look ahead (4.3 m) reads a block of four cells or so: a look-up per cell costs more
  // than testing the few more controllers a wider cell holds.
  static constexpr float kCell = 6.0f;
  std::int64_t frame = -1;
  bool stale = true;  // the running list changed, or a controller moved behind the grid's back
  std::uint64_t movesSeen = 0;  // the count of watched moves the copies below are good for
  std::vector<std::uint64_t> keys;  // each controller's cell, by its index in the running list
  std::vector<Vec3> positions;  // each controller's position, by its index in the running list

  static std::int64_t CellOf(float v) {
    float c = std::floor(v / kCell);
    if (!(c > -1e9f)) return -1000000000;  // NaN and the far away share an end cell
    return std::int64_t(std::min(c, 1e9f));
  }
  static std::uint64_t Key(std::int64_t x, std::int64_t z) {
    return (std::uint64_t(std::uint32_t(std::int32_t(x))) << 32) | std::uint32_t(std::int32_t(z));
  }
  static std::uint64_t KeyAt(Vec3 p) { return Key(CellOf(p.x), CellOf(p.z)); }

  // The controllers in the cell, by their places in the running list, or null for an empty cell.
  const std::vector<int>* Find(std::uint64_t key) const {
    const Cell& c = table[SlotOf(key)];
    return c.key == key ? &c.members : nullptr;
  }

  void Make(const std::vector<AnimalController*>& running) {
    for (std::size_t slot : taken) {
      table[slot].key = kNoCell;
      table[slot].members.clear();  // kept with its room for the next cell put there
    }
    taken.clear();
    keys.resize(running.size());
    positions.resize(running.size());
    for (std::size_t i = 0; i < running.size(); ++i) {
      running[i]->runningIndex_ = int(i);
      positions[i] = running[i]->sceneObject().position();
      keys[i] = KeyAt(positions[i]);
      Members(keys[i]).push_back(int(i));
    }
    frame = Time::frameCount();
    movesSeen = SceneObject::watchedMoves();
    stale = false;
  }
  bool Current() const { return !stale && frame == Time::frameCount() && movesSeen == SceneObject::watchedMoves(); }

  // Puts the controller's object at `to` (world) and follows the move. Any other watched move
  // since the grid was last in step with the objects leaves it to be made afresh.
  void Put(AnimalController& a, Vec3 to) {
    bool inStep = Current();
    SceneObject& o = a.sceneObject();
    o.SetPosition(to);
    // The object was read when the copies were last brought up to date, so its own move counts
    // once; more means some other watched object moved as well.
    if (!inStep || SceneObject::watchedMoves() - movesSeen > 1 || a.runningIndex_ < 0 ||
        std::size_t(a.runningIndex_) >= keys.size()) {
      stale = true;
      return;
    }
    const std::size_t place = std::size_t(a.runningIndex_);
    positions[place] = o.position();
    movesSeen = SceneObject::watchedMoves();
    std::uint64_t now = KeyAt(positions[place]);
    std::uint64_t& was = keys[place];
    if (now == was) return;
    std::erase(table[SlotOf(was)].members, a.runningIndex_);
    Members(now).push_back(a.runningIndex_);
    was = now;
  }

 private:
  // Never a key: cells stop at ±1e9, far inside an int32.
  static constexpr std::uint64_t kNoCell = (std::uint64_t(0x7fffffff) << 32) | 0x7fffffff;
  struct Cell {
    std::uint64_t key = kNoCell;
    std::vector<int> members;  // places in the running list
  };
  std::vector<Cell> table = std::vector<Cell>(64);  // a power of two in size, at most half full
  std::vector<std::size_t> taken;  // the slots holding a cell

  // The slot holding the key's cell, or the free slot it would go in.
  std::size_t SlotOf(std::uint64_t key) const {
    const std::size_t mask = table.size() - 1;
    std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(table.size()))) & mask;
    while (table[slot].key != key && table[slot].key != kNoCell) slot = (slot + 1) & mask;
    return slot;
  }
  std::vector<int>& Members(std::uint64_t key) {
    if (2 * (taken.size() + 1) > table.size()) Grow();
    std::size_t slot = SlotOf(key);
    if (table[slot].key != key) {
      table[slot].key = key;
      taken.push_back(slot);
    }
    return table[slot].members;
  }
  void Grow() {
    std::vector<Cell> old = std::exchange(table, std::vector<Cell>(table.size() * 2));
    taken.clear();
    for (Cell& c : old) {
      if (c.key == kNoCell) continue;
      std::size_t slot = SlotOf(c.key);
      table[slot] = std::move(c);
      taken.push_back(slot);
    }
  }
};

namespace {
std::vector<AnimalController*> gRunning;
NeighbourGrid gGrid;
constexpr float kSkin = 0.01f;  // gap kept to what blocks: inside the contact offset, outside the wall

Vec3 Flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

// Half the length of the body's core: the spine between the centres of its two end circles.
float CoreHalf(const AnimalController& a) { return std::max(0.0f, a.bodyLength - a.bodyWidth) * 0.5f; }
}  // namespace

const std::vector<AnimalController*>& AnimalController::All() { return gRunning; }

void AnimalController::Near(Vec3 at, float radius, std::vector<AnimalController*>& out) {
  out.clear();
  // Only the ones standing within reach are handed over (the callers test them exactly; farther
  // ones never pass their tests), in the order of All(). A position that is not a number is kept,
  // as the caller would have seen it.
  const float reach2 = radius * radius;
  auto within = [at, reach2](Vec3 p) {
    float dx = p.x - at.x, dz = p.z - at.z;
    return !(dx * dx + dz * dz > reach2);
  };
  auto wholeHerd = [&] {
    for (AnimalController* a : gRunning)
      if (within(a->sceneObject().position())) out.push_back(a);
  };
  // A small herd is cheaper to look through whole than to sort into cells.
  constexpr std::size_t kSmallHerd = 24;
  if (gRunning.size() <= kSmallHerd) return wholeHerd();
  if (!gGrid.Current()) gGrid.Make(gRunning);
  std::int64_t x0 = NeighbourGrid::CellOf(at.x - radius), x1 = NeighbourGrid::CellOf(at.x + radius);
  std::int64_t z0 = NeighbourGrid::CellOf(at.z - radius), z1 = NeighbourGrid::CellOf(at.z + radius);
  if (!(radius >= 0.0f) || x1 - x0 > 64 || z1 - z0 > 64) return wholeHerd();  // a huge or unknown reach
  // Marked by place in the running list and read back in that order: the order of All()
  // without sorting what the cells hold.
  static std::vector<std::uint64_t> found;
  found.assign((gRunning.size() + 63) / 64, 0);
  // A cell lying wholly beyond the reach (the corners of the block) holds nobody within it: its
  // bounds are widened and the reach lengthened by far more than any rounding of the test above.
  const double pad = 1e-3 + 1e-5 * (std::abs(double(at.x)) + std::abs(double(at.z)) + double(radius));
  const double beyond = double(reach2) * (1.0 + 1e-5) + 1e-6;
  auto gap = [pad](float v, std::int64_t cell) {
    double lo = double(cell) * NeighbourGrid::kCell - pad, hi = double(cell + 1) * NeighbourGrid::kCell + pad;
    return std::max({0.0, lo - double(v), double(v) - hi});
  };
  std::array<double, 65> gz2;  // each row's gap, squared, worked out once for the whole block
  for (std::int64_t z = z0; z <= z1; ++z) {
    double gz = gap(at.z, z);
    gz2[std::size_t(z - z0)] = gz * gz;
  }
  for (std::int64_t x = x0; x <= x1; ++x) {
    double gx = gap(at.x, x), gx2 = gx * gx;
    for (std::int64_t z = z0; z <= z1; ++z)
      if (gx2 + gz2[std::size_t(z - z0)] > beyond) continue;
      else if (const std::vector<int>* cell = gGrid.Find(NeighbourGrid::Key(x, z)))
        for (int place : *cell)
          if (within(gGrid.positions[std::size_t(place)])) found[std::size_t(place) >> 6] |= std::uint64_t(1) << (place & 63);
  }
  for (std::size_t w = 0; w < found.size(); ++w)
    for (std::uint64_t bits = found[w]; bits; bits &= bits - 1)
      out.push_back(gRunning[w * 64 + std::size_t(std::countr_zero(bits))]);
}

void AnimalController::SetInputAxis(Vec3 axis) {
  input_ = glm::clamp(axis, Vec3(-1.0f), Vec3(1.0f));
}

void AnimalController::SetSprint(bool on) { sprint_ = on && sprintAllowed_; }

bool AnimalController::isSprinting() const { return sprint_ && sprintAllowed_ && isActiveAndEnabled(); }

void AnimalController::SetSprintAllowed(bool allowed) {
  sprintAllowed_ = allowed;
  if (!allowed) sprint_ = false;
}

void AnimalController::SetCustomSpeedMode(bool on) { customMode_ = on; }

void AnimalController::SetCustomSpeed(const SpeedSetting& speed, bool keepInertia) {
  custom_ = speed;
  customMode_ = true;
  // Without inertia the new pace holds from this moment instead of easing in.
  if (!keepInertia && isActiveAndEnabled()) groundSpeed_ = targetSpeed();
}

void AnimalController::SetGait(int index) {
  gait = gaits.empty() ? 0 : std::clamp(index, 0, static_cast<int>(gaits.size()) - 1);
}

const SpeedSetting& AnimalController::currentSpeed() const {
  static const SpeedSetting kStill{0.0f, 0.0f, 0.0f, 1.0f};
  if (customMode_) return custom_;
  if (gaits.empty()) return kStill;
  return gaits[std::clamp(gait, 0, static_cast<int>(gaits.size()) - 1)].speed;
}

float AnimalController::targetSpeed() const {
  const SpeedSetting& s = currentSpeed();
  float pace = std::max(0.0f, s.positionalSpeed * s.forwardSpeed);
  return pace * input_.z * (isSprinting() ? sprintFactor : 1.0f);
}

void AnimalController::Step(float dt) {
  if (dt <= 0.0f) return;
  const SpeedSetting& s = currentSpeed();
  // Rubbing along a rail or another body costs pace until the animal is clear of it.
  float want = targetSpeed() * (scraping_ ? 1.0f - Clamp01(scrapeSlowdown) : 1.0f);
  groundSpeed_ = MoveTowards(groundSpeed_, want, acceleration * dt);

  SceneObject& o = sceneObject();
  if (input_.x != 0.0f && s.turnRate != 0.0f) {
    float yaw = glm::radians(s.turnRate * input_.x * dt);  // positive turns toward +x, to the right
    o.SetRotation(glm::normalize(glm::angleAxis(yaw, kUp) * o.rotation()));
  }
  Vec3 heading = Flat(o.forward());
  if (glm::length(heading) > 1e-5f && groundSpeed_ != 0.0f) {
    Vec3 move = glm::normalize(heading) * groundSpeed_ * dt;
    gGrid.Put(*this, Slide(o.position(), move));
  }
  KeepApart();
  KeepOnGround();

  float walk = gaits.empty() ? 1.0f : std::max(0.01f, gaits.front().speed.positionalSpeed);
  anim_.forward = groundSpeed_ / walk;
  anim_.turn = input_.x;
  anim_.speed = s.animationSpeed;
  anim_.sprinting = isSprinting();
  anim_.grounded = grounded_;
  DriveAnimator();
}

void AnimalController::DriveAnimator() {
  static const int kForward = Animator::StringToHash("Forward");
  static const int kTurn = Animator::StringToHash("Turn");
  static const int kAnimSpeed = Animator::StringToHash("AnimSpeed");
  static const int kSprint = Animator::StringToHash("Sprint");
  static const int kGrounded = Animator::StringToHash("Grounded");
  if (!animator_) {
    Animator* found = sceneObject().GetComponentInChildren<Animator>();
    if (!found) return;
    animator_ = Ref<Animator>(found);
  }
  Animator& a = *animator_;
  a.SetFloat(kForward, anim_.forward);
  a.SetFloat(kTurn, anim_.turn);
  a.SetFloat(kAnimSpeed, anim_.speed);
  a.SetBool(kSprint, anim_.sprinting);
  a.SetBool(kGrounded, anim_.grounded);
}

namespace {
constexpr int kMaxSweeps = 4;
constexpr int kMaxPushes = 3;

// The part of a flat move that goes into none of the faces met so far: the move itself, its
// projection onto one face, or nothing when it is wedged between faces.
Vec3 Clip(Vec3 move, const Vec3* faces, int count) {
  auto clear = [&](Vec3 v, int skip) {
    for (int i = 0; i < count; ++i)
      if (i != skip && glm::dot(v, faces[i]) < -1e-5f) return false;
    return true;
  };
  if (clear(move, -1)) return move;
  Vec3 best(0.0f);
  for (int i = 0; i < count; ++i) {
    float into = glm::dot(move, faces[i]);
    if (into >= 0.0f) continue;
    Vec3 along = move - faces[i] * into;
    if (clear(along, i) && glm::length(along) > glm::length(best)) best = along;
  }
  return best;
}
}  // namespace

// Pushes the probe sideways out of whatever it sits inside or within the skin of (a fence that
// moved onto it, a start inside a panel), so the sweeps below start clear.
Vec3 AnimalController::Depenetrate(Vec3 center) const {
  CollisionWorld& cw = CollisionWorld::Current();
  CollisionWorld::Query q{blockingLayers, TriggerQuery::Ignore, &sceneObject()};
  for (int i = 0; i < kMaxPushes; ++i) {
    Vec3 push(0.0f);
    for (const auto& o : cw.SphereOverlaps(center, bodyRadius + kSkin, q)) {
      Vec3 n = Flat(o.normal);
      float flat = glm::length(n);
      if (flat < 0.3f) continue;  // ground or a roof under or over the probe: not ours to push from
      n /= flat;
      float need = std::min(o.depth / flat, bodyRadius) - glm::dot(push, n);
      if (need > 0.0f) push += n * need;
    }
    if (glm::length(push) < 1e-5f) break;
    center += push;
  }
  return center;
}

// Moves the probe along the ground: each sweep goes as far as the first face met, keeping a skin
// of clearance from it, and the rest of the move carries on with its part into every face met so
// far taken off. Keeping the clearance measured along the face's normal matters: touching a face
// at a shallow angle, the probe would otherwise end up pressed on it and snag on the corner of the
// next panel (or the edge of the next triangle) of a fence.
Vec3 AnimalController::Slide(Vec3 from, Vec3 move) const {
  CollisionWorld& cw = CollisionWorld::Current();
  CollisionWorld::Query q{blockingLayers, TriggerQuery::Ignore, &sceneObject()};
  Vec3 lift = kUp * bodyHeight;
  // Nothing within reach of the whole move (a ball round its middle holding the probe at the
  // start and the sweep to the end): nothing to be pushed out of and the sweep runs clear, so the
  // answer is the one the queries below would give, without asking them.
  if (cw.SurelyClear(from + lift + move * 0.5f, bodyRadius + kSkin + 0.5f * glm::length(move), q, &slideMemo_)) {
    scraping_ = false;
    Vec3 center = from + lift;
    if (glm::length(move) >= 1e-6f) center += move;
    return center - lift;
  }
  Vec3 center = Depenetrate(from + lift);
  std::array<Vec3, kMaxSweeps> faces;
  int count = 0;
  scraping_ = glm::length(Flat(center - (from + lift))) > 1e-4f;  // pushed out of something
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    float dist = glm::length(move);
    if (dist < 1e-6f) break;
    Vec3 dir = move / dist;
    auto hit = cw.SphereCast(center, bodyRadius, dir, dist + kSkin, q);
    if (!hit) {
      center += move;
      break;
    }
    Vec3 n = Flat(hit->normal);
    if (glm::length(n) < 1e-4f) {  // a floor or ceiling face: nothing to slide along
      center += dir * std::max(0.0f, hit->distance - kSkin);
      break;
    }
    n = glm::normalize(n);
    float approach = -glm::dot(dir, n);
    float allowed = std::clamp(hit->distance - kSkin / std::max(approach, 0.05f), 0.0f, dist);
    center += dir * allowed;
    // Back off to the skin if the sweep left the probe closer (it started touching, or grazed).
    float gap = (hit->distance - allowed) * std::max(approach, 0.0f);
    if (gap < kSkin) center += n * (kSkin - gap);
    faces[count++] = n;
    scraping_ = true;
    move = Clip(dir * (dist - allowed), faces.data(), count);
  }
  return center - lift;
}

// The body's spine on the ground (tail and nose ends of the capsule's core) and its heading,
// worked out afresh only when the body's pose or size is not the one they were worked out from.
struct GroundBody {
  static const AnimalController::Shape& Of(const AnimalController& a) {
    AnimalController::Shape& s = a.shape_;
    const SceneObject& o = a.sceneObject();
    Vec3 p = o.position();
    Quat r = o.rotation();
    if (s.known && std::memcmp(&s.position, &p, sizeof p) == 0 && std::memcmp(&s.rotation, &r, sizeof r) == 0 &&
        std::memcmp(&s.length, &a.bodyLength, sizeof(float)) == 0 && std::memcmp(&s.width, &a.bodyWidth, sizeof(float)) == 0)
      return s;
    Vec3 at = Flat(p);
    Vec3 f = Flat(r * kForward);
    f = glm::length(f) > 1e-5f ? glm::normalize(f) : kForward;
    float core = CoreHalf(a);
    s = {true, p, r, a.bodyLength, a.bodyWidth, at - f * core, at + f * core, f};
    return s;
  }
};

namespace {
// The closest points of two segments (p0-p1, q0-q1).
std::pair<Vec3, Vec3> Closest(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
  Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a < 1e-8f && e < 1e-8f) return {p0, q0};
  if (a < 1e-8f) {
    t = Clamp01(f / e);
  } else {
    float c = glm::dot(d1, r);
    if (e < 1e-8f) {
      s = Clamp01(-c / a);
    } else {
      float b = glm::dot(d1, d2), denom = a * e - b * b;
      s = denom > 1e-8f ? Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Clamp01((b - c) / a);
      }
    }
  }
  return {p0 + d1 * s, q0 + d2 * t};
}
}  // namespace

float AnimalController::Clearance(const AnimalController& other) const {
  const auto& a = GroundBody::Of(*this);
  const auto& b = GroundBody::Of(other);
  auto [p, q] = Closest(a.tail, a.nose, b.tail, b.nose);
  return glm::length(p - q) - (bodyWidth + other.bodyWidth) * 0.5f;
}

namespace {
// Overlap left over after the pushes that a frame may carry: far below what shows.
constexpr float kApartTolerance = 0.005f;
constexpr int kApartRounds = 3;  // this body's push, then the others', then this body's again
constexpr int kApartDepth = 2;   // bodies a push carries on to, past the first

// The move that takes body `a` out of body `b`, and how deep they overlap (0: apart).
struct Separation {
  Vec3 away{0.0f};  // unit, from b toward a, on the ground
  float need = 0.0f;
};
// How far the body reaches from its position: half its core and its half width.
float ReachOf(const AnimalController& a) { return CoreHalf(a) + a.bodyWidth * 0.5f; }

// The room for rounding the quick tests of Separate leave, for a body standing at `p`.
constexpr float kRoomFixed = 0.01f, kRoomPerMetre = 1e-5f;
float RoundingRoom(Vec3 p) { return kRoomFixed + kRoomPerMetre * (std::abs(p.x) + std::abs(p.z)); }

// Whether `a` started running before `b`: two bodies on the very same spot part by this, the
// same in every run (their places in memory are not).
bool RunsBefore(const AnimalController& a, const AnimalController& b) {
  for (const AnimalController* c : gRunning) {
    if (c == &a) return true;
    if (c == &b) return false;
  }
  return false;
}

Separation Separate(const AnimalController& a, const AnimalController& b) {
  // Farther apart than both reaches (with room for rounding): the exact test below finds no
  // overlap either.
  Vec3 pa = a.sceneObject().position(), pb = b.sceneObject().position();
  float dx = pa.x - pb.x, dz = pa.z - pb.z;
  const float room = RoundingRoom(pa);
  float apart = ReachOf(a) + ReachOf(b) + room;
  if (dx * dx + dz * dz > apart * apart) return {};
  const auto& sa = GroundBody::Of(a);
  const auto& sb = GroundBody::Of(b);
  // The other spine wholly to one side of this one's centre line, or wholly beyond one of its
  // ends, with a gap wider than both half widths (and room for rounding): no overlap either.
  // Most bodies near enough for the test above run alongside, a lane apart.
  float clear = (a.bodyWidth + b.bodyWidth) * 0.5f + room;
  Vec3 f = sa.heading;
  auto aside = [&](Vec3 v) { return f.z * (v.x - pa.x) - f.x * (v.z - pa.z); };
  auto along = [&](Vec3 v) { return f.x * (v.x - pa.x) + f.z * (v.z - pa.z); };
  float side0 = aside(sb.tail), side1 = aside(sb.nose);
  if ((side0 > clear && side1 > clear) || (side0 < -clear && side1 < -clear)) return {};
  float end = CoreHalf(a) + clear;
  float on0 = along(sb.tail), on1 = along(sb.nose);
  if ((on0 > end && on1 > end) || (on0 < -end && on1 < -end)) return {};
  auto [p, q] = Closest(sa.tail, sa.nose, sb.tail, sb.nose);
  Separation s;
  s.need = (a.bodyWidth + b.bodyWidth) * 0.5f - glm::length(p - q);
  if (s.need <= 0.0f) return {};
  Vec3 away = Flat(p - q);
  Vec3 at = Flat(a.sceneObject().position());
  if (glm::length(away) < 1e-5f) away = at - Flat(b.sceneObject().position());
  if (glm::length(away) < 1e-5f) away = Flat(a.sceneObject().right()) * (RunsBefore(a, b) ? 1.0f : -1.0f);
  s.away = glm::normalize(away);
  return s;
}

Vec3 HeadingOf(const AnimalController& a) { return GroundBody::Of(a).heading; }

// Whether `a` is the one in front of the two, along `heading`.
bool Ahead(const AnimalController& a, const AnimalController& b, Vec3 heading) {
  return glm::dot(Flat(a.sceneObject().position()) - Flat(b.sceneObject().position()), heading) > 0.0f;
}

// The push out of an overlap `s` for an animal running along `heading`: never forward and, for
// the one in front, not back either. What is taken off is made up along the rest, so the push
// still clears the overlap (up to three times its depth, for a push nearly along the heading).
Vec3 Rearward(const Separation& s, Vec3 heading, bool inFront) {
  Vec3 step = s.away * s.need;
  float on = glm::dot(step, heading);
  if (on <= 0.0f && !inFront) return step;
  step -= heading * on;
  float clears = glm::dot(step, s.away);
  if (clears < 1e-5f) return Vec3(0.0f);
  return step * std::min(s.need / clears, 3.0f);
}
}  // namespace

namespace {
// How far pushes have moved bodies, all told: a list of the bodies near one stays good for as
// long as this grows by less than the margin it was found with. Half a metre: the pushes of one
// turn seldom carry farther (a big field at 128 horses finds some fifty lists again a frame), and
// every body a list holds beyond the reach is looked at on each pass.
double gPushTravel = 0.0;

// The largest reach of any running body, taken afresh each frame.
float gMaxReach = 0.0f;
std::int64_t gMaxReachFrame = -1;
float MaxReach() {
  if (gMaxReachFrame != Time::frameCount()) {
    gMaxReach = 0.0f;
    for (const AnimalController* a : gRunning)
      if (a->bodyLength > 0.0f) gMaxReach = std::max(gMaxReach, ReachOf(*a));
    gMaxReachFrame = Time::frameCount();
  }
  return gMaxReach;
}

// Puts a body somewhere else for a push, counting how far it went.
void PutFor(AnimalController& a, Vec3 to) {
  SceneObject& o = a.sceneObject();
  gPushTravel += glm::length(Flat(to - o.position()));
  gGrid.Put(a, to);
}

}  // namespace

// The bodies found near one body, and how far pushes had moved bodies, all told, when they were.
struct NearList {
  std::vector<AnimalController*> bodies;
  const AnimalController* of = nullptr;  // none: to be found afresh
  double travel = 0.0;

  void Find(const AnimalController& self) {
    AnimalController::Near(Flat(self.sceneObject().position()), ReachOf(self) + MaxReach() + AnimalController::nearMargin, bodies);
    of = &self;
    travel = gPushTravel;
  }
  // Finds afresh the bodies near `self` that come after `last` in the order of All(), for the
  // rest of a pass through them.
  void FindAfter(const AnimalController& self, const AnimalController& last) {
    const std::vector<AnimalController*>& all = AnimalController::All();
    Find(self);
    // The grid, made or kept by the search, holds each running body's place in the list; a herd
    // small enough to be looked through whole has no grid, and the places come from the list.
    const bool placed = gGrid.Current();
    auto placeOf = [&](const AnimalController& a) {
      return placed ? std::size_t(a.runningIndex_) : std::size_t(std::find(all.begin(), all.end(), &a) - all.begin());
    };
    const std::size_t after = placeOf(last);
    std::size_t done = 0;
    while (done < bodies.size() && placeOf(*bodies[done]) <= after) ++done;
    bodies.erase(bodies.begin(), bodies.begin() + std::ptrdiff_t(done));
    of = nullptr;  // the rest of one pass only: another pass finds its list afresh
  }
};

namespace {

// Calls `fn` on every running body with a body that may come within reach of `self` while `fn`
// pushes bodies about, in the order of All(): it is the same as calling it on every body, as the
// ones left out could not overlap `self` when their turn came. Those near `self` are found first,
// or taken from `near` when it was found for `self` since the last of the moves not made by a
// push; should the pushes since it was found move bodies farther than the margin it was found
// with, the ones still to come are found afresh, also after the last body of the list (the
// pushes of its turn may have brought others in reach that come after it in the order).
template <class Fn>
void ForEachNear(const AnimalController& self, NearList& near, Fn fn) {
  if (AnimalController::lookThroughWholeHerd) {
    for (AnimalController* a : AnimalController::All())
      if (a->bodyLength > 0.0f) fn(*a);
    return;
  }
  if (near.of != &self || gPushTravel - near.travel > AnimalController::nearMargin) near.Find(self);
  for (std::size_t i = 0;; ++i) {
    if (i > 0 && gPushTravel - near.travel > AnimalController::nearMargin) {
      near.FindAfter(self, *near.bodies[i - 1]);
      i = 0;  // and on, below, with the first of the bodies found again
    }
    if (i >= near.bodies.size()) return;
    AnimalController& other = *near.bodies[i];
    if (other.bodyLength > 0.0f) fn(other);
  }
}
}  // namespace

// Moves this body out of the others it overlaps after its own move. Of two bodies, the one behind
// gives way: it takes the whole push, straight back included, so it runs at most at the pace of
// the one in front; the one in front only shoulders its half aside and is never pushed on. The
// push slides along walls like any move, so a body against the rail stays there and the other
// one moves off. Whatever is left (the half left to the one behind, a rail in this body's way)
// the other body takes at once, on the same rules, and so on to the bodies that one is pushed
// into; when the other cannot move off (it is against the rail) this body takes the rest itself.
// So no pair is left overlapping for the next frame to sort out. Only the bodies near this one
// are looked at, found through the neighbour grid.
void AnimalController::KeepApart() {
  if (bodyLength <= 0.0f) return;
  static NearList near;
  near.of = nullptr;  // others have moved since the last time
  std::vector<AnimalController*> stuck;  // could not move off this round
  for (int round = 0; round < kApartRounds; ++round) {
    Vec3 heading = HeadingOf(*this);
    Vec3 push(0.0f);
    bool touching = false;
    ForEachNear(*this, near, [&](AnimalController& other) {
      if (&other == this) return;
      Separation s = Separate(*this, other);
      if (s.need <= (round == 0 ? 0.0f : kApartTolerance)) return;
      touching = true;
      bool pinned = std::find(stuck.begin(), stuck.end(), &other) != stuck.end();
      bool ahead = Ahead(*this, other, heading);
      Vec3 step = Rearward(s, heading, ahead && pinned);
      push += ahead && !pinned ? step * 0.5f : step;
    });
    // Clear of every body (as most are, most frames): nothing below would find anything to do.
    if (round == 0 && !touching) return;
    if (glm::length(push) >= 1e-5f) PushedBy(push);
    // What is left: the other body moves off, sideways if it is the one in front.
    stuck.clear();
    ForEachNear(*this, near, [&](AnimalController& other) {
      if (&other == this) return;
      Separation s = Separate(other, *this);
      if (s.need <= kApartTolerance) return;
      Vec3 theirs = HeadingOf(other);
      Vec3 step = Rearward(s, theirs, Ahead(other, *this, theirs));
      if (!other.TakePush(step, *this, kApartDepth)) stuck.push_back(&other);
    });
    if (stuck.empty()) break;
  }
  // Still wedged (three abreast, or against the rail): the one behind drops back.
  ForEachNear(*this, near, [&](AnimalController& other) {
    if (&other == this) return;
    Separation s = Separate(*this, other);
    if (s.need <= kApartTolerance) return;
    AnimalController& back = Ahead(*this, other, HeadingOf(*this)) ? other : *this;
    back.PushedBy(-HeadingOf(back) * s.need);
  });
}

void AnimalController::PushedBy(Vec3 move) {
  bool scraped = scraping_;  // a shoulder from another body costs no pace by itself
  PutFor(*this, Slide(sceneObject().position(), move));
  scraping_ = scraped;
}

bool AnimalController::TakePush(Vec3 step, const AnimalController& from, int depth) {
  if (glm::length(step) < 1e-5f) return false;
  Vec3 was = sceneObject().position();
  PushedBy(step);
  // One list at each depth: a push carried on looks for bodies near the next one while this one's
  // is still in use. The look for a body blocking this one uses the same list.
  static std::array<NearList, kApartDepth + 1> nearAt;
  NearList& near = nearAt[std::size_t(depth)];
  near.of = nullptr;
  if (depth > 0) {
    ForEachNear(*this, near, [&](AnimalController& other) {
      if (&other == this || &other == &from) return;
      Separation s = Separate(other, *this);
      if (s.need <= kApartTolerance) return;
      Vec3 theirs = HeadingOf(other);
      other.TakePush(Rearward(s, theirs, Ahead(other, *this, theirs)), *this, depth - 1);
    });
  }
  // Pushed into a body that cannot make room: this one does not move, the pusher takes the rest.
  bool blocked = false;
  ForEachNear(*this, near, [&](AnimalController& other) {
    if (!blocked && &other != this && &other != &from && Separate(*this, other).need > kApartTolerance) blocked = true;
  });
  if (blocked) {
    PutFor(*this, was);
    return false;
  }
  return Separate(*this, from).need <= kApartTolerance;
}

void AnimalController::KeepOnGround() {
  SceneObject& o = sceneObject();
  Vec3 feet = o.position();
  CollisionWorld::Query q{groundLayers, TriggerQuery::Ignore, &o};
  auto hit = CollisionWorld::Current().Raycast(feet + kUp * groundProbeHeight, -kUp,
                                               groundProbeHeight + groundProbeLength, q);
  grounded_ = hit.has_value();
  if (hit) {
    gGrid.Put(*this, {feet.x, hit->point.y, feet.z});
  }
}

void AnimalController::OnEnabled() {
  gRunning.push_back(this);
  sceneObject().SetMovesWatched(true);  // the neighbour grid keeps copies of where it stands
  gMaxReachFrame = -1;
  gGrid.stale = true;
}

void AnimalController::OnFrame() { Step(Time::deltaTime()); }

void AnimalController::OnDisabled() {
  sceneObject().SetMovesWatched(false);
  std::erase(gRunning, this);
  gGrid.stale = true;
  runningIndex_ = -1;
  groundSpeed_ = 0.0f;  // held: it starts from standing when released
  anim_.forward = 0.0f;
  anim_.sprinting = false;
  if (animator_) DriveAnimator();  // a held horse stands
}

}  // namespace engine
