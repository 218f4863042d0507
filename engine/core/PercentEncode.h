#pragma once
// Percent-encoding, for the links and file addresses the engine hands to other programs.

#include <string>
#include <string_view>

namespace engine {

// `text` with every byte that `keep` refuses written as %XX (two upper-case hex digits).
std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char byte));

}  // namespace engine
