/*
 * Checks a horse and rider record on its way from JSON text into the asset library and from there
 * to and from the preference store. LoadText reads the fields, and ResolveAll must follow before
 * looks that are given by name can be used. Setters and LoadHorseData exchange values with the
 * store under keys built from the asset name and a suffix, wrapped in a type tag. The tests read
 * these entries raw through StoredInt or by way of BrixPlayerPrefs, and one restarts the
 * application to see the values survive.
 */
#include "game/racing/RacerDataSO.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using Game::RacerDataSO;

// A flag is a picture: the game's own French flag.
const std::string kMustang = R"({"type":"RacerDataSO","name":"Mustang",
  "horseData":{"name":"Mustang","health":80,"love":60,"energy":40,"level":2,"xp":15,
               "skin":{"name":"Bay","color":[0.5,0.3,0.1]},"hair":"Black",
               "isUnlocked":true,"price":500},
  "riderData":{"name":"Ana","flag":{"name":"Flag_FR","texture":")" +
                             (engine::AssetLibrary::DefaultFolder() / "looks" / "flags" / "FlagFrance.png").string() +
                             R"("},"skin":"Black","hair":"Black"}})";

class RacerDataTest : public TestWorld {
 protected:
  // Asked for afresh on each call, so no reference is held across a Restart.
  engine::PreferenceStore& store() { return engine::PreferenceStore::Current(); }
  // Adds the integer tag on both sides: "Mustanghealth" is looked up as
  // "InTEgeRMustanghealthInTEgeR". The fallback -999 is a value no test stores, so a missing entry
  // cannot pass for a stored one.
  static int StoredInt(const std::string& key) { return engine::PreferenceStore::Current().GetInt("InTEgeR" + key + "InTEgeR", -999); }

  // Builds a record in code, without JSON, and hands its ownership to the library. The reference
  // returned is good for as long as the library keeps the asset. The name goes to the asset as
  // well as to the horse data.
  RacerDataSO& Make(const std::string& name, int health = 50, int love = 50) {
    auto asset = std::make_unique<RacerDataSO>();
    asset->SetName(name);
    asset->horseData.name = name;
    asset->horseData.health = health;
    asset->horseData.love = love;
    asset->horseData.energy = 10;
    asset->horseData.level = 1;
    asset->horseData.price = 100;
    return static_cast<RacerDataSO&>(app().assets().Add(std::move(asset)));
  }
};

TEST_F(RacerDataTest, ReadsEveryFieldFromJson) {
  auto black = std::make_unique<engine::MaterialAsset>();
  black->SetName("Black");
  // Taken before the move below, which leaves black empty. The pointer is what later proves that
  // hair and skin share this one look.
  engine::MaterialPtr blackLook = black->material;
  app().assets().Add(std::move(black));
  app().assets().LoadText(kMustang, "Mustang.json");
  app().assets().ResolveAll();
  auto* m = app().assets().Find<RacerDataSO>("Mustang");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->horseData.name, "Mustang");
  EXPECT_EQ(m->health(), 80);
  EXPECT_EQ(m->love(), 60);
  EXPECT_EQ(m->energy(), 40);
  EXPECT_EQ(m->level(), 2);
  EXPECT_EQ(m->xp(), 15);
  EXPECT_TRUE(m->isUnlocked());
  EXPECT_EQ(m->price(), 500);
  EXPECT_EQ(m->riderData.name, "Ana");
  ASSERT_NE(m->horseData.skin, nullptr);
  // "Bay" is described in place with a colour, so it needs no asset of that name, unlike "Black",
  // which has to be in the library before ResolveAll.
  EXPECT_EQ(m->horseData.skin->name, "Bay");
  EXPECT_EQ(m->horseData.hair, blackLook);  // named looks are shared, not copied
  EXPECT_EQ(m->riderData.skin, blackLook);
  ASSERT_NE(m->riderData.flag, nullptr);
  EXPECT_EQ(m->riderData.flag->name, "Flag_FR");
}

TEST_F(RacerDataTest, UnknownLookNamesTheRecord) {
  // Stands outside the try block because loading must succeed: a look named but not present is an
  // error at ResolveAll, not here. No "Black" material was added in this test.
  app().assets().LoadText(kMustang, "Mustang.json");
  try {
    app().assets().ResolveAll();
    FAIL() << "no error";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("Black"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Mustang"), std::string::npos) << e.what();
  }
}

TEST_F(RacerDataTest, MissingFieldNamesFileAndPath) {
  const char* bad = R"({"type":"RacerDataSO","name":"Bad","horseData":{"name":"Bad","health":1},
                        "riderData":{"name":"x"}})";
  try {
    // Here the error must come from the load itself, without ResolveAll, since the horse data
    // lacks required fields.
    app().assets().LoadText(bad, "Bad.json");
    FAIL() << "no error";
  } catch (const engine::AssetError& e) {
    EXPECT_EQ(e.file(), "Bad.json");
    EXPECT_NE(e.path().find("horseData"), std::string::npos) << e.path();
  }
}

