/*
 * Formats progression events as JSON lines and appends them to a file from a thread of its own, so
 * that the game waits on the disk only in Flush and at shutdown. Add puts lines in pending_ under
 * mutex_; Run swaps the batch out, writes it with the mutex released and counts the flushes it has
 * served. OnShutdown sets stop_, after which Add refuses lines, and then joins the thread.
 */
#include "engine/packages/analytics/Analytics.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace engine::analytics {

namespace {

constexpr auto kWriteInterval = std::chrono::seconds(1);

}  // namespace

const char* ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Start";
}

std::string EventLine(std::chrono::system_clock::time_point time, ProgressionStatus status,
                      const std::string& progression) {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  std::time_t seconds = std::time_t(ms / 1000);
  // Division rounds toward zero, so times before 1970 need a step down: ms = -1500 gives -1
  // seconds and a remainder of -500, which become -2 seconds and 500 milliseconds.
  if (ms % 1000 < 0) --seconds;
  int millis = int(((ms % 1000) + 1000) % 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{{\"time\": \"{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z\", \"status\": \"{}\", \"event\": {}}}",
                     utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis,
                     ToString(status), JsonQuote(progression));
}

// ---- The calls the game makes -----------------------------------------------------------------

void Analytics::Initialize() { AnalyticsWriter::Get().initialized = true; }

bool Analytics::isInitialized() {
  AnalyticsWriter* w = AnalyticsWriter::Find();
  return w && w->initialized;
}

void Analytics::NewProgressionEvent(ProgressionStatus status, const std::string& progression) {
  AnalyticsWriter& writer = AnalyticsWriter::Get();
  // The time is taken here, so a line carries the moment of the event and not that of its writing.
  if (writer.enabled()) writer.Add(EventLine(std::chrono::system_clock::now(), status, progression));
}

// ---- The writer ---------------------------------------------------------------------------------

AnalyticsWriter::AnalyticsWriter(std::filesystem::path file) : file_(std::move(file)) {
  if (enabled()) writer_ = std::thread([this] { Run(); });
}

AnalyticsWriter::~AnalyticsWriter() { OnShutdown(); }

AnalyticsWriter* AnalyticsWriter::Find() {
  World* world = World::TryCurrent();
  return world ? world->GetSystem<AnalyticsWriter>() : nullptr;
}

AnalyticsWriter& AnalyticsWriter::Get() {
  if (AnalyticsWriter* found = Find()) return *found;
  std::filesystem::path file;
  // The path stays empty without an application, with analytics turned off or with no data
  // directory. The system is added all the same, so callers get a valid reference.
  if (const Application* app = Application::Current(); app && !app->options().noAnalytics &&
                                                        !app->options().dataDir.empty())
    file = app->options().dataDir / "analytics.jsonl";
  return World::Current().AddSystem<AnalyticsWriter>(file);
}

void AnalyticsWriter::Add(std::string line) {
  if (!enabled()) return;
  if (writeFailed_ && !errorLogged_) {
    errorLogged_ = true;
    Log::Error("analytics: cannot write {}; events are dropped", file_.string());
  }
  std::lock_guard lock(mutex_);
  if (stop_) return;
  pending_.push_back(std::move(line));
  ++sent_;
}

void AnalyticsWriter::Flush() {
  if (!enabled()) return;
  std::unique_lock lock(mutex_);
  if (stop_ || !writer_.joinable()) return;
  // flushesDone_ goes up only after a pass that saw the request has written its batch, so with one
  // caller at a time the wait covers the lines queued before the call. Shutdown also ends the
  // wait.
  std::uint64_t target = flushesDone_ + 1;
  flushWanted_ = true;
  wake_.notify_all();
  flushed_.wait(lock, [&] { return flushesDone_ >= target || stop_; });
}

void AnalyticsWriter::OnShutdown() {
  {
    std::lock_guard lock(mutex_);
    // The destructor calls this again after a normal shutdown, and the second call ends here.
    if (stop_) return;
    stop_ = true;
  }
  // The mutex is free by now: Run needs it to take the last batch, so joining while holding it
  // would never end.
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void AnalyticsWriter::Run() {
  std::unique_lock lock(mutex_);
  auto nextWrite = std::chrono::steady_clock::now();
  for (;;) {
    // At most one write a second, unless a flush or the shutdown asks for it now.
    wake_.wait_until(lock, nextWrite, [&] { return stop_ || flushWanted_; });
    // Both flags are copied while the lock is held. A Flush that arrives during the write sets
    // flushWanted_ again and gets a pass of its own.
    bool last = stop_;
    bool asked = flushWanted_;
    if (!last && !asked && std::chrono::steady_clock::now() < nextWrite) continue;
    std::vector<std::string> lines;
    lines.swap(pending_);
    flushWanted_ = false;
    lock.unlock();
    if (!lines.empty()) WriteOut(lines);
    lock.lock();
    if (asked) {
      ++flushesDone_;
      flushed_.notify_all();
    }
    if (last) {
      if (!pending_.empty()) {
        lines.swap(pending_);
        lock.unlock();
        WriteOut(lines);
        lock.lock();
      }
      flushed_.notify_all();
      return;
    }
    nextWrite = std::chrono::steady_clock::now() + kWriteInterval;
    // Nothing to write: sleep until something comes.
    if (pending_.empty())
      wake_.wait(lock, [&] { return stop_ || flushWanted_ || !pending_.empty(); });
  }
}

void AnalyticsWriter::WriteOut(std::vector<std::string>& lines) {
  std::string text;
  for (auto& l : lines) text += l + "\n";
  std::ofstream f(file_, std::ios::binary | std::ios::app);
  if (f) f << text;
  // Closing writes out what the stream still buffers, so a full disk may show only here, and the
  // check has to follow it.
  f.close();
  if (!f) writeFailed_ = true;  // told in the log from the main loop
}

}  // namespace engine::analytics
