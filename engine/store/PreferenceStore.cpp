#include "engine/store/PreferenceStore.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PercentEncode.h"

namespace engine {
namespace {
std::uint64_t g_writes = 0;  // see PreferenceStore::writes
}

namespace fs = std::filesystem;

namespace {

// Marks the file as ours ("GALP"), so a foreign database in our place is never written into.
constexpr int kApplicationId = 0x47414C50;
constexpr int kSchemaVersion = 1;
// kind is a PrefKind. No CHECK on it: that makes SQLite's replace three times slower, and the
// loader checks every row anyway.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
// SQLite's own side files of a database; a damaged store is moved aside together with them.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
  return fs::path(file.native() + suffix);
}

// Never replaces an existing file: an earlier damaged copy must survive a second accident.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {  // not supported by this file system: fall through
    error = std::strerror(errno);
    return false;
  }
#endif
  std::error_code ec;
  if (fs::exists(to, ec)) {
    error = std::strerror(EEXIST);
    return false;
  }
  fs::rename(from, to, ec);
  if (ec) error = ec.message();
  return !ec;
}

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  for (const char* suffix : kSideSuffixes)
    if (fs::exists(WithSuffix(file, suffix), ec)) return true;
  return false;
}

}  // namespace

struct PreferenceStore::Impl {
  using Value =
      std::variant<std::monostate, std::int32_t, float, std::string>;  // monostate: deleted
  struct Entry {
    Value value;
    bool dirty = false;  // changed since the last commit; listed in `dirty`
  };
  using Map = std::unordered_map<std::string, Entry>;

  enum class Connect { Ok, Damaged, Failed };

  Map entries;
  std::vector<Map::value_type*> dirty;  // node addresses stay valid across rehashing
  bool clearAll = false;                // a delete-all waits for the next commit
  bool commitFailing = false;           // one error line per run of failed commits
  bool unsynced = false;  // a frame's commit reached the log, perhaps not yet the disk

  fs::path file;
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  sqlite3_stmt* eraseAll = nullptr;

  const Entry* Find(const std::string& key) const {
    auto it = entries.find(key);
    if (it == entries.end() || std::holds_alternative<std::monostate>(it->second.value))
      return nullptr;
    return &it->second;
  }

  void MarkDirty(Map::value_type& node) {
    if (node.second.dirty) return;
    node.second.dirty = true;
    dirty.push_back(&node);
  }

  static bool Same(std::int32_t a, std::int32_t b) { return a == b; }
  static bool Same(float a, float b) {  // by bits, so -0 and NaN payloads are written as given
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
  }
  static bool Same(const std::string& a, const std::string& b) { return a == b; }

  // False when the key held that very value already: nothing changes, on disk or for a reader.
  template <class T>
  bool Set(const std::string& key, const T& value) {
    auto [it, inserted] = entries.try_emplace(key);
    Value& held = it->second.value;
    if (T* current = std::get_if<T>(&held)) {
      // Unchanged: either already on disk or already waiting for the commit.
      if (!inserted && Same(*current, value)) return false;
      *current = value;
    } else {
      held.template emplace<T>(value);
    }
    MarkDirty(*it);
    return true;
  }

