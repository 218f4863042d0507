// The stable browser: paging, buying and selecting, leaving restores the saved horse; the generic
// purchase; the stats bar's counters and its gain effects.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScreenRect.h"
#include "game/core/BrixPlayerPrefs.h"
#include "game/core/GameUtils.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceFixture.h"
#include "game/stable/Buyable.h"
#include "game/stable/HorseSelection.h"
#include "game/stable/StatItemUI.h"
#include "game/stable/StatsUIManager.h"
#include "game/toolkit/UIFollowAnimation.h"

namespace {

using BRIXTOOLS::DataManagement::BrixPlayerPrefs;
using engine::SceneObject;

// The screen is opened and left by switching its object on and off, so the tests go through what
// HorseSelection does when it is enabled and disabled.
class StableScreenTest : public race_fixture::RaceFixture {
 protected:
  engine::Text& Text(SceneObject& parent, const char* name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<engine::ScreenRect>();
    return o.AddComponent<engine::Text>();
  }
  engine::Button& Button(SceneObject& parent, const char* name) {
    SceneObject& o = parent.CreateChild(name);
    o.AddComponent<engine::ScreenRect>();
    return o.AddComponent<engine::Button>();
  }
  // The stable, then the screen built inactive so a test can open it when it likes.
  Game::HorseSelection& Screen(int horses, std::vector<int> prices = {}) {
    horse = &MakeStable(horses);
    // A price of 0 makes a horse unlocked and any other price locks it. Each record is saved at
    // once so that the store agrees with memory. Surplus prices are ignored, and horses without a
    // price keep their data from MakeStable().
    for (std::size_t i = 0; i < prices.size() && i < horse->customizationData.size(); ++i) {
      horse->customizationData[i]->horseData.price = prices[i];
      horse->customizationData[i]->horseData.isUnlocked = prices[i] == 0;
      horse->customizationData[i]->SaveHorseData();
    }
    screenObject = &Create("StableScreen");
    // Switched off before the component is added, so the selection is first enabled in Open(),
    // after its texts and buttons are assigned and the test has filled the wallet.
    screenObject->SetActive(false);
    auto& s = screenObject->AddComponent<Game::HorseSelection>();
    s.priceText = Text(*screenObject, "Price");
    s.levelText = Text(*screenObject, "Level");
    s.healthText = Text(*screenObject, "Health");
    s.loveText = Text(*screenObject, "Love");
    s.buyButton = Button(*screenObject, "Buy");
    s.selectButton = Button(*screenObject, "Select");
    s.nextButton = Button(*screenObject, "Next");
    s.previousButton = Button(*screenObject, "Previous");
    Step();
    return s;
  }
  void Open() {
    screenObject->SetActive(true);
    Step();
  }
  // Switching the screen off ends the preview and brings the stored horse back, so tests read the
  // current horse after this.
  void Leave() {
    screenObject->SetActive(false);
    Step();
  }
  Game::GameManager& wallet() { return *Game::QuietInstance<Game::GameManager>(); }

