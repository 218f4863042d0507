/*
 * Sends each message to stderr, then to an open file, then to the listeners, unless logging is
 * disabled, which drops it for all three. The settings live in one state object built on first
 * use, so logging works during static initialization too. Nothing here locks, so calls must not
 * overlap between threads.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

struct LogState {
  bool enabled = true;
  bool echo = true;
  std::FILE* file = nullptr;
  int nextToken = 1;
  std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  if (!s.enabled) return;
  // A string_view need not end in a null, so its length bounds the print.
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", ToString(level), int(message.size()), message.data());
    std::fflush(s.file);
  }
  // A listener may remove itself while we walk, so walk a copy.
  auto listeners = s.listeners;
  // A listener removed by another during this walk still gets the current message.
  for (auto& [token, listener] : listeners) listener(level, message);
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::IsEnabled() { return State().enabled; }
void Log::SetEcho(bool echo) { State().echo = echo; }

bool Log::OpenFile(const std::filesystem::path& file) {
  CloseFile();
  State().file = std::fopen(file.c_str(), "a");
  return State().file != nullptr;
}

void Log::CloseFile() {
  if (State().file) std::fclose(State().file);
  State().file = nullptr;
}

int Log::AddListener(Listener listener) {
  // Tokens count up and are not reused, so removing with an old one does nothing.
  int token = State().nextToken++;
  State().listeners.emplace_back(token, std::move(listener));
  return token;
}

void Log::RemoveListener(int token) {
  auto& l = State().listeners;
  std::erase_if(l, [token](auto& entry) { return entry.first == token; });
}

}  // namespace engine