  void ForgetChanges() {
    for (Map::value_type* node : dirty) {
      node->second.dirty = false;
      // A committed delete leaves memory too; it was counted as a change when it was made.
      if (std::holds_alternative<std::monostate>(node->second.value)) entries.erase(entries.find(node->first));
    }
    dirty.clear();
    clearAll = false;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  bool Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Runs a statement to completion; false on any error. Always leaves it reset.
  bool Run(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
  }

  void Disconnect(bool keepSideFiles) {
    for (sqlite3_stmt** stmt : {&begin, &commit, &rollback, &upsert, &erase, &eraseAll}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    if (db && keepSideFiles) {
      // A damaged store is kept exactly as found: no checkpoint of its log into it on close.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    sqlite3_close(db);
    db = nullptr;
  }

  Connect Fail(Connect kind, std::string& reason, std::string what) {
    for (char& c : what)  // SQLite's integrity report spans lines; the log wants one
      if (c == '\n') c = ' ';
    reason = std::move(what);
    dirty.clear();
    entries.clear();
    Disconnect(kind == Connect::Damaged);
    return kind;
  }

  Connect ConnectTo(const fs::path& path, std::string& reason) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
      return Fail(IsDamage(rc) ? Connect::Damaged : Connect::Failed, reason, Error());
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 1000);

    // Everything is read and checked before anything is written, so a file that turns out not to
    // be ours is moved aside exactly as we found it.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    std::string check;
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(stmt);
      if (rc == SQLITE_ROW) check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
      return Fail(IsDamage(rc) ? Connect::Damaged : Connect::Failed, reason, Error());
    if (check != "ok") return Fail(Connect::Damaged, reason, "integrity check: " + check);

    int applicationId = 0, version = 0, objects = 0;
    std::string tableSql;
    bool read = QueryInt("PRAGMA application_id", applicationId) &&
                QueryInt("PRAGMA user_version", version) &&
                QueryInt("SELECT count(*) FROM sqlite_master", objects) &&
                QueryText("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                          tableSql);
    if (!read)
      return Fail(IsDamage(sqlite3_errcode(db)) ? Connect::Damaged : Connect::Failed, reason,
                  Error());

    bool fresh = applicationId == 0 && version == 0 && objects == 0;
    bool ours =
        applicationId == kApplicationId && version == kSchemaVersion && tableSql == kCreateTable;
    if (!fresh && !ours) {
      if (applicationId != kApplicationId)
        return Fail(Connect::Damaged, reason, "not a preference store");
      if (version != kSchemaVersion)
        return Fail(Connect::Damaged, reason, fmt::format("unknown format version {}", version));
      return Fail(Connect::Damaged, reason, "unexpected table layout");
    }

    // A fresh file holds nothing yet, so it is laid out without waiting for the disk: the switch
    // to the log and the empty table cost no syncs. A crash in the middle leaves a file the next
    // start finds empty or damaged and sets aside, with nothing lost. Every later write is made
    // as below.
    if (fresh) Exec("PRAGMA synchronous=OFF");
    // WAL: a commit is one append to the log, atomic against a kill at any moment, and needs no
    // fsync with synchronous=NORMAL; Save() checkpoints, which syncs the log and the database.
    if (!Exec("PRAGMA journal_mode=WAL"))
      Log::Warning("Preference store {}: could not switch to write-ahead logging ({})",
                   path.string(), Error());

    if (fresh) {
      std::string create = fmt::format(
          "BEGIN IMMEDIATE; {}; PRAGMA application_id = {}; PRAGMA user_version = {}; COMMIT",
          kCreateTable, kApplicationId, kSchemaVersion);
      if (!Exec(create.c_str())) {
        std::string why = Error();
        Exec("ROLLBACK");
        return Fail(Connect::Failed, reason, "could not create the table: " + why);
      }
    }
    Exec("PRAGMA synchronous=NORMAL");
    if (int loadRc = fresh ? SQLITE_DONE : Load(path); loadRc != SQLITE_DONE) {
      return Fail(IsDamage(loadRc) ? Connect::Damaged : Connect::Failed, reason,
                  std::string("reading entries: ") + sqlite3_errstr(loadRc));
    }

    bool prepared =
        Prepare("BEGIN IMMEDIATE", begin) && Prepare("COMMIT", commit) &&
        Prepare("ROLLBACK", rollback) &&
        Prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", upsert) &&
        Prepare("DELETE FROM prefs WHERE key = ?1", erase) &&
        Prepare("DELETE FROM prefs", eraseAll);
    if (!prepared) return Fail(Connect::Failed, reason, Error());

    // A frame never waits for a lock held by someone else: the commit is retried next frame.
    sqlite3_busy_timeout(db, 0);
    file = path;
    return Connect::Ok;
  }

  // Reads the entries of a store we may not write, and lets go of it. A store closed cleanly has
  // no log beside it, and SQLite then needs the folder to be writable even to read, unless told
  // that the file cannot change.
  bool ReadOnly(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    for (bool immutable : {false, true}) {
      std::string uri = "file:" + UriPath(path) + (immutable ? "?immutable=1" : "");
      if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        int applicationId = 0, version = 0;
        bool ours = QueryInt("PRAGMA application_id", applicationId) && QueryInt("PRAGMA user_version", version) &&
                    applicationId == kApplicationId && version == kSchemaVersion;
        if (ours && Load(path) == SQLITE_DONE) {
          Disconnect(true);
          return true;
        }
        entries.clear();
      }
      Disconnect(true);
    }
    return false;
  }

  static std::string UriPath(const fs::path& path) {
    return PercentEncode(fs::absolute(path).string(), [](unsigned char c) { return c != '%' && c != '?' && c != '#'; });
  }

  bool Prepare(const char* sql, sqlite3_stmt*& stmt) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK;
  }

  bool QueryInt(const char* sql, int& out) {
    sqlite3_stmt* stmt = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
              sqlite3_step(stmt) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return ok;
  }

