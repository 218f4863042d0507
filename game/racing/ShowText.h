#pragma once
// Writes a text into a label the scene may have left unset, or only when what it shows changed.

#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"

namespace Game {

inline void ShowText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->SetText(std::move(text));
}

// A label shown every frame: its text is only made again when the value it shows changes (or
// when something else wrote the label meanwhile).
template <class Key>
class ShownText {
 public:
  template <class Make>
  void Show(const engine::Ref<engine::Text>& ref, const Key& key, Make&& make) {
    engine::Text* label = ref.get();
    if (!label) return;
    if (shown_ && label == label_ && key == key_ && label->text() == text_) return;
    text_ = make();
    label->SetText(text_);
    label_ = label;
    key_ = key;
    shown_ = true;
  }

 private:
  engine::Text* label_ = nullptr;
  Key key_{};
  std::string text_;
  bool shown_ = false;
};

}  // namespace Game
