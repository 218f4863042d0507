/*
 * Loads the motion settings from a JSON node, checking each value's range as it is read and
 * reporting a bad one against its own field.
 */
#include "game/toolkit/UIMotionSO.h"

#include "engine/assets/Json.h"

namespace Game {

void UIMotionSO::Read(const engine::JsonNode& node) {
  slideDistance = node.GetPositiveFloat("slideDistance");
  slideSpeed = node.GetPositiveFloat("slideSpeed");
  growFrom = node.GetPositiveFloat("growFrom");
  if (growFrom > 1.0f) node["growFrom"].Fail("a popup grows to its full size: start at most 1");
  growSpeed = node.GetPositiveFloat("growSpeed");
  countSpeed = node.GetPositiveFloat("countSpeed");
  countDelay = node.GetFloat("countDelay");
  // A delay may be 0, so it is read with GetFloat and checked here. The negated test also catches
  // NaN, which a plain `< 0` would let through.
  if (!(countDelay >= 0.0f)) node["countDelay"].Fail("must be 0 or more seconds");
  xpFillSpeed = node.GetPositiveFloat("xpFillSpeed");
  xpFillDelay = node.GetFloat("xpFillDelay");
  if (!(xpFillDelay >= 0.0f)) node["xpFillDelay"].Fail("must be 0 or more seconds");
  fadeSpeed = node.GetPositiveFloat("fadeSpeed");
}

}  // namespace Game
