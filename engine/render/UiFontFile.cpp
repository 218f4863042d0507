#include "engine/render/UiFontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

const char* const kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::span<const char> UiFontFile() {
  // Mapped, not read: a run's faces touch a few tables and the glyphs it shows, where reading the
  // whole file took 0.6-0.8 ms of every run. Never unmapped: fonts opened from it may stay open
  // until the process ends.
  static const std::span<const char> file = []() -> std::span<const char> {
    int fd = ::open(kUiFontPath, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat st {};
    void* bytes = MAP_FAILED;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
      bytes = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file
    if (bytes == MAP_FAILED) return {};
    return {static_cast<const char*>(bytes), std::size_t(st.st_size)};
  }();
  return file;
}

}  // namespace engine
