#pragma once
// The local analytics service: progression events (a status and one text) kept on this machine.
// Each event becomes one line of analytics.jsonl in the data folder:
//
//   {"time": "2026-12-24T19:58:04.123Z", "status": "Start", "event": "FeedMenu"}
//
// Events are buffered in memory; a writer thread appends them to the file at most once a second,
// and whatever is left is written at shutdown, so the frame never waits on the disk. A run with
// --no-analytics (or without a data folder) keeps nothing. The player can read and delete the
// file at any time; a deleted file is simply started again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/World.h"

namespace engine::analytics {

enum class ProgressionStatus { Start = 1, Complete = 2, Fail = 3 };
const char* ToString(ProgressionStatus status);

// The calls the game makes.
class Analytics {
 public:
  static void Initialize();  // the service's own settings; nothing to pass
  static bool isInitialized();
  static void NewProgressionEvent(ProgressionStatus status, const std::string& progression);
};

// One event as a line of the file (without the newline). `time` is UTC.
std::string EventLine(std::chrono::system_clock::time_point time, ProgressionStatus status,
                      const std::string& progression);

// The buffer and its writer, an engine system of the current world.
class AnalyticsWriter : public System {
 public:
  // file empty: events are dropped.
  explicit AnalyticsWriter(std::filesystem::path file);
  ~AnalyticsWriter() override;

  // The current world's, made on first use: analytics.jsonl in the running application's data
  // folder, or nothing with --no-analytics.
  static AnalyticsWriter& Get();
  static AnalyticsWriter* Find();

  void Add(std::string line);  // from the main loop; returns at once
  void Flush();                // writes what is buffered now, and waits for it
  const std::filesystem::path& file() const { return file_; }
  bool enabled() const { return !file_.empty(); }
  bool initialized = false;
  int eventsSent() const { return sent_; }

  void OnShutdown() override;

 private:
  void Run();
  void WriteOut(std::vector<std::string>& lines);

  std::filesystem::path file_;
  int sent_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::string> pending_;
  bool stop_ = false;
  bool flushWanted_ = false;
  std::uint64_t flushesDone_ = 0;
  std::condition_variable flushed_;
  std::thread writer_;
  std::atomic<bool> writeFailed_{false};
  bool errorLogged_ = false;
};

}  // namespace engine::analytics
