#pragma once
// The texts of the race display and the leaderboard, kept apart from the labels so they can be
// checked on their own.

#include <string>

namespace Game::RaceText {

std::string RankSuffix(int rank);         // "st" 1, "nd" 2, "rd" 3, "th" for every other rank
std::string Rank(int rank);               // 1st, 11th, 21th
std::string OfCount(int value, int count);  // "2 / 3"
std::string Distance(float units);        // one decimal and an m: 12.3m
std::string Elapsed(float seconds);       // mm:ss, minutes within the hour: 3725 s is 02:05
std::string FinishTime(float seconds);    // mm:ss.ffff, to the millisecond: 65.25 s is 01:05.0250

}  // namespace Game::RaceText
