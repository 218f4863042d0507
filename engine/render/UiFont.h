#pragma once
// The one typeface of the screens. The file is read into memory once a run, so the glyphs that
// measuring and drawing load come from memory rather than from a seek and a read of the file
// each (over a thousand of them in a race); fonts of every size are opened from that copy.

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct TtfLibrary;

extern const char* const kUiFontPath;

// A font of the typeface at px pixels, or null (SDL's error says why). SDL_ttf must be up.
TTF_Font* OpenUiFont(const TtfLibrary& ttf, int px);

}  // namespace engine
