#include "game/racing/RaceText.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Game::RaceText {
namespace {

// A span of time split as a clock shows it, from the seconds rounded to the nearest millisecond.
struct Span {
  std::int64_t minutes;  // within the hour
  std::int64_t seconds;
  std::int64_t milliseconds;
};

Span SplitSeconds(float seconds) {
  std::int64_t ms = std::llround(double(seconds) * 1000.0);
  return {(ms / 60000) % 60, (ms / 1000) % 60, ms % 1000};
}

// At least `digits` digits, the sign in front (a negative span shows -05, not -5).
std::string Digits(std::int64_t value, int digits) {
  std::string body = fmt::format("{:0{}}", std::llabs(value), digits);
  return value < 0 ? "-" + body : body;
}

}  // namespace

std::string RankSuffix(int rank) {
  switch (rank) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

std::string Rank(int rank) { return fmt::format("{}{}", rank, RankSuffix(rank)); }

std::string OfCount(int value, int count) { return fmt::format("{} / {}", value, count); }

// The sign too: a rounded -0.0 shows as "-0.0m".
std::pair<double, bool> DistanceKey(float units) {
  double tenths = std::round(double(units) * 10.0);
  return {tenths, std::signbit(tenths)};
}

std::string Distance(float units) {
  // Halves round away from zero, as the display always did.
  double tenths = DistanceKey(units).first / 10.0;
  return fmt::format("{:.1f}m", tenths);
}

long long ElapsedKey(float seconds) { return std::llround(double(seconds) * 1000.0) / 1000; }

std::string Elapsed(float seconds) {
  Span s = SplitSeconds(seconds);
  return fmt::format("{}:{}", Digits(s.minutes, 2), Digits(s.seconds, 2));
}

std::string FinishTime(float seconds) {
  Span s = SplitSeconds(seconds);
  return fmt::format("{}:{}.{}", Digits(s.minutes, 2), Digits(s.seconds, 2), Digits(s.milliseconds, 4));
}

}  // namespace Game::RaceText
