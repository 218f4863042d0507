#include "game/dialogue/TextTyper.h"

#include "engine/ui/Graphic.h"

namespace {

// Bytes of the UTF-8 character starting at `at`; a stray byte counts as one.
std::size_t CharacterLength(const std::string& s, std::size_t at) {
  unsigned char lead = (unsigned char)s[at];
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  for (std::size_t k = 1; k < n; ++k)
    if (at + k >= s.size() || ((unsigned char)s[at + k] >> 6) != 0x2) return 1;
  return n;
}

}  // namespace

void TextTyper::Play(const std::string& line) {
  if (engine::Text* label = text.get()) label->SetText("");
  targetText = line;
  StopTyping();
  if (isActiveAndEnabled()) typingRoutine = StartRoutine(Type());
}

void TextTyper::Complete() {
  StopTyping();
  if (engine::Text* label = text.get()) label->SetText(targetText);
}

void TextTyper::OnDisabled() { StopTyping(); }

void TextTyper::StopTyping() {
  if (typingRoutine.isRunning()) StopRoutine(typingRoutine);
  typingRoutine = {};
}

engine::Routine TextTyper::Type() {
  co_await engine::EndOfFrame{};
  std::size_t i = 0;
  for (;;) {
    engine::Text* label = text.get();
    // Compared before each character; the position check keeps a label changed from outside
    // from reading past the line.
    if (!label || label->text() == targetText || i >= targetText.size()) co_return;
    std::size_t n = CharacterLength(targetText, i);
    label->SetText(label->text() + targetText.substr(i, n));
    i += n;
    co_await engine::WaitRealSeconds{delay};
  }
}
