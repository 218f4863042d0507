#pragma once
// Types a line into a label one character at a time, pausing `delay` seconds of real time after
// each, so it types on while the game clock is stopped. A new Play abandons the line being typed.
// Characters are whole UTF-8 sequences, so a label never shows half of one.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Text;
}

class TextTyper : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  float delay = 0.0f;      // real seconds after each character
  std::string targetText;  // the whole line being typed
  engine::RoutineHandle typingRoutine;

  void Play(const std::string& line);
  bool isTyping() const { return typingRoutine.isRunning(); }
  void Complete();  // the whole line at once (a tap on a line still being typed)

  void OnDisabled() override;  // stops typing; the label keeps what it has

 private:
  engine::Routine Type();
  void StopTyping();  // the label keeps what it has
};
