#pragma once
// A fresh data folder for one benchmark run, removed when the run is done.

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

struct BenchFolder {
  std::filesystem::path path;
  explicit BenchFolder(const char* what) {
    static int n = 0;
    path = std::filesystem::temp_directory_path() / fmt::format("gallop-{}-bench-{}-{}", what, ::getpid(), n++);
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};
