#pragma once
// One horse the player can own, or one look a computer racer can wear: the horse record with its
// persisted stats and the rider record. The asset is shared by every scene, so a change made in
// one (a reward, a feed, a purchase) is seen everywhere at once. The stats and the unlocked flag
// are kept in the typed preference store under keys made from the asset's name.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/render/Material.h"

namespace Game {

struct HorseData {
  std::string name;
  int health = 0;  // 0..100, kept by the asset's setter
  int love = 0;    // 0..100, kept by the asset's setter
  int energy = 0;
  int level = 0;
  int xp = 0;  // never turned into levels
  engine::MaterialPtr skin;  // body
  engine::MaterialPtr hair;  // mane and tail
  bool isUnlocked = false;
  int price = 0;  // coins; not stored on the device
};

struct RiderData {
  std::string name;  // shown on the leaderboard
  engine::SpritePtr flag;
  engine::MaterialPtr skin;
  engine::MaterialPtr hair;
};

class RacerDataSO : public engine::DataAsset {
 public:
  HorseData horseData;
  RiderData riderData;

  int health() const { return horseData.health; }
  void SetHealth(int value);  // clamped to 0..100, then saved
  int love() const { return horseData.love; }
  void SetLove(int value);  // clamped to 0..100, then saved
  int energy() const { return horseData.energy; }
  void SetEnergy(int value);
  int xp() const { return horseData.xp; }
  void SetXp(int value);
  bool isUnlocked() const { return horseData.isUnlocked; }
  void SetIsUnlocked(bool value);
  int price() const { return horseData.price; }
  void SetPrice(int value);  // saves the record, which holds no price
  int level() const { return horseData.level; }
  void SetLevel(int value);  // reaches the store with the next save

  std::string isUnlockedKey() const { return name() + "isUnlocked"; }
  std::string healthKey() const { return name() + "health"; }
  std::string energyKey() const { return name() + "energy"; }
  std::string loveKey() const { return name() + "love"; }
  std::string levelKey() const { return name() + "level"; }
  std::string xpKey() const { return name() + "XP"; }

  void SaveHorseData();
  void LoadHorseData();

  // Looks are a material (sprite) asset's name, or a material (sprite) written in place.
  void Read(const engine::JsonNode& node) override;
  void Resolve(const engine::AssetLibrary& library) override;
  void OnEnabled() override { LoadHorseData(); }
  void OnDisabled() override { SaveHorseData(); }

 private:
  struct LookNames {  // asset names waiting for Resolve
    std::string horseSkin, horseHair, riderFlag, riderSkin, riderHair;
  } lookNames_;
};

}  // namespace Game