TEST_F(RacerDataTest, KeysAreNameAndSuffixUnderTheIntegerTag) {
  RacerDataSO& m = Make("Mustang");
  // Setting one value saves the whole record, which is why the keys for energy, love, level, XP
  // and the unlocked flag are expected as well. The flag sits under its own boolean tag.
  m.SetHealth(70);
  EXPECT_TRUE(store().HasKey("InTEgeRMustanghealthInTEgeR"));
  EXPECT_EQ(store().GetInt("InTEgeRMustanghealthInTEgeR"), 70);
  EXPECT_TRUE(store().HasKey("bOOlMustangisUnlockedbOOl"));
  for (const char* k : {"Mustangenergy", "Mustanglove", "Mustanglevel", "MustangXP"})
    EXPECT_TRUE(BrixPlayerPrefs::HasInt(k)) << k;
}

TEST_F(RacerDataTest, SettersClampHealthAndLoveOnly) {
  RacerDataSO& m = Make("Mustang");
  // Holding the setter as a member pointer lets one loop cover them all. Health and love are held
  // to 0 to 100, so 130 is stored as 100 and -4 as 0, while energy takes 250 and -10 unchanged.
  struct Case { void (RacerDataSO::*set)(int); int value; const char* key; int stored; };
  for (Case c : {Case{&RacerDataSO::SetHealth, 130, "Mustanghealth", 100},
                 Case{&RacerDataSO::SetHealth, -4, "Mustanghealth", 0},
                 Case{&RacerDataSO::SetLove, -5, "Mustanglove", 0},
                 Case{&RacerDataSO::SetLove, 101, "Mustanglove", 100},
                 Case{&RacerDataSO::SetEnergy, 250, "Mustangenergy", 250},
                 Case{&RacerDataSO::SetEnergy, -10, "Mustangenergy", -10},
                 Case{&RacerDataSO::SetXp, 100000, "MustangXP", 100000}}) {
    (m.*c.set)(c.value);
    EXPECT_EQ(StoredInt(c.key), c.stored) << c.key << " " << c.value;
  }
}

TEST_F(RacerDataTest, LevelReachesTheStoreOnlyWithTheNextSave) {
  RacerDataSO& m = Make("Mustang");
  // Changes the record in memory without saving it. The level goes out with the next setter that
  // saves, here SetEnergy.
  m.SetLevel(7);
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("Mustanglevel"));
  m.SetEnergy(3);
  EXPECT_EQ(StoredInt("Mustanglevel"), 7);
}

TEST_F(RacerDataTest, LoadClampsStoredHealthAndWritesItBack) {
  // Written straight to the store, past the setters and their limits, so that the load itself has
  // to bring 150 down to 100 and -20 up to 0.
  BrixPlayerPrefs::SaveInt(150, "Mustanghealth");
  BrixPlayerPrefs::SaveInt(-20, "Mustanglove");
  RacerDataSO& m = Make("Mustang");
  m.LoadHorseData();
  EXPECT_EQ(m.health(), 100);
  EXPECT_EQ(m.love(), 0);
  EXPECT_EQ(StoredInt("Mustanghealth"), 100);
  EXPECT_EQ(StoredInt("Mustanglove"), 0);
  EXPECT_EQ(StoredInt("Mustangenergy"), 10);  // the editor value joins the store in the same write
}

TEST_F(RacerDataTest, FirstRunOrOnlyALevelWritesNothing) {
  RacerDataSO& m = Make("Mustang");
  m.LoadHorseData();
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("Mustanghealth"));
  // A stored level on its own is taken up, but does not count as a saved record, so the load must
  // not write the other values out.
  BrixPlayerPrefs::SaveInt(9, "Mustanglevel");
  m.LoadHorseData();
  EXPECT_EQ(m.level(), 9);
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("Mustanghealth"));
  EXPECT_FALSE(BrixPlayerPrefs::HasBool("MustangisUnlocked"));
}

TEST_F(RacerDataTest, RestartRestoresStoredValuesNotEditorValues) {
  app().assets().LoadText(kMustang, "Mustang.json");
  auto* m = app().assets().Find<RacerDataSO>("Mustang");
  m->Enable();
  m->SetHealth(33);
  m->SetLove(44);
  m->SetEnergy(55);
  // Set directly, with no setter to save it, so 66 reaches the store through a later save of the
  // whole record.
  m->horseData.xp = 66;
  m->SetLevel(5);
  m->SetIsUnlocked(false);
  Restart();  // the assets are disabled (and saved) at shutdown, loaded and enabled again
  app().assets().LoadText(kMustang, "Mustang.json");
  // The pointer from before the restart belongs to the old library and must be looked up again.
  // The text has just put health back to 80; Enable then replaces it with the stored 33.
  m = app().assets().Find<RacerDataSO>("Mustang");
  m->Enable();
  EXPECT_EQ(m->health(), 33);
  EXPECT_EQ(m->love(), 44);
  EXPECT_EQ(m->energy(), 55);
  EXPECT_EQ(m->xp(), 66);
  EXPECT_EQ(m->level(), 5);
  EXPECT_FALSE(m->isUnlocked());
}

TEST_F(RacerDataTest, SameNameSharesEntriesDifferentNamesDoNot) {
  RacerDataSO& a = Make("Mustang");
  RacerDataSO& b = Make("Arabian");
  a.SetHealth(11);
  b.SetHealth(22);
  auto c = std::make_unique<RacerDataSO>();
  // This record stays outside the library and its horse data gets no name, yet it finds the health
  // of 11: the keys come from the asset name alone, so two records of one name share their
  // entries.
  c->SetName("Mustang");
  c->LoadHorseData();
  EXPECT_EQ(c->health(), 11);
  EXPECT_EQ(StoredInt("Arabianhealth"), 22);
}

}  // namespace