  Game::PlayerHorse* horse = nullptr;
  SceneObject* screenObject = nullptr;
};

TEST_F(StableScreenTest, FirstStartWithoutAStoredSelectionOpensOnTheFirstHorse) {
  // Guards the premise: with a selection already in the store, the test would not show what
  // happens on a first start.
  ASSERT_FALSE(BrixPlayerPrefs::HasInt("selectedHorse"));
  auto& s = Screen(3);
  Open();
  EXPECT_EQ(s.currentHorseIndex, 0);
  // Compares addresses, so the horse has to use the very record from the stable.
  EXPECT_EQ(horse->racerData.get(), horse->customizationData[0].get());
  EXPECT_FALSE(s.previousButton->interactable);
  EXPECT_TRUE(s.nextButton->interactable);
}

// The only horse is both the first and the last, so both ends of the paging apply at once.
TEST_F(StableScreenTest, OneHorseTurnsBothPagingButtonsOff) {
  auto& s = Screen(1);
  Open();
  EXPECT_FALSE(s.nextButton->interactable);
  EXPECT_FALSE(s.previousButton->interactable);
}

// Three horses have indexes 0 to 2. The third step forward has nowhere to go, and neither does a
// preview of index 9.
TEST_F(StableScreenTest, PagingStopsAtTheEndsOfTheStable) {
  auto& s = Screen(3);
  Open();
  s.ShowNextHorse();
  s.ShowNextHorse();
  s.ShowNextHorse();
  EXPECT_EQ(s.currentHorseIndex, 2);
  EXPECT_FALSE(s.nextButton->interactable);
  s.PreviewHorse(9);
  EXPECT_EQ(s.currentHorseIndex, 2);
  s.ShowPreviousHorse();
  EXPECT_EQ(s.currentHorseIndex, 1);
  EXPECT_EQ(horse->racerData.get(), horse->customizationData[1].get());
}

TEST_F(StableScreenTest, ThePreviewShowsPriceLevelHealthAndLoveAndOffersBuyOnlyForALockedHorse) {
  auto& s = Screen(2, {0, 600});
  // One coin below the price separates two states of the buy button: shown because the horse is
  // locked, yet not clickable because the wallet is short.
  wallet().SetCurrentCoins(599);
  Open();
  EXPECT_FALSE(s.buyButton->sceneObject().activeSelf());
  EXPECT_TRUE(s.selectButton->interactable);
  s.ShowNextHorse();
  EXPECT_EQ(s.priceText->text(), "600");
  EXPECT_EQ(s.levelText->text(), "1");
  EXPECT_EQ(s.healthText->text(), "50");
  EXPECT_EQ(s.loveText->text(), "50");
  EXPECT_TRUE(s.buyButton->sceneObject().activeSelf());
  EXPECT_FALSE(s.buyButton->interactable) << "one coin short";
  EXPECT_FALSE(s.selectButton->interactable);
}

// 600 coins against a price of 600: having exactly enough counts as enough, and 0 remain. The
// purchase also stores the unlock flag and the new selection.
TEST_F(StableScreenTest, BuyingWithExactlyThePriceLeavesNoCoinsUnlocksSelectsAndStoresIt) {
  auto& s = Screen(2, {0, 600});
  wallet().SetCurrentCoins(600);
  Open();
  s.ShowNextHorse();
  EXPECT_TRUE(s.buyButton->interactable);
  s.Buy();
  EXPECT_EQ(wallet().currentCoins(), 0);
  EXPECT_TRUE(horse->customizationData[1]->isUnlocked());
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 1);
  EXPECT_TRUE(BrixPlayerPrefs::LoadBool(horse->customizationData[1]->isUnlockedKey()));
  // Leaving goes back to the stored selection, which the purchase has just moved from 0 to 1.
  Leave();
  EXPECT_EQ(horse->horseDataIndex, 1) << "the bought horse stays the current one";
}

TEST_F(StableScreenTest, BuyingShortOfCoinsChargesNothingAndSelectsNothing) {
  auto& s = Screen(2, {0, 600});
  wallet().SetCurrentCoins(100);
  Open();
  s.ShowNextHorse();
  // Called directly, past the disabled button, so Buy() itself has to notice that 100 coins do not
  // cover 600.
  s.Buy();
  EXPECT_EQ(wallet().currentCoins(), 100);
  EXPECT_FALSE(horse->customizationData[1]->isUnlocked());
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 0);
}

// A preview swaps the horse's record but leaves the stored selection at 0, so leaving has
// something to return to.
TEST_F(StableScreenTest, PreviewingALockedHorseAndLeavingBringsBackTheSavedHorseAndItsStats) {
  auto& s = Screen(2, {0, 600});
  horse->customizationData[1]->SetHealth(90);
  Open();
  s.ShowNextHorse();
  EXPECT_EQ(horse->racerData.get(), horse->customizationData[1].get());
  Leave();
  EXPECT_EQ(horse->horseDataIndex, 0);
  EXPECT_EQ(horse->racerData.get(), horse->customizationData[0].get());
}

TEST_F(StableScreenTest, SelectingALockedHorseDoesNothing) {
  auto& s = Screen(2, {0, 600});
  Open();
  s.ShowNextHorse();
  // The select button is off for a locked horse, but this call does not go through it: Select()
  // has to refuse by itself and leave the stored index at 0.
  s.Select();
  EXPECT_EQ(BrixPlayerPrefs::LoadInt("selectedHorse"), 0);
}

// ---- Buyable -------------------------------------------------------------------------------------

