#pragma once
// A triangle mesh in the object's local space. Each part is drawn with the material of the slot
// of the same index on its renderer, so one mesh can carry body and hair in separate slots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"

namespace engine {

struct MeshPart {
  std::vector<std::uint32_t> indices;  // three per triangle, into Mesh::vertices
};

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uvs;          // optional; one per vertex when present
  std::vector<Color> tints;       // optional; one per vertex when present, multiplied in
  std::vector<MeshPart> parts;    // at least one for anything to be drawn

  std::size_t triangleCount() const;
  void Clear();

  // Builders used by the procedural models; each appends to part `part` (made if missing).
  // A face's outward normal is cross(b - a, c - a); the builders keep it so (back faces are culled).
  void AddTriangle(int part, Vec3 a, Vec3 b, Vec3 c);
  void AddQuad(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 d);  // a b c d around the face
  // The same, turned if needed so the face looks towards `outward`.
  void AddQuadFacing(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward);
  void AddTriangleFacing(int part, Vec3 a, Vec3 b, Vec3 c, Vec3 outward);
  // An axis-aligned box centred on `center`, optionally turned by `rotation`.
  void AddBox(int part, Vec3 center, Vec3 size, Quat rotation = Quat(1, 0, 0, 0));
  // A tapered cylinder along +y from `base`, `sides` around.
  void AddCylinder(int part, Vec3 base, float height, float radiusBottom, float radiusTop, int sides = 8);
  void AddCone(int part, Vec3 base, float height, float radius, int sides = 8) {
    AddCylinder(part, base, height, radius, 0.0f, sides);
  }
  // A flat rectangle on the xz plane at center.y, facing up, cut into cells x cells quads with
  // uv 0..1 each (a texture then repeats once per cell).
  void AddGroundQuad(int part, Vec3 center, Vec2 size, int cells = 1);

 private:
  MeshPart& Part(int part);
};

using MeshPtr = std::shared_ptr<Mesh>;

// A coarser version for a lower level of detail: the same mesh without the faces smaller than
// minFaceArea (square metres in the mesh's space), so small details go first.
MeshPtr WithoutSmallFaces(const Mesh& mesh, float minFaceArea);

}  // namespace engine