  bool QueryText(const char* sql, std::string& out) {  // no row leaves `out` empty
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_TEXT)
      out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
  }

  // Returns SQLITE_DONE when every row was read.
  int Load(const fs::path& path) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    std::size_t skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
      std::string key = ColumnString(stmt, 0);
      int kind = sqlite3_column_int(stmt, 1);
      int type = sqlite3_column_type(stmt, 2);
      Value value;
      if (kind == int(PrefKind::Int) && type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() &&
            v <= std::numeric_limits<std::int32_t>::max())
          value = static_cast<std::int32_t>(v);
      } else if (float f; kind == int(PrefKind::Float) && ColumnFloat(stmt, 2, f)) {
        value = f;
      } else if (kind == int(PrefKind::String) && type == SQLITE_TEXT) {
        value = ColumnString(stmt, 2);
      }
      if (std::holds_alternative<std::monostate>(value)) {
        // Only a hand-edited file gets here; the row stays on disk untouched.
        if (skipped++ == 0) firstSkipped = key;
        continue;
      }
      entries[std::move(key)].value = std::move(value);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_DONE && skipped > 0)
      Log::Warning("Preference store {}: skipped {} entries with an invalid value (first: \"{}\")",
                   path.string(), skipped, firstSkipped);
    return rc;
  }

  static std::string ColumnString(sqlite3_stmt* stmt, int column) {  // keeps embedded NULs
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
  }

  // Finds a name that neither the damaged file nor any of its side files would overwrite.
  static fs::path DamagedName(const fs::path& path) {
    std::string stamp = fmt::format(
        "{:%Y%m%d-%H%M%S}",
        fmt::gmtime(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now())));
    fs::path base = WithSuffix(path, (".damaged-" + stamp).c_str());
    fs::path name = base;
    for (int n = 2; AnyExists(name); ++n) name = WithSuffix(base, fmt::format("-{}", n).c_str());
    return name;
  }

  // Moves the file and its side files aside; returns the new name, or empty with `error` set.
  static fs::path MoveAside(const fs::path& path, std::string& sideFiles, std::string& error) {
    fs::path kept;
    for (int attempt = 0; attempt < 100 && kept.empty(); ++attempt) {
      fs::path name = DamagedName(path);
      if (RenameNoReplace(path, name, error))
        kept = name;
      else if (!AnyExists(name))
        return {};  // a real failure, not a name taken meanwhile
    }
    if (kept.empty()) return {};
    // The log and index belong to the damaged file; left here they would be replayed into the
    // fresh store.
    for (const char* suffix : kSideSuffixes) {
      fs::path side = WithSuffix(path, suffix);
      std::error_code ec;
      if (!fs::exists(side, ec)) continue;
      if (!RenameNoReplace(side, WithSuffix(kept, suffix), error)) {
        error = fmt::format("{} moved to {}, but not {}: {}", path.string(), kept.string(),
                            side.string(), error);
        return {};
      }
      sideFiles += sideFiles.empty() ? " (with its " : " and ";
      sideFiles += suffix;
    }
    if (!sideFiles.empty()) sideFiles += ")";
    return kept;
  }

  // SQLite turns a NaN into NULL, so a NaN keeps its exact bits in a 4-byte blob instead.
  static void BindFloat(sqlite3_stmt* stmt, int column, float value) {
    if (!std::isnan(value)) {
      sqlite3_bind_double(stmt, column, double(value));
      return;
    }
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    sqlite3_bind_blob(stmt, column, &bits, sizeof bits, SQLITE_TRANSIENT);
  }

  static bool ColumnFloat(sqlite3_stmt* stmt, int column, float& out) {
    int type = sqlite3_column_type(stmt, column);
    if (type == SQLITE_FLOAT) {
      out = static_cast<float>(sqlite3_column_double(stmt, column));
      return true;
    }
    if (type != SQLITE_BLOB || sqlite3_column_bytes(stmt, column) != sizeof(std::uint32_t))
      return false;
    std::uint32_t bits;
    std::memcpy(&bits, sqlite3_column_blob(stmt, column), sizeof bits);
    out = std::bit_cast<float>(bits);
    return true;
  }

  bool WriteChanges() {
    if (!Run(begin)) return false;
    if (clearAll && !Run(eraseAll)) return false;
    for (Map::value_type* node : dirty) {
      const std::string& key = node->first;
      const Value& value = node->second.value;
      sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? erase : upsert;
      sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
      if (stmt == upsert) {
        sqlite3_bind_int(stmt, 2, int(value.index()) - 1);
        if (auto* i = std::get_if<std::int32_t>(&value))
          sqlite3_bind_int(stmt, 3, *i);
        else if (auto* f = std::get_if<float>(&value))
          BindFloat(stmt, 3, *f);
        else {
          auto& s = std::get<std::string>(value);
          sqlite3_bind_text(stmt, 3, s.data(), int(s.size()), SQLITE_STATIC);
        }
      }
      if (!Run(stmt)) return false;
    }
    return Run(commit);
  }

  // Closing and saving wait a while for a lock held by another program (a backup tool, a second
  // copy started by mistake), so the last writes of a run are not lost to a brief lock; the
  // wait is said in the log once. Frames never wait.
  static constexpr double kLockWaitSeconds = 2.0;
  struct LockWait {
    const Impl* store;
    std::chrono::steady_clock::time_point start;
    bool said;
  };
  static int WaitForLock(void* arg, int /*count*/) {
    auto& wait = *static_cast<LockWait*>(arg);
    if (!wait.said) {
      wait.said = true;
      Log::Warning("Preference store {}: another program holds its lock; waiting up to {} s",
                   wait.store->file.string(), kLockWaitSeconds);
    }
    std::chrono::duration<double> waited = std::chrono::steady_clock::now() - wait.start;
    if (waited.count() >= kLockWaitSeconds) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 1;
  }
  template <class F>
  auto WaitingForLock(F&& work) {
    LockWait wait{this, std::chrono::steady_clock::now(), false};
    sqlite3_busy_handler(db, &Impl::WaitForLock, &wait);
    auto result = work();
    sqlite3_busy_timeout(db, 0);  // also removes the handler
    return result;
  }

  // Makes what earlier commits appended to the log reach the disk: one sync of the log file, no
  // checkpoint. False when there is no log to sync (the store could not switch to one).
  bool SyncLog() {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
        !log->pMethods)
      return false;
    return log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) == SQLITE_OK;
  }

  bool CommitFrame() {
    if (!db) {  // an in-memory store has nowhere to write
      ForgetChanges();
      return true;
    }
    if (dirty.empty() && !clearAll) return true;
    if (!WriteChanges()) {
      std::string why = Error();
      if (!sqlite3_get_autocommit(db)) Run(rollback);
      if (!commitFailing)
        Log::Error(
            "Preference store {}: could not write {} changes ({}); keeping them and retrying",
            file.string(), dirty.size() + (clearAll ? 1 : 0), why);
      commitFailing = true;
      return false;
    }
    if (commitFailing) Log::Info("Preference store {}: writing again", file.string());
    commitFailing = false;
    unsynced = true;
    ForgetChanges();
    return true;
  }
};

