#pragma once
// The navigation mesh of the loaded scenes, built with Recast from the walkable ground (mesh
// colliders) and searched with Detour. One per world, made on first use.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

struct NavMeshSettings {
  float cellSize = 0.3f;       // horizontal voxel size
  float cellHeight = 0.2f;     // vertical voxel size
  float agentHeight = 2.0f;
  float agentRadius = 0.5f;
  float agentMaxClimb = 0.5f;  // step height an agent walks up
  float agentMaxSlope = 45.0f; // degrees
  std::uint32_t layerMask = Physics::kAllLayers;  // layers whose mesh colliders are walkable ground
  Vec3 queryExtents{2.0f, 4.0f, 2.0f};  // how far from the mesh a path end may lie
};

enum class NavPathStatus { Invalid, Partial, Complete };

struct NavPath {
  std::vector<Vec3> corners;  // from the start to the end
  NavPathStatus status = NavPathStatus::Invalid;
  void Clear() { corners.clear(); status = NavPathStatus::Invalid; }
};

class NavMesh {
 public:
  static bool Build(const NavMeshSettings& settings = {});  // from the enabled mesh colliders
  static bool Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                    const NavMeshSettings& settings = {});  // from world-space triangles
  static void Clear();
  static bool isBuilt();
  // A full path over all areas; false (and an Invalid path) when the ends are off the mesh or
  // not connected.
  static bool CalculatePath(Vec3 from, Vec3 to, NavPath& path);
};

}  // namespace engine
