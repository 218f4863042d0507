/*
 * Builds triangle meshes for procedural models and makes thinned copies of them. The Add functions
 * append fresh vertices and index them from the current vertex count, without sharing corners with
 * earlier faces. The Facing variants check the winding against an outward direction, and the box
 * and cylinder builders go through them. Optional uvs and tints grow along with the vertices once
 * in use.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

std::size_t Mesh::triangleCount() const {
  std::size_t n = 0;
  for (auto& p : parts) n += p.indices.size() / 3;
  return n;
}

void Mesh::Clear() {
  vertices.clear();
  uvs.clear();
  tints.clear();
  parts.clear();
}

// A negative index is taken as part 0, and a missing part is made along with the empty ones before
// it. Growing the list can move the parts, so a reference from an earlier call must not be kept
// across this one.
MeshPart& Mesh::Part(int part) {
  if (part < 0) part = 0;
  if (std::size_t(part) >= parts.size()) parts.resize(std::size_t(part) + 1);
  return parts[std::size_t(part)];
}

void Mesh::AddTriangle(int part, Vec3 a, Vec3 b, Vec3 c) {
  MeshPart& p = Part(part);
  auto base = std::uint32_t(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  if (!uvs.empty()) uvs.insert(uvs.end(), {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)});
  if (!tints.empty()) tints.insert(tints.end(), 3, Color::White());
  p.indices.insert(p.indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddQuad(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  MeshPart& p = Part(part);
  auto base = std::uint32_t(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  if (!uvs.empty()) uvs.insert(uvs.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
  if (!tints.empty()) tints.insert(tints.end(), 4, Color::White());
  // Two triangles that share the diagonal from a to c: with base 8 the indices are 8 9 10 and 8 10
  // 11.
  p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddQuadFacing(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  // The test uses a, b and c alone, so d is expected in their plane. Reversing the corners turns
  // the normal round; a dot product of exactly zero keeps the order given.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
    AddQuad(part, d, c, b, a);
  else
    AddQuad(part, a, b, c, d);
}

void Mesh::AddTriangleFacing(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f)
    AddTriangle(part, a, c, b);
  else
    AddTriangle(part, a, b, c);
}

void Mesh::AddBox(int part, Vec3 center, Vec3 size, Quat rotation) {
  Vec3 h = size * 0.5f;
  auto P = [&](float x, float y, float z) { return center + rotation * Vec3(x * h.x, y * h.y, z * h.z); };
  Vec3 X = rotation * kRight, Y = rotation * kUp, Z = rotation * kForward;
  AddQuadFacing(part, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), X);
  AddQuadFacing(part, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), -X);
  AddQuadFacing(part, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), Y);
  AddQuadFacing(part, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1), -Y);
  AddQuadFacing(part, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), Z);
  AddQuadFacing(part, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), -Z);
}

void Mesh::AddCylinder(int part, Vec3 base, float height, float r0, float r1, int sides) {
  // With two sides, d0 + d1 below would be zero and have no direction to normalise.
  if (sides < 3) sides = 3;
  Vec3 top = base + Vec3(0, height, 0);
  for (int i = 0; i < sides; ++i) {
    float a0 = 6.2831853f * float(i) / float(sides), a1 = 6.2831853f * float(i + 1) / float(sides);
    Vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    Vec3 out = glm::normalize(d0 + d1);
    // At a zero top radius the side's upper edge shrinks to one point, so a triangle replaces the
    // quad; its outward direction is tilted up by r0 / height, the slope of the cone.
    if (r1 > 0.0f)
      AddQuadFacing(part, base + d0 * r0, top + d0 * r1, top + d1 * r1, base + d1 * r0, out);
    else
      AddTriangleFacing(part, base + d0 * r0, top, base + d1 * r0, out + Vec3(0, r0 / std::max(height, 1e-3f), 0));
    if (r0 > 0.0f) AddTriangleFacing(part, base, base + d0 * r0, base + d1 * r0, -kUp);
    if (r1 > 0.0f) AddTriangleFacing(part, top, top + d0 * r1, top + d1 * r1, kUp);
  }
}

void Mesh::AddGroundQuad(int part, Vec3 c, Vec2 size, int cells) {
  if (cells < 1) cells = 1;
  // Vertices added earlier without uvs get (0, 0), so the two lists match in length before the
  // cells append to both.
  if (uvs.size() != vertices.size()) uvs.resize(vertices.size(), Vec2(0));
  MeshPart& p = Part(part);
  Vec2 cell = size / float(cells);
  Vec3 origin = c - Vec3(size.x * 0.5f, 0, size.y * 0.5f);
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      Vec3 a = origin + Vec3(cell.x * float(i), 0, cell.y * float(j));
      auto base = std::uint32_t(vertices.size());
      vertices.insert(vertices.end(), {a, a + Vec3(0, 0, cell.y), a + Vec3(cell.x, 0, cell.y), a + Vec3(cell.x, 0, 0)});
      uvs.insert(uvs.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
      if (!tints.empty()) tints.insert(tints.end(), 4, Color::White());
      // cross(b - a, c - a) of this order points up.
      p.indices.insert(p.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

MeshPtr WithoutSmallFaces(const Mesh& mesh, float minFaceArea) {
  auto out = std::make_shared<Mesh>(mesh);
  out->name = mesh.name + " (coarse)";
  for (MeshPart& part : out->parts) {
    std::vector<std::uint32_t> kept;
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
      std::uint32_t a = part.indices[t], b = part.indices[t + 1], c = part.indices[t + 2];
      if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
      float area = 0.5f * glm::length(glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]));
      if (area >= minFaceArea) kept.insert(kept.end(), {a, b, c});
    }
    // The vertices stay as they are, since the kept indices, uvs and tints refer to them by
    // position.
    part.indices = std::move(kept);
  }
  return out;
}

}  // namespace engine
