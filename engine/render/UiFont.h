#pragma once
// The renderer's fonts of the one typeface of the screens, at every size, opened from the copy of
// its file in memory (UiFontFile).

#include "engine/render/UiFontFile.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TtfLibrary;

// A font of the typeface at px pixels, or null (SDL's error says why). SDL_ttf must be up.
TTF_Font* OpenUiFont(const TtfLibrary& ttf, int px);

}  // namespace engine
