/*
 * Gives a test a folder of its own on disk, a record of the log lines written meanwhile, and two
 * helpers that move a whole file as raw bytes. TempDir creates its folder when built and deletes
 * it when it goes out of scope. LogCapture listens to engine::Log for as long as it lives, and the
 * gathered lines are read back by level.
 */
#pragma once
// A temp data folder per test and a record of the log lines written meanwhile.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace storetest {

class TempDir {
 public:
  TempDir() {
    // The process id separates test programs running side by side; the counter separates several
    // folders made by one program.
    static std::atomic<int> counter{0};
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        "gallop-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    if (test) name += std::string("-") + test->name();
    // A parameterised test has a slash in its name, as in "Case/0", which would otherwise turn
    // into a nested folder.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error_code a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  std::vector<std::string> Files() const {  // names of the files in the folder, sorted
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

class LogCapture {
 public:
  LogCapture() {
    // The listener holds this object's address, so the object can't be copied and must unregister
    // before it dies.
    token_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });
  }
  ~LogCapture() { engine::Log::RemoveListener(token_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (auto& [l, text] : lines_)
      if (l == level) out.push_back(text);
    return out;
  }
  std::vector<std::string> Errors() const { return Lines(engine::LogLevel::Error); }
  void Clear() { lines_.clear(); }

 private:
  int token_ = 0;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace storetest
