/*
 * Tests the SQLite-backed preference store, from the typed values it holds in memory down to the
 * bytes on disk. Setters and deletes act in memory at once and leave pending changes; CommitFrame
 * writes these to the database, CommitDurably also waits for the log to be synced, and Save folds
 * the log into the main file. The tests reach behind the store with raw SQLite connections, file
 * copies, a killed child process and prepared damage, then reopen the file to see what lasted. The
 * writes() counter and the current store are shared by the whole process, so the counter is
 * checked by differences, not by fixed values.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <thread>

#include "engine/store/CachedPreference.h"
#include "engine/store/PreferenceStore.h"
#include "support/SyncCount.h"
#include "support/TestWorld.h"

namespace {

using engine::PreferenceStore;

// A missing file reads as an empty string, so a caller that must tell the two apart has to check
// for the file first.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream closes on return, so the bytes are in place for whoever opens the file next.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {  // sorted names
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename());
  // Directory iteration has no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RawSql(const std::filesystem::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // An ASSERT in a helper leaves only the helper; the calling test goes on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
  // Null after a successful exec, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

class PreferenceStoreTest : public testing::Test {
 protected:
  // Must be declared before file, whose initialiser asks it for the path.
  TempDir dir;
  std::filesystem::path file = dir.path() / "prefs.sqlite3";
  // Captures from before the test body, so tests can also demand that nothing at all was logged.
  LogCapture log;

  // A restart: a new store object on the same file.
  std::unique_ptr<PreferenceStore> Reopen() {
    auto store = std::make_unique<PreferenceStore>();
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT.
    EXPECT_TRUE(store->Open(file));
    return store;
  }
};

TEST_F(PreferenceStoreTest, KindsAreKeptApart) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("i", 7);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "seven");
  std::unique_ptr<PreferenceStore> reopened;
  // The same checks run twice, first on the values in memory and then on those read back from the
  // file. An entry answers only to its own kind; a request for another kind gets the caller's
  // default.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "after reopening");
    if (pass == 1) reopened = Reopen();
    PreferenceStore& s = pass == 0 ? store : *reopened;
    EXPECT_EQ(s.GetInt("i", -1), 7);
    EXPECT_EQ(s.GetFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("i", "none"), "none");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetFloat("f", -1.0f), 2.5f);
    EXPECT_EQ(s.GetString("f", "none"), "none");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(s.GetString("s", "none"), "seven");
    // Commits the entries, so that the second pass finds them when it opens the file.
    if (pass == 0) store.Close();
  }
}

// Whoever keeps a value read from the store looks again when writes() moved: every change of
// what a store holds, or of which store is current, moves it; reads and commits do not.
TEST_F(PreferenceStoreTest, WritesMoveWithEveryChangeAndOnlyThen) {
  PreferenceStore store;
  auto moves = [&](const char* what, const std::function<void()>& change) {
    std::uint64_t before = PreferenceStore::writes();
    change();
    EXPECT_NE(PreferenceStore::writes(), before) << what;
  };
  moves("open", [&] { ASSERT_TRUE(store.Open(file)); });
  moves("int", [&] { store.SetInt("i", 1); });
  moves("float", [&] { store.SetFloat("f", 1.0f); });
  moves("string", [&] { store.SetString("s", "one"); });
  moves("delete", [&] { store.DeleteKey("i"); });
  moves("delete all", [&] { store.DeleteAll(); });
  moves("current", [&] { PreferenceStore::SetCurrent(&store); });
  // Leaves a pending change, so that CommitFrame has something to write and must still not move
  // the counter.
  store.SetInt("i", 2);
  std::uint64_t before = PreferenceStore::writes();
  EXPECT_EQ(store.GetInt("i"), 2);
  EXPECT_TRUE(store.HasKey("i"));
  store.CommitFrame();
  store.Save();
  EXPECT_EQ(PreferenceStore::writes(), before) << "reads and commits";
  moves("close", [&] { store.Close(); });
  moves("no current", [&] { PreferenceStore::SetCurrent(nullptr); });
}

// One change moves writes() once: a kept value is read again once, not twice.
TEST_F(PreferenceStoreTest, OneChangeMovesWritesOnce) {
  auto once = [](const char* what, const std::function<void()>& change) {
    std::uint64_t before = PreferenceStore::writes();
    change();
    // Stricter than the test above: a change that moved the counter twice would make each reader
    // fetch its value twice.
    EXPECT_EQ(PreferenceStore::writes(), before + 1) << what;
  };
  auto store = std::make_unique<PreferenceStore>();
  once("open", [&] { ASSERT_TRUE(store->Open(file)); });
  // Opening again replaces everything the store holds, but it still counts as one change.
  once("open again while open", [&] { ASSERT_TRUE(store->Open(file)); });
  store->SetInt("gone", 1);
  // Puts the entry on disk, so that the delete leaves real work for the later commit.
  store->CommitFrame();
  once("delete", [&] { store->DeleteKey("gone"); });
  std::uint64_t before = PreferenceStore::writes();
  store->CommitFrame();
  EXPECT_EQ(PreferenceStore::writes(), before) << "committing the delete";
  // Destroying an open store closes it, and the two together count once.
  once("an open store goes", [&] { store.reset(); });
}

// A value kept by a reader is not read again when a key is set to the value it holds (that is
// counted as no change: RewritingAnUnchangedValueCostsNoWrite); the same number of another kind,
// a float's other zero or a new key is a change. While a commit is refused the entry waits for it
// all the same.
TEST_F(PreferenceStoreTest, SettingTheValueAKeyHoldsLeavesKeptValuesKept) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("health", 80);
  store.SetFloat("speed", 0.0f);
  int reads = 0;
  engine::CachedPreference<int> health;
  // Counts how often the value is really fetched from the store, as opposed to answered from the
  // kept copy.
  auto kept = [&] {
    return health.Get([&] {
      ++reads;
      return store.GetInt("health");
    });
  };
  EXPECT_EQ(kept(), 80);
  // Here the expected step is part of each case: 0 where the store must see no change, 1 where it
  // must.
  auto moves = [&](const char* what, std::uint64_t by, const std::function<void()>& change) {
    std::uint64_t before = PreferenceStore::writes();
    change();
    EXPECT_EQ(PreferenceStore::writes(), before + by) << what;
  };
  moves("the same int", 0, [&] { store.SetInt("health", 80); });
  moves("the same float", 0, [&] { store.SetFloat("speed", 0.0f); });
  EXPECT_EQ(kept(), 80);
  EXPECT_EQ(reads, 1);
  // 0.0f == -0.0f is true, so a plain comparison of floats would miss this change.
  moves("the other zero", 1, [&] { store.SetFloat("speed", -0.0f); });
  moves("the same number as a float", 1, [&] { store.SetFloat("health", 80.0f); });
  // GetInt("coins") gives 0 before and after, but HasKey does not stay the same, so this counts.
  moves("a new key at the default", 1, [&] { store.SetInt("coins", 0); });
  EXPECT_EQ(kept(), 0);  // "health" holds a float now
  // Three changes came since the last read, yet the value is fetched only once more, when it is
  // next asked for.
  EXPECT_EQ(reads, 2);
  // Empties the list of pending changes, so that the count below covers only "coins".
  store.CommitFrame();

  // Another program holds the write lock: the change waits, and setting it again adds nothing.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, without having to write anything.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  moves("a change that cannot be written yet", 1, [&] { store.SetInt("coins", 300); });
  store.CommitFrame();
  // The value is compared with the one in memory; the file does not hold 300 yet.
  moves("the same again while it waits", 0, [&] { store.SetInt("coins", 300); });
  EXPECT_EQ(store.pendingChanges(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock is free again, so closing writes the change that had to wait.
  store.Close();
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("coins"), 300);
  EXPECT_EQ(reopened->GetFloat("health"), 80.0f);
  EXPECT_TRUE(std::signbit(reopened->GetFloat("speed")));
}

TEST_F(PreferenceStoreTest, SettingAnotherKindReplacesTheEntry) {
  {
    // Not closed by hand: the destructor at the end of the block has to commit the last frame.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.SetString("b", "text");
    store.CommitFrame();
    store.SetString("a", "now text");  // committed int replaced in a later frame
    store.SetFloat("b", 0.5f);
    store.SetInt("c", 3);  // replaced within the same frame
    store.SetFloat("c", 4.0f);
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetString("a"), "now text");
  // The default comes back only if the old kind is really gone and not merely hidden by the new
  // one.
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetFloat("b"), 0.5f);
  EXPECT_EQ(store->GetString("b", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("c"), 4.0f);
  EXPECT_EQ(store->GetInt("c", -1), -1);
}

TEST_F(PreferenceStoreTest, ValuesAndKeysSurviveARestartExactly) {
  // The explicit length keeps the NUL; built from the literal alone, the string would end after
  // "a".
  const std::string nul("a\0b", 3);
  // Far longer than SQLite's default page of 4096 bytes, so the value has to span several pages.
  const std::string longText(20000, 'x');
  // The smallest positive float, which turns into zero wherever denormals are flushed.
  const float denormal = std::numeric_limits<float>::denorm_min();
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("min", std::numeric_limits<int>::min());
    store.SetInt("max", std::numeric_limits<int>::max());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negZero", -0.0f);
    store.SetFloat("denormal", denormal);
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    // SQLite stores a NaN bound as a double as NULL, so a plain REAL value would not bring it
    // back.
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("nul", nul);
    store.SetString("unicode", "Pferd \xC3\xBC \xE9\xA6\xAC");
    store.SetString("long", longText);
    // The empty string is a valid key like any other.
    store.SetInt("", 11);
    // Keys that differ only in case are separate entries.
    store.SetInt("Coins", 1);
    store.SetInt("coins", 2);
    store.SetInt(nul, 3);
    store.SetInt("a", 4);  // a prefix of the key with a NUL must stay apart from it
    store.Close();         // commits what the frame left
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
  // Compares the bits, so even a rounding error in the last place would show.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("tenth")),
            std::bit_cast<std::uint32_t>(0.1f));
  // The default is positive, so a missing entry cannot pass for the negative zero.
  EXPECT_TRUE(std::signbit(store->GetFloat("negZero", 1.0f)));
  EXPECT_EQ(store->GetFloat("denormal"), denormal);
  EXPECT_EQ(store->GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
  EXPECT_TRUE(store->HasKey("empty"));
  // The default tells a stored empty string from a missing entry.
  EXPECT_EQ(store->GetString("empty", "missing"), "");
  EXPECT_EQ(store->GetString("nul"), nul);
  EXPECT_EQ(store->GetString("unicode"), "Pferd \xC3\xBC \xE9\xA6\xAC");
  EXPECT_EQ(store->GetString("long"), longText);
  EXPECT_EQ(store->GetInt(""), 11);
  EXPECT_EQ(store->GetInt("Coins"), 1);
  EXPECT_EQ(store->GetInt("coins"), 2);
  EXPECT_EQ(store->GetInt(nul), 3);
  EXPECT_EQ(store->GetInt("a"), 4);
  // None of these values may cause so much as a warning, on writing or on reading.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PreferenceStoreTest, DeletionsReachTheDisk) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // Four committed entries, each with its own fate: a is deleted, b is replaced, c is wiped and
    // set again later, d is only wiped.
    for (const char* key : {"a", "b", "c", "d"}) store.SetInt(key, 1);
    store.CommitFrame();
    store.DeleteKey("a");    // committed, then deleted
    store.SetInt("new", 1);  // set and deleted within one frame
    store.DeleteKey("new");
    // Deleting an unknown key has to do no harm to the commit it is part of.
    store.DeleteKey("never there");
  }
  {
    auto store = Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("new"));
    EXPECT_TRUE(store->HasKey("b"));
    // The order within the frame matters: the wipe must reach the database before the two entries
    // set after it, or they would be lost.
    store->DeleteAll();
    store->SetString("b", "after");  // writes after a delete-all in the same frame survive it
    store->SetInt("e", 5);
    store->CommitFrame();
    store->SetInt("c", 9);  // a key wiped by the delete-all comes back in a later frame
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetString("b"), "after");
  EXPECT_EQ(store->GetInt("e"), 5);
  EXPECT_EQ(store->GetInt("c"), 9);
  // Nothing but the delete-all touched d, so this shows that the wipe itself reached the file.
  EXPECT_FALSE(store->HasKey("d"));
}

TEST_F(PreferenceStoreTest, RewritingAnUnchangedValueCostsNoWrite) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("health", 80);
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "Star");
  // The values are now on disk and nothing is pending, so any change counted below comes from the
  // setters that follow.
  store.CommitFrame();
  std::uint64_t writes = PreferenceStore::writes();
  store.SetInt("health", 80);
  store.SetFloat("speed", 1.5f);
  store.SetString("name", "Star");
  EXPECT_EQ(store.pendingChanges(), 0u);
  EXPECT_EQ(PreferenceStore::writes(), writes) << "nor counted as a change";
  // A different sign and, on the next line, a different kind are real changes, which shows that
  // the check for equal values is not too generous.
  store.SetFloat("speed", -1.5f);
  store.SetInt("name", 0);
  EXPECT_EQ(store.pendingChanges(), 2u);
  EXPECT_EQ(PreferenceStore::writes(), writes + 2);
}

TEST_F(PreferenceStoreTest, SaveLeavesEverythingInTheDatabaseFileItself) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("coins", 270);
  store.CommitFrame();
  // Left uncommitted, so that Save has both a committed frame in the log and a pending change to
  // deal with.
  store.SetString("horse", "Star");
  store.Save();
  // A copy of the main file alone, without the write-ahead log, must hold the saved entries.
  std::filesystem::create_directories(dir.path() / "copy");
  // The store is still open here, so the copy proves what Save did and not what closing might add.
  std::filesystem::copy_file(file, dir.path() / "copy" / "prefs.sqlite3");
  PreferenceStore copy;
  ASSERT_TRUE(copy.Open(dir.path() / "copy" / "prefs.sqlite3"));
  EXPECT_EQ(copy.GetInt("coins"), 270);
  EXPECT_EQ(copy.GetString("horse"), "Star");
}

// Each wait for the disk is a few milliseconds of a frame: a durable commit makes one, of the log,
// and never copies the log into the database file.
TEST_F(PreferenceStoreTest, ADurableCommitWaitsForOneSyncOfTheLogAndNoMore) {
  using testing_support::SyncCount;
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("coins", 1);
  store.CommitDurably();  // the log's first sync also syncs the folder that holds it
  // Reference bytes: as long as the main file equals them, nothing has been copied into it from
  // the log.
  const std::string mainFile = ReadBytes(file);

  int before = SyncCount();
  store.SetInt("coins", 2);
  store.CommitDurably();
  EXPECT_EQ(SyncCount() - before, 1) << "a new change: one commit with the log synced";

  store.SetInt("coins", 3);
  store.CommitFrame();
  EXPECT_EQ(SyncCount() - before, 1) << "a frame's commit does not wait for the disk";
  // No change is pending, but the frame's commit was written without a sync, so the store has to
  // remember that it still owes one.
  store.CommitDurably();
  EXPECT_EQ(SyncCount() - before, 2) << "nothing new, but the last frame's commit is not synced yet";
  // Neither a change nor a sync is outstanding, so this call must cost nothing.
  store.CommitDurably();
  EXPECT_EQ(SyncCount() - before, 2) << "everything is on the disk already";
  EXPECT_EQ(ReadBytes(file), mainFile) << "the log is synced, not copied into the database";

  store.Save();  // a save does fold the log into the database
  EXPECT_NE(ReadBytes(file), mainFile);
  auto again = Reopen();
  EXPECT_EQ(again->GetInt("coins"), 3);
}

// The writer is a real process killed with SIGKILL while it keeps committing frames.
TEST_F(PreferenceStoreTest, KilledProcessLosesAtMostItsLastFrame) {
  // Entries stored with Save before the first frame; all of them must be there whatever the moment
  // of the kill.
  constexpr int kSaved = 300;
  // Many entries per frame, so that a frame written only in part would be noticed.
  constexpr int kPerFrame = 40;
  // From a kill right after the first reported frame to one well into the run, when the log has
  // grown.
  for (int killAfter : {0, 2, 25, 120}) {
    SCOPED_TRACE(fmt::format("killed after frame {}", killAfter));
    // The child reports each committed frame through this pipe, which tells the parent how much
    // must be on the disk.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // Keeps the child's log lines out of the test output.
      engine::Log::SetEcho(false);
      PreferenceStore store;
      // _exit skips destructors and exit handlers. The child holds a copy of the fixture, and an
      // ordinary exit could run clean-up that belongs to the parent.
      if (!store.Open(file)) _exit(3);
      for (int i = 0; i < kSaved; ++i) store.SetInt(fmt::format("saved{}-{}", killAfter, i), i);
      store.SetString(fmt::format("savedText{}", killAfter), std::string(3000, 'k'));
      store.Save();
      for (int frame = 0;; ++frame) {
        for (int k = 0; k < kPerFrame; ++k)
          store.SetString(fmt::format("frame{}-{}", frame, k),
                          std::string(200, char('a' + frame % 26)));
        store.SetInt("lastFrame", frame);
        store.CommitFrame();
        // Sent only after CommitFrame has returned, so each number the parent reads stands for a
        // frame that must survive.
        if (write(pipeFds[1], &frame, sizeof frame) != sizeof frame) _exit(4);
      }
    }
    // With its own write end open the parent would never see the end of the pipe, and the reading
    // loops could block for good.
    close(pipeFds[1]);
    // Starts below every frame number, so even killAfter 0 waits for one report.
    int frame = -1, reported = -1;
    while (reported < killAfter && read(pipeFds[0], &frame, sizeof frame) == sizeof frame)
      reported = frame;
    // SIGKILL gives the child no chance to commit or close. What it has already handed to the
    // system still reaches the file, so no sync is needed for a frame to survive this.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone no more reports can arrive, so the loop after this collects those
    // sent before the kill and then meets the end of the pipe.
    waitpid(child, &status, 0);
    while (read(pipeFds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
    close(pipeFds[0]);
    // An exit by itself, with code 3 or 4 from above, would mean that no kill was tested.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with " << WEXITSTATUS(status);
    ASSERT_GE(reported, killAfter);

    // Forgets the earlier rounds, since the reopening below must log nothing.
    log.Clear();
    auto store = Reopen();
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (int i = 0; i < kSaved; ++i)
      ASSERT_EQ(store->GetInt(fmt::format("saved{}-{}", killAfter, i), -1), i);
    EXPECT_EQ(store->GetString(fmt::format("savedText{}", killAfter)), std::string(3000, 'k'));
    // Every reported frame is there whole; the frame cut short is there whole or not at all.
    int last = store->GetInt("lastFrame", -1);
    // The kill may fall between a commit and its report: with 25 reported, frame 26 may already be
    // in the file, but 27 cannot be.
    EXPECT_GE(last, reported);
    EXPECT_LE(last, reported + 1);
    // Goes one frame past the last: with last at 26, frames 0 to 26 must be complete and 27 must
    // have left no entry at all.
    for (int f = 0; f <= last + 1; ++f)
      for (int k = 0; k < kPerFrame; ++k)
        ASSERT_EQ(store->HasKey(fmt::format("frame{}-{}", f, k)), f <= last)
            << "frame " << f << " entry " << k;
    // The next round starts from a clean slate of frame entries.
    store->DeleteAll();
    // Commits the wipe, so that the next child starts on a closed file without old frames.
    store->Close();
  }
}

// One way to spoil a store: the function leaves a file at the given path that the store must
// refuse to use.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void WriteFullStore(const std::filesystem::path& file) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  // More than 40,000 bytes of values, so the file has many pages and the damage below hits real
  // content.
  for (int i = 0; i < 400; ++i) store.SetString(fmt::format("entry{}", i), std::string(100, 'v'));
  // Closing the only connection folds the log in, so the main file alone holds everything when it
  // is damaged.
  store.Close();
}

class DamagedStoreTest : public PreferenceStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsMovedAsideIntactAndAFreshStoreStarts) {
  GetParam().make(file);
  ASSERT_TRUE(std::filesystem::exists(file));
  // Read before the store opens the file, to prove later that the copy moved aside is the same to
  // the byte.
  const std::string original = ReadBytes(file);

  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  // Nothing is rescued from the damaged file, not even from one that is only partly spoilt.
  EXPECT_FALSE(store.HasKey("entry1"));

  std::vector<std::filesystem::path> kept;
  for (auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-") &&
        !entry.path().filename().string().ends_with("-wal") &&
        !entry.path().filename().string().ends_with("-shm"))
      kept.push_back(entry.path());
  // Exactly one main copy; side files of a moved database are left out above because they carry
  // the same prefix.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadBytes(kept[0]), original);

  auto errors = log.lines();
  ASSERT_EQ(errors.size(), 1u);
  // The copy's path begins with the store's own path, so the space makes sure that the original is
  // named too.
  EXPECT_NE(errors[0].find(file.string() + " "), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find(kept[0].string()), std::string::npos) << errors[0];

  // The fresh store is a working one.
  store.SetInt("coins", 5);
  store.Close();
  EXPECT_EQ(Reopen()->GetInt("coins"), 5);
  // Working with the fresh store must not touch the copy.
  EXPECT_EQ(ReadBytes(kept[0]), original);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreTest,
    testing::Values(Damage{"Garbage",
                           [](const std::filesystem::path& f) {
                             // Long enough to hold a database header, but it does not start with
                             // SQLite's signature.
                             WriteBytes(f, std::string("this is not a database at all\n") +
                                               std::string(5000, '\x7f'));
                           }},
                    Damage{"PartialHeader",
                           [](const std::filesystem::path& f) {
                             // The length counts 15 characters, the NUL, the byte 0x10 and the
                             // literal's own terminator. That is the whole 16-byte signature and a
                             // page size of 0x1000, or 4096, with nothing after it.
                             WriteBytes(f, std::string("SQLite format 3\0\x10", 18));
                           }},
                    Damage{"TruncatedStore",
                           [](const std::filesystem::path& f) {
                             WriteFullStore(f);
                             // The header still speaks of all the pages, while half of the file is
                             // gone.
                             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
                           }},
                    Damage{"OverwrittenPage",
                           [](const std::filesystem::path& f) {
                             WriteFullStore(f);
                             std::string bytes = ReadBytes(f);
                             // Bytes 4096 to 8191 are the second page when pages have 4096 bytes.
                             // The header in the first page stays valid, so a look at the file's
                             // start alone would not find this.
                             for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = char(i * 7);
                             WriteBytes(f, bytes);
                           }},
                    Damage{"WrongSchemaTable",
                           [](const std::filesystem::path& f) {
                             // A sound database whose prefs table has other columns than the store
                             // uses.
                             RawSql(f, "CREATE TABLE prefs(name TEXT, data BLOB)");
                           }},
                    Damage{"ForeignDatabase",
                           [](const std::filesystem::path& f) {
                             // Also sound, but it belongs to something else and has no prefs
                             // table; it must be kept and not written into.
                             RawSql(f, "CREATE TABLE scores(x); INSERT INTO scores VALUES (42)");
                           }},
                    Damage{"NewerFormat",
                           [](const std::filesystem::path& f) {
                             WriteFullStore(f);
                             // Leaving write-ahead mode first puts the new version number into the
                             // main file itself, with no log beside it.
                             RawSql(f, "PRAGMA journal_mode=DELETE; PRAGMA user_version = 2");
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, AHandEditedEntryOfTheWrongTypeIsSkippedNotFatal) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 270);
    store.Close();
  }
  // Each row breaks a different rule: text where an int belongs, 1099511627776, which is 2 to the
  // 40th and too big for a 32-bit int, and 9, a kind the store does not know.
  RawSql(file,
         "INSERT INTO prefs VALUES ('text as int', 0, 'x'), ('too big', 0, 1099511627776), ('odd "
         "kind', "
         "9, 1)");
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("coins"), 270);
  EXPECT_FALSE(store->HasKey("text as int"));
  EXPECT_FALSE(store->HasKey("too big"));
  EXPECT_FALSE(store->HasKey("odd kind"));
  // Three bad rows give one line with their number, not a line each.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("skipped 3 entries"), 1);
  // The reopened store is still in use here, which is why its side files exist and are counted.
  EXPECT_EQ(FilesIn(dir.path()).size(), 3u)
      << "nothing moved aside";  // the store, its -wal and -shm
}

TEST_F(PreferenceStoreTest, EmptyFileIsAFreshStoreNotDamage) {
  // SQLite itself takes a file of zero bytes for a new database, so there is nothing to move aside
  // and nothing to report.
  WriteBytes(file, "");
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("a", 1);
  store.Close();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(Reopen()->GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, SideFilesOfADamagedStoreGoWithIt) {
  const std::string garbage(4096, 'g');
  const std::string wal = "an old write-ahead log " + std::string(1000, 'w');
  WriteBytes(file, garbage);
  // Left in place, this log would sit beside the fresh database under the very name SQLite looks
  // for.
  WriteBytes(dir.path() / "prefs.sqlite3-wal", wal);
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  auto errors = log.lines();
  ASSERT_EQ(errors.size(), 1u);
  std::vector<std::string> files = FilesIn(dir.path());
  auto kept = std::find_if(files.begin(), files.end(), [](auto& n) {
    return n.ends_with("-wal") && n.find("damaged") != std::string::npos;
  });
  ASSERT_NE(kept, files.end());
  EXPECT_EQ(ReadBytes(dir.path() / *kept), wal);
  // Cutting the 4 characters of "-wal" gives the name of the main copy, so both files must have
  // been moved under one common name.
  EXPECT_EQ(ReadBytes(dir.path() / kept->substr(0, kept->size() - 4)), garbage);
  EXPECT_NE(errors[0].find("-wal"), std::string::npos) << errors[0];
  store.SetInt("a", 1);
  store.Close();
  EXPECT_EQ(Reopen()->GetInt("a"), 1);
}

TEST_F(PreferenceStoreTest, LaterDamageNeverOverwritesAnEarlierCopy) {
  const std::string first(3000, '1'), second(3000, '2'), third(3000, '3');
  // The rounds follow each other closely, so a copy's name must differ even when hardly any time
  // has passed. The store is destroyed at the end of each round, before the next damage is
  // written.
  for (const std::string* bytes : {&first, &second, &third}) {
    WriteBytes(file, *bytes);
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
  }
  std::vector<std::string> contents;
  for (auto& name : FilesIn(dir.path()))
    if (name.find(".damaged-") != std::string::npos)
      contents.push_back(ReadBytes(dir.path() / name));
  // Sorted by content, because the order of the copies' names need not be the order in which they
  // were made.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{first, second, third}));
  EXPECT_EQ(log.Count("cannot be read"), 3);
}

TEST_F(PreferenceStoreTest, AFolderInThePlaceOfTheStoreIsMovedAsideAndAFreshStoreStarts) {
  // The folder has something in it, so it cannot simply be removed as an empty one could, and its
  // content shows whether it was kept.
  std::filesystem::create_directories(file / "inside");  // a folder where the store should be
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(log.Count("a folder is in its place"), 1);
  std::filesystem::path kept;
  for (const std::string& name : FilesIn(dir.path()))
    if (name.find(".damaged-") != std::string::npos) kept = dir.path() / name;
  // Also fails if no copy was found, since kept is then an empty path.
  EXPECT_NE(kept.filename().string().find("prefs.sqlite3.damaged-"), std::string::npos) << kept;
  EXPECT_TRUE(std::filesystem::is_directory(kept / "inside")) << "kept as it was";
  store.SetInt("a", 1);
  store.Close();
  EXPECT_EQ(Reopen()->GetInt("a"), 1) << "progress is saved again";
}

// A folder even root may not write to: the immutable attribute (skipped where it cannot be set).
class ImmutableFolder {
 public:
  explicit ImmutableFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
    // The shell command succeeds only with enough rights and on a file system that knows the
    // attribute; otherwise set() stays false and the test is skipped.
    set_ = std::system(("chattr +i '" + dir_.string() + "' 2>/dev/null").c_str()) == 0;
  }
  ~ImmutableFolder() {
    // The attribute has to go before the temporary folder is removed. A local of this class is
    // destroyed before the fixture's TempDir, which gives that order.
    if (set_) std::system(("chattr -i '" + dir_.string() + "' 2>/dev/null").c_str());
  }
  bool set() const { return set_; }

 private:
  std::filesystem::path dir_;
  bool set_ = false;
};

TEST_F(PreferenceStoreTest, AFolderThatCannotBeWrittenStillShowsTheProgressAndSaysItWillNotBeSaved) {
  {
    PreferenceStore first;
    ASSERT_TRUE(first.Open(file));
    first.SetInt("InTEgeRCoinsInTEgeR", 480);
    first.SetString("horse", "Star");
  }
  ImmutableFolder folder(dir.path());
  // The block above has already closed its store, so a skip leaves nothing half done.
  if (!folder.set()) GTEST_SKIP() << "cannot make a folder unwritable here";
  log.Clear();
  PreferenceStore store;
  // The result speaks only of writing: Open returns false here and has loaded the entries all the
  // same.
  EXPECT_FALSE(store.Open(file)) << "not open for writing";
  EXPECT_EQ(store.GetInt("InTEgeRCoinsInTEgeR"), 480) << "the player does not start as new";
  EXPECT_EQ(store.GetString("horse"), "Star");
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("Progress will not be saved"), 1);
  store.SetInt("InTEgeRCoinsInTEgeR", 500);  // the run goes on in memory
  // With no file to write to, a commit must neither fail the game nor lose the value in memory.
  store.CommitFrame();
  EXPECT_EQ(store.GetInt("InTEgeRCoinsInTEgeR"), 500);
}

TEST_F(PreferenceStoreTest, RefusedCommitIsReportedOnceAndRetried) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(file));
  store.SetInt("kept", 1);
  store.CommitFrame();

  // Another program holds the write lock, so every commit is refused.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.SetInt("coins", 300);
  store.DeleteKey("kept");
  // Five frames and a save are all refused, which must give one line in the log and not six.
  for (int frame = 0; frame < 5; ++frame) store.CommitFrame();
  store.Save();
  EXPECT_EQ(log.Count("could not write"), 1);
  // The new value and the deletion both wait; retries must neither drop nor double them.
  EXPECT_EQ(store.pendingChanges(), 2u);
  EXPECT_EQ(store.GetInt("coins"), 300);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The first commit after the lock is gone writes all that had piled up, without any new change
  // to set it off.
  store.CommitFrame();
  EXPECT_EQ(store.pendingChanges(), 0u);
  store.Close();
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("coins"), 300);
  EXPECT_FALSE(reopened->HasKey("kept"));
  // Still the one line from before: neither the retry nor the reopening reported a failure.
  EXPECT_EQ(log.Count("could not write"), 1);
}

TEST_F(PreferenceStoreTest, OpeningAStoreThatHoldsChangesStartsFromTheFile) {
  {
    PreferenceStore first;
    ASSERT_TRUE(first.Open(file));
    first.SetInt("coins", 300);
  }
  PreferenceStore store;
  // These calls leave values and pending changes in memory, including a deletion, before any file
  // is known.
  store.SetInt("early", 1);  // written before the file was opened, e.g. by a tool
  store.SetInt("coins", 5);
  store.DeleteKey("early");
  store.SetString("early2", "x");
  ASSERT_TRUE(store.Open(file));
  // The file's 300 wins over the 5 set before opening.
  EXPECT_EQ(store.GetInt("coins"), 300);
  EXPECT_FALSE(store.HasKey("early2"));
  // The early changes are dropped for good; if they stayed pending, the next commit would write
  // them over the file's entries.
  EXPECT_EQ(store.pendingChanges(), 0u);
  store.SetInt("coins", 310);
  store.Close();
  EXPECT_EQ(Reopen()->GetInt("coins"), 310);
}

// Another program holds the write lock for a moment, as a second copy of the game or a backup
// tool might, just as this one closes or saves.
class HeldLock {
 public:
  // The lock is taken on the calling thread, so it is held for certain when the constructor
  // returns; the thread only lets it go after the given time.
  HeldLock(const std::filesystem::path& file, std::chrono::milliseconds hold) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    thread_ = std::thread([this, hold] {
      std::this_thread::sleep_for(hold);
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    });
  }
  ~HeldLock() {
    // The thread still uses the connection, so it has to finish before the connection is closed.
    thread_.join();
    sqlite3_close(db_);
  }

 private:
  sqlite3* db_ = nullptr;
  std::thread thread_;
};

TEST_F(PreferenceStoreTest, CloseAndSaveWaitABoundedTimeForALockHeldElsewhere) {
  for (bool viaSave : {false, true}) {
    SCOPED_TRACE(viaSave ? "Save" : "Close");
    log.Clear();
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // Both rounds share one file. Setting 1 again in the second would be no change, and Save would
    // have nothing to wait for.
    store.SetInt("coins", viaSave ? 2 : 1);
    {
      // Long enough for the first attempt to meet the lock, short enough for the store to outwait
      // it.
      HeldLock lock(file, std::chrono::milliseconds(150));
      if (viaSave)
        store.Save();
      else
        store.Close();
      // Checked inside the block, where the lock's destructor cannot have hidden a store that gave
      // up early.
      EXPECT_EQ(store.pendingChanges(), 0u) << "written once the lock was free";
    }
    EXPECT_EQ(log.Count("waiting"), 1) << "the wait is said in the log";
    EXPECT_EQ(log.Count("could not write"), 0);
    store.Close();
    EXPECT_EQ(Reopen()->GetInt("coins"), viaSave ? 2 : 1);
  }
}

TEST_F(PreferenceStoreTest, CurrentNeverDanglesAfterItsStoreIsGone) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    // Never reset by the test: the store's destructor has to withdraw itself as the current one.
    PreferenceStore::SetCurrent(&store);
    PreferenceStore::Current().SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
  }
  // With the application's store gone, game code gets the in-memory one, not freed memory.
  PreferenceStore& fallback = PreferenceStore::Current();
  // Not open means there is no file behind it; values are kept in memory only.
  EXPECT_FALSE(fallback.IsOpen());
  fallback.SetInt("b", 2);
  EXPECT_EQ(fallback.GetInt("b"), 2);
  // The in-memory store outlives this test, so its entry is removed for the sake of later ones.
  fallback.DeleteAll();
}

}  // namespace
