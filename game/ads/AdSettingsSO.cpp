/*
 * Fills the advert settings from a JSON node and checks the values as they are read. Read goes
 * through the sections one after another, while ReadId and ReadBehaviour hold the checks that
 * several sections share. A bad value is reported through Fail on the node of its own key, which
 * ties the message to the entry at fault.
 */
#include "game/ads/AdSettingsSO.h"

#include "engine/assets/Json.h"

namespace Game::Ads {
namespace {

engine::ads::NetworkBehaviour ReadBehaviour(const engine::JsonNode& node) {
  engine::ads::NetworkBehaviour b;
  b.latency = node.GetFloat("latency");
  // Written as !(x >= 0) so that NaN is refused too: comparisons with NaN are false, so a plain x
  // < 0 would let it through. Both ends are allowed: 0 and 60 pass, 60.5 does not.
  if (!(b.latency >= 0.0f) || b.latency > 60.0f) node["latency"].Fail("must be from 0 to 60 seconds");
  b.fillRate = node.GetFloat("fillRate");
  if (!(b.fillRate >= 0.0f) || b.fillRate > 1.0f) node["fillRate"].Fail("must be from 0 to 1");
  return b;
}

std::string ReadId(const engine::JsonNode& node, std::string_view key) {
  std::string id = node.GetString(key);
  if (id.empty()) node[key].Fail("must not be empty");
  return id;
}

}  // namespace

void AdSettingsSO::Read(const engine::JsonNode& node) {
  adsEnabled = node.GetBool("adsEnabled");

  engine::JsonNode m = node["mobileAds"];
  mobileAds.bannerAdId = ReadId(m, "bannerAdId");
  mobileAds.bannerAdIdGamePlay = ReadId(m, "bannerAdIdGamePlay");
  mobileAds.bigBannerId = ReadId(m, "bigBannerId");
  mobileAds.interstitialAdId = ReadId(m, "interstitialAdId");
  mobileAds.rewardedAdId = ReadId(m, "rewardedAdId");
  mobileAds.behaviour = ReadBehaviour(m);

  engine::JsonNode p = node["placementAds"];
  // The header's defaults, such as "video", are replaced by what is read here; an empty string is
  // refused and does not bring the default back.
  placementAds.gameId = ReadId(p, "gameId");
  placementAds.bannerPlacement = ReadId(p, "bannerPlacement");
  placementAds.interstitialPlacement = ReadId(p, "interstitialPlacement");
  placementAds.rewardedPlacement = ReadId(p, "rewardedPlacement");
  placementAds.testMode = p.GetBool("testMode");
  placementAds.behaviour = ReadBehaviour(p);

  engine::JsonNode f = node["fullScreen"];
  fullScreen.closeAfter = f.GetFloat("closeAfter");
  if (!(fullScreen.closeAfter >= 0.0f) || fullScreen.closeAfter > 30.0f) f["closeAfter"].Fail("must be from 0 to 30 seconds");
  fullScreen.videoLength = f.GetPositiveFloat("videoLength");
  if (fullScreen.videoLength > 60.0f) f["videoLength"].Fail("must be at most 60 seconds");
  fullScreen.skipAfter = f.GetFloat("skipAfter");
  // No upper limit is checked: with a videoLength of 60, a skipAfter of 90 is still accepted.
  if (!(fullScreen.skipAfter >= 0.0f)) f["skipAfter"].Fail("must not be negative");

  engine::JsonNode s = node["sceneAds"];
  sceneAds.bannerId = ReadId(s, "bannerId");
  sceneAds.bigBannerId = ReadId(s, "bigBannerId");
  sceneAds.interstitialId = ReadId(s, "interstitialId");
  sceneAds.placementId = ReadId(s, "placementId");
  sceneAds.rewardedId = ReadId(s, "rewardedId");
}

}  // namespace Game::Ads
