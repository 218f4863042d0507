#pragma once
// The texts of the race display and the leaderboard, kept apart from the labels so they can be
// checked on their own.

#include <string>
#include <utility>

namespace Game::RaceText {

std::string RankSuffix(int rank);         // "st" 1, "nd" 2, "rd" 3, "th" for every other rank
std::string Rank(int rank);               // 1st, 11th, 21th
std::string OfCount(int value, int count);  // "2 / 3"
std::string Distance(float units);        // one decimal and an m: 12.3m
std::string Elapsed(float seconds);       // mm:ss, minutes within the hour: 3725 s is 02:05
std::string FinishTime(float seconds);    // mm:ss.ffff, to the millisecond: 65.25 s is 01:05.0250

// What Distance and Elapsed show, as a number: two values with the same key give the same text,
// so a display can leave its label alone until the key changes.
std::pair<double, bool> DistanceKey(float units);  // tenths of a unit, rounded as shown, and the sign
long long ElapsedKey(float seconds);      // whole seconds, rounded as shown

}  // namespace Game::RaceText
