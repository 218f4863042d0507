#include "game/racing/RaceText.h"

#include <gtest/gtest.h>

namespace {

using namespace Game::RaceText;

TEST(RaceText, RanksCarryTheirSuffix) {
  struct Case { int rank; const char* text; };
  for (Case c : {Case{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
                 {21, "21th"}, {22, "22th"}, {0, "0th"}})
    EXPECT_EQ(Rank(c.rank), c.text);
}

TEST(RaceText, ElapsedShowsMinutesWithinTheHour) {
  struct Case { float seconds; const char* text; };
  for (Case c : {Case{0.0f, "00:00"}, {75.5f, "01:15"}, {3725.0f, "02:05"}, {59.9996f, "01:00"},
                 {600.0f, "10:00"}})
    EXPECT_EQ(Elapsed(c.seconds), c.text) << c.seconds;
}

TEST(RaceText, FinishTimePadsMillisecondsToFourDigits) {
  struct Case { float seconds; const char* text; };
  for (Case c : {Case{65.25f, "01:05.0250"}, {75.5f, "01:15.0500"}, {0.001f, "00:00.0001"},
                 {3599.999f, "59:59.0999"}, {12.0f, "00:12.0000"}})
    EXPECT_EQ(FinishTime(c.seconds), c.text) << c.seconds;
}

TEST(RaceText, DistanceAndCounts) {
  EXPECT_EQ(Distance(12.345f), "12.3m");
  EXPECT_EQ(Distance(0.0f), "0.0m");
  EXPECT_EQ(Distance(99.96f), "100.0m");
  EXPECT_EQ(OfCount(2, 3), "2 / 3");
}

}  // namespace

// The display keeps a label until the key of its value changes: equal keys must mean equal texts,
// and a changed text a changed key, over values a race shows (and a few negative ones).
TEST(RaceText, KeysChangeExactlyWhenTheShownTextChanges) {
  for (float v = -3.0f; v < 400.0f; v += 0.0137f) {
    float next = v + 0.0137f;
    EXPECT_EQ(Game::RaceText::Distance(v) == Game::RaceText::Distance(next),
              Game::RaceText::DistanceKey(v) == Game::RaceText::DistanceKey(next))
        << v;
    EXPECT_EQ(Game::RaceText::Elapsed(v) == Game::RaceText::Elapsed(next),
              Game::RaceText::ElapsedKey(v) == Game::RaceText::ElapsedKey(next))
        << v;
  }
}