namespace {
PreferenceStore* g_current = nullptr;
}

PreferenceStore::PreferenceStore() : impl_(std::make_unique<Impl>()) {}

PreferenceStore::~PreferenceStore() {
  bool closing = IsOpen();  // Close counts the change then
  Close();
  if (g_current == this) g_current = nullptr;
  if (!closing) ++g_writes;
}

bool PreferenceStore::Open(const std::filesystem::path& file) {
  bool closing = IsOpen();  // Close counts the change then
  Close();
  if (!closing) ++g_writes;
  Impl& s = *impl_;
  // Changes made before a file was open are dropped with their entries; `dirty` points into them.
  s.dirty.clear();
  s.clearAll = false;
  s.entries.clear();
  std::error_code ec;
  if (file.has_parent_path())
    fs::create_directories(file.parent_path(), ec);  // Open reports failure

  std::string reason;
  Impl::Connect result = Impl::Connect::Damaged;
  if (fs::is_directory(file, ec))
    reason = "a folder is in its place";  // moved aside like any damaged store
  else
    result = s.ConnectTo(file, reason);
  if (result == Impl::Connect::Damaged) {
    std::string sideFiles, error;
    fs::path kept = Impl::MoveAside(file, sideFiles, error);
    if (kept.empty()) {
      Log::Error(
          "Preference store {} cannot be read ({}) and could not be moved aside ({}); nothing will "
          "be saved",
          file.string(), reason, error);
      return false;
    }
    Log::Error("Preference store {} cannot be read ({}); kept it as {}{} and started a fresh store",
               file.string(), reason, kept.string(), sideFiles);
    result = s.ConnectTo(file, reason);
  }
  if (result != Impl::Connect::Ok) {
    // A folder that may be read but not written: the player still sees their progress.
    if (s.ReadOnly(file)) {
      Log::Error("Progress will not be saved: the preference store {} can be read but not written ({})",
                 file.string(), reason);
      return false;
    }
    Log::Error("Preference store {} could not be opened ({}); nothing will be saved", file.string(),
               reason);
    return false;
  }
  return true;
}

