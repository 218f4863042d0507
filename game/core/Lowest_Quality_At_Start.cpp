/*
 * Pairs quality levels 2, 1, 0 with detail limits 0, 1, 2; level 0 comes last because the last
 * level set stays.
 */
#include "game/core/Lowest_Quality_At_Start.h"

#include "engine/render/Quality.h"

void Lowest_Quality_At_Start::OnEnabled() {
  using engine::QualitySettings;
  QualitySettings::SetQualityLevel(2, true);
  QualitySettings::SetMaximumLODLevel(0);
  QualitySettings::SetQualityLevel(1, true);
  QualitySettings::SetMaximumLODLevel(1);
  QualitySettings::SetQualityLevel(0, true);
  QualitySettings::SetMaximumLODLevel(2);
}
