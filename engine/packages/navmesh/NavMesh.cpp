#include "engine/packages/navmesh/NavMesh.h"

namespace engine {

bool NavMesh::Build(const NavMeshSettings&) { return false; }
bool NavMesh::Build(const std::vector<Vec3>&, const std::vector<int>&, const NavMeshSettings&) { return false; }
void NavMesh::Clear() {}
bool NavMesh::isBuilt() { return false; }
bool NavMesh::CalculatePath(Vec3, Vec3, NavPath& path) {
  path.Clear();
  return false;
}

}  // namespace engine