TEST_F(StableScreenTest, BuyablePaysWhenTheWalletHoldsBothPricesAndReportsEitherWay) {
  MakeStable(1);
  Step();
  auto& b = Create("Item").AddComponent<Game::Buyable>();
  int bought = 0, failed = 0;
  b.onBuy.Add([&] { ++bought; });
  b.onFailed.Add([&] { ++failed; });
  // Reads as the wallet before, the two prices, whether the purchase goes through, and the wallet
  // after.
  struct Case { int coins, gems, coinsCost, gemsCost; bool buys; int coinsAfter, gemsAfter; };
  // A free item sells even to an empty wallet, and exact amounts are enough. In the third case the
  // 300 coins would cover the price but 4 gems do not cover 5, so the coins must stay untouched as
  // well. The last case is one coin short.
  for (Case c : {Case{0, 0, 0, 0, true, 0, 0}, {300, 5, 300, 5, true, 0, 0}, {300, 4, 100, 5, false, 300, 4},
                 {99, 9, 100, 0, false, 99, 9}}) {
    wallet().SetCurrentCoins(c.coins);
    wallet().SetCurrentGems(c.gems);
    b.coinsCost = c.coinsCost;
    b.gemsCost = c.gemsCost;
    // Cleared for each case, so that exactly one of the two events is expected every time.
    bought = failed = 0;
    b.Buy();
    EXPECT_EQ(bought, c.buys ? 1 : 0);
    EXPECT_EQ(failed, c.buys ? 0 : 1);
    EXPECT_EQ(wallet().currentCoins(), c.coinsAfter);
    EXPECT_EQ(wallet().currentGems(), c.gemsAfter);
  }
}

// ---- the stats bar -------------------------------------------------------------------------------

TEST_F(StableScreenTest, CountersNeverShowLessThanZeroNorMoreThanTheirBound) {
  SceneObject& o = Create("Counter");
  auto& item = o.AddComponent<Game::StatItemUI>();
  item.statText = Text(o, "Value");
  struct Case { bool bounded; int given; const char* shown; };
  // The upper bound applies only when useMaxValue is set: 150 is shown as 100 with it and in full
  // without it. The lower limit does not depend on it, so -5 is shown as 0 both ways.
  for (Case c : {Case{true, 150, "100"}, {true, -5, "0"}, {false, -5, "0"}, {false, 150, "150"}, {true, 100, "100"}}) {
    item.useMaxValue = c.bounded;
    item.maxValue = 100;
    item.UpdateStatValue(c.given);
    EXPECT_EQ(item.statText->text(), c.shown) << c.given << (c.bounded ? " bounded" : "");
  }
}

TEST_F(StableScreenTest, TheStatsBarShowsTheWalletAndTheCurrentHorseAndRefreshesOnAChange) {
  MakeStable(2);
  SceneObject& bar = Create("StatsBar");
  auto& stats = bar.AddComponent<Game::StatsUIManager>();
  // Holding the addresses of the seven references lets one loop build a counter for each and
  // assign it.
  engine::Ref<Game::StatItemUI>* slots[] = {&stats.coins, &stats.gems, &stats.health, &stats.love,
                                           &stats.energy, &stats.level, &stats.xp};
  for (auto* slot : slots) {
    SceneObject& o = bar.CreateChild("Counter");
    auto& item = o.AddComponent<Game::StatItemUI>();
    item.statText = Text(o, "Value");
    *slot = item;
  }
  SceneObject& coinEffect = Create("CoinEffect");
  // Starts hidden, so that finding it active at the end can only come from the coin gain.
  coinEffect.SetActive(false);
  stats.coinAnim = coinEffect.AddComponent<Game::UIFollowAnimation>();
  wallet().SetCurrentCoins(270);
  // The bar gets some time to pick up the wallet and the horse before it is read.
  StepSeconds(0.3f);
  EXPECT_EQ(stats.coins->statText->text(), "270");
  EXPECT_EQ(stats.health->statText->text(), "50");

  auto& utils = Create("Utils").AddComponent<Game::GameUtils>();
  // No frame is stepped after these calls, so the counters have to refresh as part of the change.
  // Coins go from 270 to 300, while health of 50 plus 70 is shown as 100, not 120.
  utils.AddCoins(30);
  utils.AddHealth(70);
  EXPECT_EQ(stats.coins->statText->text(), "300");
  EXPECT_EQ(stats.health->statText->text(), "100");
  EXPECT_TRUE(coinEffect.activeSelf()) << "a coin gain plays the coin effect";
}

}  // namespace
