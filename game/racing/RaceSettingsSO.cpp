/*
 * Builds the race settings in two passes. Read takes the numbers from the JSON node, checks them
 * against their limits and keeps the course and racers only as names; Resolve looks those names up
 * in the asset library and fills the references. Resolve relies on the names from an earlier Read,
 * and both start their lists afresh, so a repeated load does not append. An optional field absent
 * from the node keeps the value it already has.
 */
#include "game/racing/RaceSettingsSO.h"

#include <algorithm>

#include <fmt/format.h>

#include <set>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/racing/CourseSO.h"
#include "game/racing/RacerDataSO.h"

namespace Game {
namespace {

// Keeps the list's order, since Resolve reports a bad name by its index; the set only spots
// repeats. For a, b, a the complaint lands on the third element.
std::vector<std::string> ReadNames(const engine::JsonNode& list) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const engine::JsonNode& n : list.Elements()) {
    std::string name = n.AsString();
    if (!seen.insert(name).second) n.Fail(fmt::format("'{}' is listed twice", name));
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

void RaceSettingsSO::Read(const engine::JsonNode& node) {
  courseName_ = node.GetString("course");

  engine::JsonNode rm = node["raceManager"];
  sprintFillTime = rm.GetPositiveFloat("sprintFillTime");
  sprintConsumeTime = rm.GetPositiveFloat("sprintConsumeTime");
  perfectHeadStartTime = rm.GetFloat("perfectHeadStartTime");
  if (perfectHeadStartTime < 0.0f) rm["perfectHeadStartTime"].Fail("must not be negative");
  targetDistance = rm.GetPositiveFloat("targetDistance");
  engine::JsonNode rewardList = rm["rewards"];
  rewards.clear();
  for (const engine::JsonNode& r : rewardList.Elements()) rewards.push_back(RewardData::Read(r));
  // Only a shortage is refused: eight rewards or more pass.
  if (rewards.size() < 8) rewardList.Fail("needs a reward for each of the eight places");
  variantNames_ = ReadNames(rm["aiVariants"]);
  if (variantNames_.size() < 7) rm["aiVariants"].Fail("needs at least seven looks, one per computer horse");

  engine::JsonNode hs = node["headStart"];
  headStartFillTime = hs.GetPositiveFloat("fillTime");
  goodValue = ReadMinMax(hs["goodValue"]);
  perfectValue = ReadMinMax(hs["perfectValue"]);
  // Checks only the upper edge: a window closing at 0.94 passes, one closing at 0.95 is refused.
  if (perfectValue.max >= 0.95f) hs["perfectValue"].Fail("must close below 0.95, where the gauge starts by itself");

  engine::JsonNode ph = node["playerHorse"];
  stableNames_ = ReadNames(ph["customizationData"]);
  if (stableNames_.empty()) ph["customizationData"].Fail("the stable needs at least one horse");
  inputXClamp = ph.GetPositiveFloat("inputXClamp");
  boundaryCheckDistance = ph.GetPositiveFloat("boundaryCheckDistance");
  rotationSpeed = ph.GetPositiveFloat("rotationSpeed");
  probeAngle = ph.GetFloat("probeAngle");

  engine::JsonNode ai = node["computerHorse"];
  minMaxSpeedChangingDelay = ReadMinMax(ai["minMaxSpeedChangingDelay"]);
  if (minMaxSpeedChangingDelay.min <= 0.0f) ai["minMaxSpeedChangingDelay"].Fail("the delay must be greater than 0");
  timeSprinting = ai.GetFloat("timeSprinting");
  if (ai.Has("count")) {
    count = ai.GetInt("count");
    if (count < 0 || count > 1000) ai["count"].Fail("must be 0 to 1000");
  }

  engine::JsonNode gallop = node["gallop"];
  gallopSpeed = gallop.GetPositiveFloat("speed");
  sprintFactor = gallop.GetPositiveFloat("sprintFactor");
  turnRate = gallop.GetFloat("turnRate");
  // Written as a negated range so that a NaN is refused too: these comparisons are false for NaN,
  // so testing for below 1 or above 720 would let it through. The limits below use the same form.
  if (!(turnRate >= 1.0f && turnRate <= 720.0f)) gallop["turnRate"].Fail("must be 1 to 720 degrees a second");
  if (gallop.Has("acceleration")) {
    acceleration = gallop.GetFloat("acceleration");
    if (!(acceleration >= 0.5f && acceleration <= 100.0f)) gallop["acceleration"].Fail("must be 0.5 to 100");
  }
  if (gallop.Has("scrapeSlowdown")) {
    scrapeSlowdown = gallop.GetFloat("scrapeSlowdown");
    if (!(scrapeSlowdown >= 0.0f && scrapeSlowdown <= 0.9f)) gallop["scrapeSlowdown"].Fail("must be 0 to 0.9");
  }
  // The room a horse takes, nose to tail and across; other horses keep out of it.
  if (gallop.Has("body")) {
    engine::JsonNode body = gallop["body"];
    bodyLength = body.GetFloat("length");
    bodyWidth = body.GetFloat("width");
    if (!(bodyLength >= 0.0f && bodyLength <= 6.0f)) body["length"].Fail("must be 0 to 6");
    // The length must be read first, as it caps the width: a length of 2 allows widths from 0 to
    // 2, and a length of 0 only a width of 0.
    if (!(bodyWidth >= 0.0f && bodyWidth <= bodyLength)) body["width"].Fail("must be 0 to the body's length");
  }
  if (gallop.Has("runOnPace")) {
    runOnPace = gallop.GetFloat("runOnPace");
    // Compared with the gallopSpeed read above, so that must come first: at speed 9, a pace of 9
    // passes and 9.5 is refused.
    if (!(runOnPace >= 0.0f && runOnPace <= gallopSpeed)) gallop["runOnPace"].Fail("must be 0 to the gallop's speed");
  }
}

// The rival check at the end compares the two resolved lists, so both must be filled before it.
void RaceSettingsSO::Resolve(const engine::AssetLibrary& lib) {
  course = &lib.Get<CourseSO>(courseName_, "course");
  aiVariants.clear();
  for (std::size_t i = 0; i < variantNames_.size(); ++i)
    aiVariants.emplace_back(&lib.Get<RacerDataSO>(variantNames_[i], fmt::format("raceManager.aiVariants[{}]", i)));
  stable.clear();
  for (std::size_t i = 0; i < stableNames_.size(); ++i)
    stable.emplace_back(
        &lib.Get<RacerDataSO>(stableNames_[i], fmt::format("playerHorse.customizationData[{}]", i)));
  // A stable horse among the rivals would race against itself, and a rival's stats would be
  // written over the player's horse record.
  for (std::size_t i = 0; i < aiVariants.size(); ++i)
    if (std::find(stable.begin(), stable.end(), aiVariants[i]) != stable.end())
      throw engine::AssetError(sourceFile(), fmt::format("raceManager.aiVariants[{}]", i),
                               fmt::format("'{}' is a stable horse; the rivals need racers of their own", variantNames_[i]));
}

}  // namespace Game
