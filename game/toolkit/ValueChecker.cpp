/*
 * Runs onChecked with the outcome first, then onTrue or onFalse; while canCheck is off it returns
 * false and runs no callback.
 */
#include "game/toolkit/ValueChecker.h"

#include <cmath>

bool ValueChecker::IsValid(float value) {
  if (!canCheck) return false;
  bool match = std::fabs(value - targetValue) <= kTolerance;
  onChecked.Invoke(match);
  if (match)
    onTrue.Invoke();
  else
    onFalse.Invoke();
  return match;
}
