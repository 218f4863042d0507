#include "game/racing/RacerDataSO.h"

#include <optional>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "engine/core/Math.h"
#include "game/core/BrixPlayerPrefs.h"

namespace Game {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

namespace {

// A look written in place is made now; a named one waits for Resolve, when every asset is loaded.
template <class Ptr, class Thing>
void ReadLook(const engine::JsonNode& node, std::string_view key, Ptr& look, std::string& name) {
  engine::JsonNode field = node[key];
  if (field.IsString())
    name = field.AsString();
  else if (field.IsObject())
    look = Thing::FromJson(field);
  else
    field.Fail("expected the name of an asset or an object");
}

}  // namespace

void RacerDataSO::SetHealth(int value) {
  horseData.health = engine::Clamp(value, 0, 100);
  SaveHorseData();
}

void RacerDataSO::SetLove(int value) {
  horseData.love = engine::Clamp(value, 0, 100);
  SaveHorseData();
}

void RacerDataSO::SetEnergy(int value) {
  horseData.energy = value;
  SaveHorseData();
}

void RacerDataSO::SetXp(int value) {
  horseData.xp = value;
  SaveHorseData();
}

void RacerDataSO::SetIsUnlocked(bool value) {
  horseData.isUnlocked = value;
  SaveHorseData();
}

void RacerDataSO::SetPrice(int value) {
  horseData.price = value;
  SaveHorseData();
}

void RacerDataSO::SetLevel(int value) { horseData.level = value; }

void RacerDataSO::SaveHorseData() {
  BrixPlayerPrefs::SaveBool(horseData.isUnlocked, isUnlockedKey());
  BrixPlayerPrefs::SaveInt(horseData.health, healthKey());
  BrixPlayerPrefs::SaveInt(horseData.energy, energyKey());
  BrixPlayerPrefs::SaveInt(horseData.love, loveKey());
  BrixPlayerPrefs::SaveInt(horseData.level, levelKey());
  BrixPlayerPrefs::SaveInt(horseData.xp, xpKey());
}

void RacerDataSO::LoadHorseData() {
  // Everything is read before anything is written, so the write-back below cannot replace a
  // stored stat with the asset's editor value.
  auto readInt = [](const std::string& key) -> std::optional<int> {
    if (!BrixPlayerPrefs::HasInt(key)) return std::nullopt;
    return BrixPlayerPrefs::LoadInt(key);
  };
  std::optional<bool> unlocked;
  if (BrixPlayerPrefs::HasBool(isUnlockedKey())) unlocked = BrixPlayerPrefs::LoadBool(isUnlockedKey());
  std::optional<int> health = readInt(healthKey());
  std::optional<int> energy = readInt(energyKey());
  std::optional<int> love = readInt(loveKey());
  std::optional<int> level = readInt(levelKey());
  std::optional<int> xp = readInt(xpKey());

  if (unlocked) horseData.isUnlocked = *unlocked;
  if (health) horseData.health = engine::Clamp(*health, 0, 100);
  if (energy) horseData.energy = *energy;
  if (love) horseData.love = engine::Clamp(*love, 0, 100);
  if (level) horseData.level = *level;
  if (xp) horseData.xp = *xp;

  // Written back once so that all six entries agree with the record (a stored 150 health comes
  // back as 100). A first run, or only a level found, writes nothing.
  if (unlocked || health || energy || love || xp) SaveHorseData();
}

void RacerDataSO::Read(const engine::JsonNode& node) {
  engine::JsonNode horse = node["horseData"];
  horseData.name = horse.GetString("name");
  if (horseData.name.empty()) horse["name"].Fail("a horse needs a name");
  horseData.health = horse.GetInt("health");
  horseData.love = horse.GetInt("love");
  horseData.energy = horse.GetInt("energy");
  horseData.level = horse.GetInt("level");
  horseData.xp = horse.GetInt("xp");
  horseData.isUnlocked = horse.GetBool("isUnlocked");
  horseData.price = horse.GetInt("price");
  ReadLook<engine::MaterialPtr, engine::Material>(horse, "skin", horseData.skin, lookNames_.horseSkin);
  ReadLook<engine::MaterialPtr, engine::Material>(horse, "hair", horseData.hair, lookNames_.horseHair);
  engine::JsonNode rider = node["riderData"];
  riderData.name = rider.GetString("name");
  if (riderData.name.empty()) rider["name"].Fail("a rider needs a name");
  ReadLook<engine::SpritePtr, engine::Sprite>(rider, "flag", riderData.flag, lookNames_.riderFlag);
  ReadLook<engine::MaterialPtr, engine::Material>(rider, "skin", riderData.skin, lookNames_.riderSkin);
  ReadLook<engine::MaterialPtr, engine::Material>(rider, "hair", riderData.hair, lookNames_.riderHair);
}

void RacerDataSO::Resolve(const engine::AssetLibrary& library) {
  // Each error names the field that asked for the asset (horseData.skin, riderData.flag).
  auto material = [&](const std::string& asset, engine::MaterialPtr& look, const char* field) {
    if (!asset.empty()) look = library.Get<engine::MaterialAsset>(asset, field).material;
  };
  material(lookNames_.horseSkin, horseData.skin, "horseData.skin");
  material(lookNames_.horseHair, horseData.hair, "horseData.hair");
  material(lookNames_.riderSkin, riderData.skin, "riderData.skin");
  material(lookNames_.riderHair, riderData.hair, "riderData.hair");
  if (!lookNames_.riderFlag.empty())
    riderData.flag = library.Get<engine::SpriteAsset>(lookNames_.riderFlag, "riderData.flag").sprite;
  // A flag is its picture: a colour alone would show as a blank square on the rider.
  if (riderData.flag && !riderData.flag->texture)
    throw engine::AssetError(sourceFile(), "riderData.flag",
                             lookNames_.riderFlag.empty() ? "a flag needs a \"texture\""
                                                          : "'" + lookNames_.riderFlag + "' has no \"texture\"; a flag needs one");
}

}  // namespace Game
