#include "engine/render/UiFont.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/platform/SdlLibrary.h"
#include "engine/platform/TtfLibrary.h"

namespace engine {

const char* const kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TTF_Font* OpenUiFont(const TtfLibrary& ttf, int px) {
  // Kept for the whole process: fonts opened from it may stay open until the process ends.
  static const std::vector<char>& file = *[] {
    auto* bytes = new std::vector<char>;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(kUiFontPath, ec);
    std::ifstream in(kUiFontPath, std::ios::binary);
    if (ec || !in) return bytes;
    bytes->resize(std::size_t(size));  // one read: a byte-by-byte copy of the file took milliseconds
    in.read(bytes->data(), std::streamsize(bytes->size()));
    if (std::size_t(in.gcount()) != bytes->size()) bytes->clear();
    return bytes;
  }();
  if (file.empty()) return ttf.OpenFont(kUiFontPath, px);  // says why it cannot be opened
  SDL_RWops* rw = ttf.sdl->RWFromConstMem(file.data(), int(file.size()));
  return rw ? ttf.OpenFontRW(rw, 1, px) : nullptr;
}

}  // namespace engine
