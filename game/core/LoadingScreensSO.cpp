/*
 * Reads the loading screens' content and checks it on the way, reporting each fault on the node
 * that holds it. Both lists must end up with at least one entry, so code picking a tip or screen
 * has something to pick.
 */
#include "game/core/LoadingScreensSO.h"

#include "engine/assets/Json.h"

namespace {

engine::Color ReadColor(const engine::JsonNode& node) {
  engine::Vec3 c = node.AsVec3();
  // The negated test also catches NaN, for which both comparisons are false.
  for (float v : {c.x, c.y, c.z})
    if (!(v >= 0.0f && v <= 1.0f)) node.Fail("colour parts must be from 0 to 1");
  return {c.x, c.y, c.z, 1.0f};
}

}  // namespace

void LoadingScreensSO::Read(const engine::JsonNode& node) {
  consistentLoadingTime = node.GetPositiveFloat("consistentLoadingTime");
  if (consistentLoadingTime > 30.0f) node["consistentLoadingTime"].Fail("must be at most 30 seconds");
  // Cleared first so that reading again replaces the tips instead of appending to them.
  tips.clear();
  for (const engine::JsonNode& t : node["tips"].Elements()) {
    tips.push_back(t.AsString());
    if (tips.back().empty()) t.Fail("a tip must not be empty");
  }
  if (tips.empty()) node["tips"].Fail("needs at least one tip");
  screens.clear();
  for (const engine::JsonNode& s : node["screens"].Elements())
    screens.push_back({s.GetString("title"), s.GetString("caption"), ReadColor(s["sky"]), ReadColor(s["ground"]),
                       ReadColor(s["accent"])});
  if (screens.empty()) node["screens"].Fail("needs at least one screen");
}
