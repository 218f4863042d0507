/*
 * Rewrites the label from the timer in each late frame, and leaves it alone while either reference
 * is empty.
 */
#include "scenes/care/TimerLabel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/ui/Graphic.h"
#include "game/toolkit/TimedEvent.h"

namespace scenes::care {

void TimerLabel::OnLateFrame() {
  if (!timer || !label) return;
  // Rounded up, so 59.2 seconds reads "1:00" and "0:00" appears only when no time is left.
  int left = int(std::ceil(timer->remainingTime()));
  label->SetText(fmt::format("{}:{:02d}", left / 60, left % 60));
  label->color = left <= 10 ? engine::Color{1.0f, 0.35f, 0.3f, 1.0f} : engine::Color::White();
}

}  // namespace scenes::care
