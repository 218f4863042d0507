/*
 * Encodes byte by byte, not by character, so a refused two-byte UTF-8 letter becomes two %XX
 * groups.
 */
#include "engine/core/PercentEncode.h"

#include <fmt/format.h>

namespace engine {

std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char byte)) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (keep(c))
      out += char(c);
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace engine
