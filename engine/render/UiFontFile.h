#pragma once
// The one typeface of the screens, as a file. It is mapped into memory once a run, so the glyphs
// that measuring and drawing load come from memory rather than from a seek and a read of the file
// each (over a thousand of them in a race), and only the parts of it a run uses are ever read.

#include <span>

namespace engine {

extern const char* const kUiFontPath;

std::span<const char> UiFontFile();  // the file's bytes, kept for the whole run; empty when it cannot be read

}  // namespace engine
