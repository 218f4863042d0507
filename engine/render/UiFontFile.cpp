#include "engine/render/UiFontFile.h"

#include <filesystem>
#include <fstream>

namespace engine {

const char* const kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const std::vector<char>& UiFontFile() {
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
  return file;
}

}  // namespace engine