void PreferenceStore::Close() {
  Impl& s = *impl_;
  if (!s.db) return;
  s.WaitingForLock([&] { return s.CommitFrame(); });
  if (!s.dirty.empty() || s.clearAll)
    Log::Error("Preference store {}: closed with {} changes that could not be written",
               s.file.string(), s.dirty.size() + (s.clearAll ? 1 : 0));
  sqlite3_busy_timeout(s.db, 1000);
  s.Disconnect(false);  // the last connection checkpoints the log into the database
  s.entries.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.commitFailing = false;
  s.file.clear();
  ++g_writes;
}

bool PreferenceStore::IsOpen() const { return impl_->db != nullptr; }
const std::filesystem::path& PreferenceStore::file() const { return impl_->file; }

bool PreferenceStore::HasKey(const std::string& key) const { return impl_->Find(key) != nullptr; }

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  const Impl::Entry* e = impl_->Find(key);
  const std::int32_t* v = e ? std::get_if<std::int32_t>(&e->value) : nullptr;
  return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
  const Impl::Entry* e = impl_->Find(key);
  const float* v = e ? std::get_if<float>(&e->value) : nullptr;
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const Impl::Entry* e = impl_->Find(key);
  const std::string* v = e ? std::get_if<std::string>(&e->value) : nullptr;
  return v ? *v : fallback;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  if (impl_->Set<std::int32_t>(key, value)) ++g_writes;
}
void PreferenceStore::SetFloat(const std::string& key, float value) {
  if (impl_->Set<float>(key, value)) ++g_writes;
}
void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (impl_->Set<std::string>(key, value)) ++g_writes;
}

void PreferenceStore::DeleteKey(const std::string& key) {
  Impl& s = *impl_;
  auto it = s.entries.find(key);
  if (it == s.entries.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
  it->second.value = std::monostate{};  // removed from memory once the delete is committed
  s.MarkDirty(*it);
  ++g_writes;
}

void PreferenceStore::DeleteAll() {
  Impl& s = *impl_;
  s.entries.clear();
  s.dirty.clear();
  s.clearAll = true;
  ++g_writes;
}

void PreferenceStore::CommitFrame() { impl_->CommitFrame(); }

void PreferenceStore::Save() {
  Impl& s = *impl_;
  if (!s.db) {
    s.CommitFrame();
    return;
  }
  int rc = SQLITE_OK;
  bool blocked = false;
  bool committed = s.WaitingForLock([&] {
    if (!s.CommitFrame()) return false;  // a failed commit has already been reported
    // The checkpoint syncs the log, copies it into the database and syncs that too.
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(s.db, "PRAGMA wal_checkpoint(FULL)", -1, &stmt, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
      blocked = sqlite3_column_int(stmt, 0) != 0;
    sqlite3_finalize(stmt);
    return true;
  });
  if (!committed) return;
  if (rc == SQLITE_ROW && !blocked) s.unsynced = false;
  if (rc != SQLITE_ROW || blocked)
    Log::Warning("Preference store {}: saved, but could not flush to disk ({})", s.file.string(),
                 blocked ? "another reader is busy" : s.Error());
}

void PreferenceStore::CommitDurably() {
  Impl& s = *impl_;
  if (!s.db || (s.dirty.empty() && !s.clearAll)) {
    // Nothing new: what earlier frames wrote is in the log already, so syncing the log is enough.
    if (!s.unsynced) s.CommitFrame();
    else if (s.SyncLog()) s.unsynced = false;
    else Save();
    return;
  }
  // One commit with the log synced: the sync covers every earlier frame's commit too.
  s.Exec("PRAGMA synchronous=FULL");
  bool committed = s.WaitingForLock([&] { return s.CommitFrame(); });
  s.Exec("PRAGMA synchronous=NORMAL");
  if (committed) s.unsynced = false;
}

std::size_t PreferenceStore::pendingChanges() const {
  return impl_->dirty.size() + (impl_->clearAll ? 1 : 0);
}

PreferenceStore& PreferenceStore::Current() {
  if (g_current) return *g_current;
  // Tests and tools may run game code without an application; they get a store that keeps
  // entries for the run only. The application always opens its own first.
  static PreferenceStore memoryOnly;
  static bool warned = false;
  if (!warned) {
    warned = true;
    Log::Warning("No preference store was opened; using one in memory, nothing will be saved");
  }
  return memoryOnly;
}

void PreferenceStore::SetCurrent(PreferenceStore* store) {
  g_current = store;
  ++g_writes;
}

std::uint64_t PreferenceStore::writes() { return g_writes; }

}  // namespace engine
