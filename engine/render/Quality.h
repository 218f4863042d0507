#pragma once
// The three quality levels and the shadow switch the renderer follows. Each level says how much
// the 3D view costs: the resolution it is drawn at (then stretched to the screen), how much of
// the optional scenery stands, the most detailed model version allowed, and whether shadows have
// soft edges. Level 0 is the cheapest, level 2 the finest.

#include <string>

namespace engine {

struct QualityLevel {
  std::string name;
  float resolutionScale = 1.0f;  // of the 3D view, 0.25..1; the screen UI is always sharp
  float sceneryDensity = 1.0f;   // renderers ranked at or above this are left out
  int maximumLODLevel = 0;       // 0 the model itself, 1 and 2 its coarser versions
  bool softShadows = true;       // feathered edges (more triangles) or a plain disc
};

enum class ShadowQuality { Disable, All };

class QualitySettings {
 public:
  static constexpr int kLevelCount = 3;

  static int GetQualityLevel();
  // Clamped to 0..2. The renderer reads the level each frame, so the costly changes (a new
  // resolution, scenery and model versions) always apply at once; the flag is kept for callers
  // that say so.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const QualityLevel& current();
  static QualityLevel& level(int index);  // clamped to 0..2

  static int maximumLODLevel() { return current().maximumLODLevel; }
  static void SetMaximumLODLevel(int lod);  // of the current level, 0..2

  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality shadows);

  static void ResetToDefaults();  // the levels below, level 2, all shadows
};

}  // namespace engine
