#pragma once
// Readable names for the cases of parametrized suites: "remove self" becomes RemoveSelf, so ctest
// and failures name the case instead of printing its bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// Words of the text joined in CamelCase; anything but letters and digits separates words. The
// index keeps names unique where two texts read the same.
inline std::string CaseName(std::string_view text, std::size_t index) {
  std::string out;
  bool upper = true;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += upper ? char(std::toupper(static_cast<unsigned char>(c))) : c;
      upper = false;
    } else {
      upper = true;
    }
  }
  if (out.empty()) out = "Case";
  return out + "_" + std::to_string(index);
}

// For cases that carry their own description in a field: NamedBy<&Case::what>.
template <auto Field>
struct NamedBy {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return CaseName(std::string_view(info.param.*Field), info.index);
  }
};

}  // namespace testing_support
