/*
 * Checks the typed preferences that sit on top of the plain preference store. Each value kind has
 * its own tag, put both before and after the caller's key, so one key can hold an int, a float, a
 * string and a bool side by side. Tests save through BrixPlayerPrefs and look in the store
 * directly, or the reverse, and use restarts to see what was really kept.
 */
#include <gtest/gtest.h>

#include "engine/store/PreferenceStore.h"
#include "game/core/BrixPlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;

class BrixPlayerPrefsTest : public TestWorld {
 protected:
  // Gives access beneath the typed layer, so tests can see the tagged keys as they are stored or
  // plant entries of their own.
  engine::PreferenceStore& store() { return app().store(); }
};

TEST_F(BrixPlayerPrefsTest, EntriesAreStoredUnderTagKeyTag) {
  // The value comes first and the key second. A bool is stored as the integer 1 under its own tag,
  // and an empty key leaves just the tag written twice.
  BrixPlayerPrefs::SaveInt(270, "Coins");
  BrixPlayerPrefs::SaveFloat(0.75f, "volume");
  BrixPlayerPrefs::SaveString("Star", "name");
  BrixPlayerPrefs::SaveBool(true, "useSOunD");
  BrixPlayerPrefs::SaveInt(4, "");
  EXPECT_EQ(store().GetInt("InTEgeRCoinsInTEgeR"), 270);
  EXPECT_EQ(store().GetFloat("flOaTvolumeflOaT"), 0.75f);
  EXPECT_EQ(store().GetString("StRingnameStRing"), "Star");
  EXPECT_EQ(store().GetInt("bOOluseSOunDbOOl"), 1);
  EXPECT_EQ(store().GetInt("InTEgeRInTEgeR"), 4);
}

TEST_F(BrixPlayerPrefsTest, TheFourKindsAreSeparateNameSpaces) {
  const std::string key = "unlocked";
  BrixPlayerPrefs::SaveBool(true, key);
  EXPECT_TRUE(BrixPlayerPrefs::HasBool(key));
  EXPECT_FALSE(BrixPlayerPrefs::HasInt(key));
  EXPECT_FALSE(BrixPlayerPrefs::HasFloat(key));
  EXPECT_FALSE(BrixPlayerPrefs::HasString(key));
  // Only the bool exists so far, so the int of the same key reads as its default and not as the
  // bool's 1.
  EXPECT_EQ(BrixPlayerPrefs::LoadInt(key), 0);

  // The zero saved here must not touch the bool, which is still read as true below.
  BrixPlayerPrefs::SaveInt(0, key);
  BrixPlayerPrefs::SaveFloat(-2.0f, key);
  BrixPlayerPrefs::SaveString("no", key);
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool(key));
  EXPECT_EQ(BrixPlayerPrefs::LoadInt(key), 0);
  EXPECT_EQ(BrixPlayerPrefs::LoadFloat(key), -2.0f);
  EXPECT_EQ(BrixPlayerPrefs::LoadString(key), "no");
}

TEST_F(BrixPlayerPrefsTest, AnyNonZeroStoredIntegerReadsAsTrue) {
  // The test is for non-zero, not for equality with 1, so 7 and -1 also read as true.
  for (auto [stored, expected] : {std::pair{7, true}, {-1, true}, {1, true}, {0, false}}) {
    store().SetInt("bOOlflagbOOl", stored);
    EXPECT_EQ(BrixPlayerPrefs::LoadBool("flag"), expected) << "stored " << stored;
  }
}

TEST_F(BrixPlayerPrefsTest, MissingEntriesReadAsDefaults) {
  store().SetString("Coins", "untagged");  // an untagged entry is not a typed one
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("Coins"), 0);
  EXPECT_EQ(BrixPlayerPrefs::LoadFloat("Coins"), 0.0f);
  EXPECT_EQ(BrixPlayerPrefs::LoadString("Coins"), "");
  EXPECT_FALSE(BrixPlayerPrefs::LoadBool("Coins"));
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("Coins"));
  EXPECT_FALSE(BrixPlayerPrefs::HasString("Coins"));
}

TEST_F(BrixPlayerPrefsTest, KeysAreExactStrings) {
  BrixPlayerPrefs::SaveInt(1, "coins");
  BrixPlayerPrefs::SaveInt(2, "Coins");
  // The tag is added without looking whether the key has it already, so this becomes a doubly
  // tagged entry and leaves the 2 under "Coins" alone.
  BrixPlayerPrefs::SaveInt(3, "InTEgeRCoinsInTEgeR");  // a caller key that already has the tag
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("coins"), 1);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("Coins"), 2);
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("InTEgeRCoinsInTEgeR"), 3);
  EXPECT_EQ(store().GetInt("InTEgeRInTEgeRCoinsInTEgeRInTEgeR"), 3);
  EXPECT_FALSE(BrixPlayerPrefs::HasInt("COINS"));
}

TEST_F(BrixPlayerPrefsTest, EntriesSurviveARestart) {
  BrixPlayerPrefs::SaveInt(-5, "Gems");
  BrixPlayerPrefs::SaveFloat(1.25f, "speed");
  BrixPlayerPrefs::SaveString("Comet", "horse");
  BrixPlayerPrefs::SaveBool(false, "usEMUsIc");
  Step();
  Restart();
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("Gems"), -5);
  EXPECT_EQ(BrixPlayerPrefs::LoadFloat("speed"), 1.25f);
  EXPECT_EQ(BrixPlayerPrefs::LoadString("horse"), "Comet");
  // LoadBool gives false for a missing entry as well, so HasBool is needed to show that the stored
  // false survived.
  EXPECT_TRUE(BrixPlayerPrefs::HasBool("usEMUsIc"));
  EXPECT_FALSE(BrixPlayerPrefs::LoadBool("usEMUsIc"));
}

TEST_F(BrixPlayerPrefsTest, DeleteSaveDataRemovesEveryEntryTaggedOrNot) {
  BrixPlayerPrefs::SaveInt(270, "Coins");
  BrixPlayerPrefs::SaveFloat(1.0f, "f");
  BrixPlayerPrefs::SaveString("s", "s");
  BrixPlayerPrefs::SaveBool(true, "b");
  store().SetInt("tutorialFeed", 1);  // written straight to the store by other components
  // Entries are saved before they are deleted, and looked for only after a restart, so the
  // deletion has to hold for the kept data and not just in memory.
  BrixPlayerPrefs::Save();
  BrixPlayerPrefs::DeleteSaveData();
  Step();
  Restart();
  // Each key was saved as one kind only, but all four are checked.
  for (const char* key : {"Coins", "f", "s", "b"}) {
    EXPECT_FALSE(BrixPlayerPrefs::HasInt(key)) << key;
    EXPECT_FALSE(BrixPlayerPrefs::HasFloat(key)) << key;
    EXPECT_FALSE(BrixPlayerPrefs::HasString(key)) << key;
    EXPECT_FALSE(BrixPlayerPrefs::HasBool(key)) << key;
  }
  EXPECT_FALSE(store().HasKey("tutorialFeed"));
}

}  // namespace
