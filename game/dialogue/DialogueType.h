#pragma once
// Which of the dialogue view's three panels shows a line.

#include <cstdint>

namespace BRIXTOOLS::DialogueSystem {

enum class DialogueType : std::int32_t {
  DialogueOnly = 0,  // narration: the text alone
  Speaker1 = 1,      // a speaker on the first side
  Speaker2 = 2,      // a speaker on the second side
};

}  // namespace BRIXTOOLS::DialogueSystem
