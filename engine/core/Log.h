#pragma once
// The game's log: three levels, a global switch, stderr plus a log file in the data folder.

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Listener = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);  // one line, no trailing newline
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... Args>
  static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void SetEnabled(bool enabled);  // the global switch: off drops every line
  static bool IsEnabled();
  static void SetEcho(bool echo);                     // copy lines to stderr (default on)
  static bool OpenFile(const std::filesystem::path& file);  // append to this file from now on
  static void CloseFile();
  static int AddListener(Listener listener);  // sees every line written while enabled
  static void RemoveListener(int token);
};

const char* ToString(LogLevel level);

}  // namespace engine
