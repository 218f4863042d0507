#pragma once
// SDL_ttf's own pictures of a text in the UI font, the reference the text measuring is held to:
// the size of the surface TTF_RenderUTF8_Blended (one line) or TTF_RenderUTF8_Blended_Wrapped
// (wrapWidth > 0) draws, or nullopt where it draws none.

#include <optional>
#include <string>

#include "engine/render/FontFace.h"

namespace testing_support {

std::optional<engine::TextBox> SdlTextSize(const std::string& text, int px, int wrapWidth);

}  // namespace testing_support
