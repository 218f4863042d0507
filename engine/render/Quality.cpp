/*
 * Keeps the table of quality levels, the current level and the shadow switch in one process-wide
 * state that the static functions read and write. Edits to a level change the table itself and
 * last until ResetToDefaults.
 */
#include "engine/render/Quality.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

std::array<QualityLevel, QualitySettings::kLevelCount> Defaults() {
  return {{{"Low", 0.5f, 0.35f, 2, false}, {"Medium", 0.75f, 0.7f, 1, false}, {"High", 1.0f, 1.0f, 0, true}}};
}

struct State {
  std::array<QualityLevel, QualitySettings::kLevelCount> levels = Defaults();
  int current = 2;
  ShadowQuality shadows = ShadowQuality::All;
};

// Built on the first call, so it is ready even for code that runs while other statics are being
// set up.
State& S() {
  static State s;
  return s;
}

int Clamp(int level) { return std::clamp(level, 0, QualitySettings::kLevelCount - 1); }

}  // namespace

int QualitySettings::GetQualityLevel() { return S().current; }
void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) { S().current = Clamp(level); }
const QualityLevel& QualitySettings::current() { return S().levels[std::size_t(S().current)]; }
QualityLevel& QualitySettings::level(int index) { return S().levels[std::size_t(Clamp(index))]; }
void QualitySettings::SetMaximumLODLevel(int lod) { S().levels[std::size_t(S().current)].maximumLODLevel = std::clamp(lod, 0, 2); }
ShadowQuality QualitySettings::shadows() { return S().shadows; }
void QualitySettings::SetShadows(ShadowQuality shadows) { S().shadows = shadows; }
// Assigns over the same object, so references from current() or level() stay valid and then show
// the defaults.
void QualitySettings::ResetToDefaults() { S() = State{}; }

}  // namespace engine
