#pragma once
// The on-device key-value preference store, kept in SQLite in the data folder.
//
// Entries live in memory; reads and writes never touch the disk. What changed is committed in one
// transaction per frame (CommitFrame), and Save() adds a durable flush. Each key holds one value
// of one kind: setting a key with another kind replaces the entry, and a get of the wrong kind
// returns the default.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

enum class PrefKind { Int, Float, String };

class PreferenceStore {
 public:
  PreferenceStore();
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Replaces the entries in memory with the file's. A damaged file is moved aside, never deleted;
  // false when no file could be used, and the store then keeps entries for this run only.
  bool Open(const std::filesystem::path& file);
  void Close();  // commits and closes; the entries go with it
  bool IsOpen() const;
  const std::filesystem::path& file() const;

  bool HasKey(const std::string& key) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  void CommitFrame();  // one transaction with every entry changed since the last commit; a
                       // refused commit is logged once and retried next frame
  void Save();         // CommitFrame, then make it durable (fsync) and fold the log into the file
  // Commits now and returns once the changes are on the disk (one sync of the log): for a
  // reward, a purchase or a level result. Waits a bounded time for a lock held elsewhere.
  void CommitDurably();
  std::size_t pendingChanges() const;

  // The running application's store. Without one (tools, tests) an in-memory store stands in,
  // with a warning, so game code never dereferences nothing.
  static PreferenceStore& Current();
  static void SetCurrent(PreferenceStore* store);
  // Bumped by every change of what any store holds and by every change of the current store
  // (setting a key to the value it holds is none): a value read every frame is kept until this
  // moves.
  static std::uint64_t writes();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
