/*
 * Checks how AssetLibrary turns JSON text, files and folders into typed records, and how it
 * reports data it cannot use. The tests register a record type, load, and then call ResolveAll
 * where references by name must become pointers, so a record may refer to one loaded after it.
 * Many of the fault cases are one good record with a single text edit, and they are judged by the
 * file, field path and reason carried in the AssetError.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <new>
#include <stdexcept>

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "support/CaseNames.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A record with the kinds of fields content uses: nested objects, arrays, numbers, text.
struct StableRecord : DataAsset {
  int health = 0;
  float speed = 0;
  std::string rider;
  bool unlocked = false;
  std::vector<Vec3> stalls;
  std::string partnerName;
  // Stays null when the JSON gives no partner; otherwise Resolve points it at a record the library
  // holds.
  StableRecord* partner = nullptr;
  // Counts OnEnabled calls, so a test can tell one enabling from two.
  int enables = 0;

  // Going through n["stats"] gives errors their nested path, such as "stats.health". Fields read
  // without a Has check are required: leaving out "rider" ends in a "missing field" error. Stalls
  // are appended and not cleared first, so a record is meant to be read once.
  void Read(const JsonNode& n) override {
    health = n["stats"].GetInt("health");
    speed = n["stats"].GetFloat("speed");
    rider = n.GetString("rider");
    unlocked = n.GetBool("unlocked");
    for (const JsonNode& s : n["stalls"].Elements()) stalls.push_back(s.AsVec3());
    // Only the name is kept here, because the partner may not be loaded yet.
    if (n.Has("partner")) partnerName = n.GetString("partner");
  }
  void Resolve(const AssetLibrary& lib) override {
    // The second argument is the field path that an error reports when no asset has that name.
    if (!partnerName.empty()) partner = &lib.Get<StableRecord>(partnerName, "partner");
  }
  void OnEnabled() override { ++enables; }
};

// The fault cases edit this text by exact match, so a change in its spacing or values can leave
// their edits without effect.
const char* kGood = R"({"type": "StableRecord", "name": "Star",
  "stats": {"health": 80, "speed": 7.5}, "rider": "Ann", "unlocked": true,
  "stalls": [[1, 2, 3], [4, 5, 6]]})";

struct Library : AssetLibrary {
  // Without this registration the type name in the JSON would be refused as an unknown asset type.
  Library() { RegisterType<StableRecord>("StableRecord"); }
};

TEST(AssetLibraryTest, ReadsEveryFieldKind) {
  Library lib;
  lib.LoadText(kGood, "star.json");
  StableRecord* r = lib.Find<StableRecord>("Star");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->health, 80);
  EXPECT_FLOAT_EQ(r->speed, 7.5f);
  EXPECT_EQ(r->rider, "Ann");
  EXPECT_TRUE(r->unlocked);
  EXPECT_EQ(r->stalls, (std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(lib.All<StableRecord>().size(), 1u);
}

TEST(AssetLibraryTest, ListFileNamesEachAssetAndReferencesResolveByName) {
  Library lib;
  lib.LoadText(R"({"assets": [
      {"type": "StableRecord", "name": "A", "stats": {"health": 1, "speed": 1}, "rider": "x",
       "unlocked": false, "stalls": [], "partner": "B"},
      {"type": "StableRecord", "name": "B", "stats": {"health": 2, "speed": 2}, "rider": "y",
       "unlocked": false, "stalls": []}]})",
               "pair.json");
  // A comes before its partner B in the list, so the pointer can only be filled once both are
  // loaded.
  lib.ResolveAll();
  EXPECT_EQ(lib.Find<StableRecord>("A")->partner, lib.Find<StableRecord>("B"));
  lib.EnableAll();
  lib.EnableAll();
  EXPECT_EQ(lib.Find<StableRecord>("A")->enables, 1) << "enabled once until disabled";
}

// The text has no "name", so "folder/Comet.json" yields "Comet": folder and extension are dropped.
// LoadText gets the content directly, and the path serves only as a label.
TEST(AssetLibraryTest, NameDefaultsToTheFileStem) {
  Library lib;
  lib.LoadText(R"({"type": "StableRecord", "stats": {"health": 1, "speed": 1}, "rider": "x",
                   "unlocked": false, "stalls": []})",
               "folder/Comet.json");
  EXPECT_NE(lib.Find<StableRecord>("Comet"), nullptr);
}

struct BadCase {
  const char* label;
  std::string json;
  std::string path;    // the field path the error must name ("" for the top level)
  std::string reason;  // part of the reason
};

// Changes the first match only. Text without a match comes back unchanged, so a fault case whose
// pattern no longer fits would load cleanly and fail with "no error".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class AssetErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AssetErrorTest, NamesTheFileTheFieldAndTheReason) {
  const BadCase& c = GetParam();
  Library lib;
  try {
    lib.LoadText(c.json, "horses/star.json");
    // Inside the try as well, since the unknown reference only comes to light when names are
    // resolved.
    lib.ResolveAll();
    FAIL() << c.label << ": no error";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "horses/star.json") << c.label;
    EXPECT_EQ(e.path(), c.path) << c.label;
    // A part of the reason is enough, so the wording around it may change.
    EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.label << ": " << e.reason();
    std::string what = e.what();
    EXPECT_NE(what.find("horses/star.json"), std::string::npos) << what;
    // An empty path would be found in any text, so that check would prove nothing.
    if (!c.path.empty()) {
      EXPECT_NE(what.find(c.path), std::string::npos) << what;
    }
  }
}

// Indexes in the paths count from zero: shortening [4, 5, 6], the second stall, is reported at
// "stalls[1]", and a string as its middle number at "stalls[1][1]". The value 4000000000 is a
// whole number but beyond a 32-bit int, whose largest value is 2147483647, so it is refused rather
// than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Faults, AssetErrorTest,
    ::testing::Values(
        BadCase{"bad json", R"({"type": "StableRecord", )", "", "not valid JSON"},
        BadCase{"not an object", "[1, 2]", "", "expected an object"},
        BadCase{"missing field", Replace(kGood, R"("rider": "Ann",)", ""), "rider", "missing field"},
        BadCase{"missing nested field", Replace(kGood, R"("health": 80, )", ""), "stats.health", "missing field"},
        BadCase{"string for integer", Replace(kGood, "80", "\"80\""), "stats.health", "expected an integer"},
        BadCase{"fraction for integer", Replace(kGood, "80", "80.5"), "stats.health", "expected an integer"},
        BadCase{"integer out of range", Replace(kGood, "80", "4000000000"), "stats.health", "out of range"},
        BadCase{"string for number", Replace(kGood, "7.5", "\"fast\""), "stats.speed", "expected a number"},
        BadCase{"number for bool", Replace(kGood, "true", "1"), "unlocked", "expected true or false"},
        BadCase{"short vector", Replace(kGood, "[4, 5, 6]", "[4, 5]"), "stalls[1]", "3 numbers"},
        BadCase{"text in vector", Replace(kGood, "[4, 5, 6]", "[4, \"5\", 6]"), "stalls[1][1]", "expected a number"},
        BadCase{"object for array", Replace(kGood, "[[1, 2, 3], [4, 5, 6]]", "{}"), "stalls", "expected an array"},
        BadCase{"unknown type", Replace(kGood, "\"StableRecord\"", "\"Unicorn\""), "type", "unknown asset type 'Unicorn'"},
        BadCase{"missing type", Replace(kGood, R"("type": "StableRecord", )", ""), "type", "missing field"},
        BadCase{"unknown reference", Replace(kGood, "\"unlocked\"", "\"partner\": \"Ghost\", \"unlocked\""), "partner",
                "no data asset named 'Ghost'"},
        BadCase{"list entry without name", R"({"assets": [{"type": "StableRecord"}]})", "assets[0]", "needs a \"name\""}),
    testing_support::NamedBy<&BadCase::label>());

// Both loads carry the name "Star". The error must name b.json, the file that brought the second
// one, and the first load stands outside the try because it has to succeed.
TEST(AssetLibraryTest, DuplicateNameIsRefused) {
  Library lib;
  lib.LoadText(kGood, "a.json");
  try {
    lib.LoadText(kGood, "b.json");
    FAIL();
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "b.json");
    EXPECT_NE(e.reason().find("already loaded"), std::string::npos);
  }
}

// A reader that fails in a way no field check foresaw (here: running out of room for a list).
struct Greedy : DataAsset {
  // Set from "late" and chooses the failing stage: false throws in Read, true lets Read pass and
  // throws in Resolve.
  bool inResolve = false;
  void Read(const JsonNode& node) override {
    inResolve = node.GetBool("late");
    if (!inResolve) throw std::length_error("vector::reserve");
  }
  void Resolve(const AssetLibrary&) override {
    if (inResolve) throw std::bad_alloc();
  }
};

TEST(AssetLibraryTest, AnyExceptionWhileReadingIsADataErrorNamingTheFile) {
  for (bool late : {false, true}) {
    SCOPED_TRACE(late ? "while resolving" : "while reading");
    AssetLibrary lib;
    lib.RegisterType<Greedy>("Greedy");
    try {
      lib.LoadText(late ? R"({"type": "Greedy", "late": true})" : R"({"type": "Greedy", "late": false})",
                   "greedy.json");
      // Reached only in the late round; in the other one LoadText has already thrown.
      lib.ResolveAll();
      FAIL() << "no error";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), "greedy.json");
      EXPECT_NE(e.reason().find(late ? "bad_alloc" : "vector::reserve"), std::string::npos) << e.reason();
    }
  }
}

// An empty name that is written out is an error; it is not treated like a name left out.
TEST(AssetLibraryTest, AnEmptyNameIsRefused) {
  Library lib;
  try {
    lib.LoadText(R"({"assets": [{"type": "StableRecord", "name": "", "stats": {"health": 1, "speed": 1},
                     "rider": "Ann", "unlocked": true, "stalls": []}]})",
                 "list.json");
    FAIL() << "no error";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.file(), "list.json");
    EXPECT_NE(e.path().find("name"), std::string::npos) << e.path();
  }
}

TEST(AssetLibraryTest, MissingFileAndMissingFolderAreNamed) {
  TempDir dir;
  Library lib;
  auto file = dir.path() / "nope.json";
  try {
    lib.LoadFile(file);
    FAIL();
  } catch (const AssetError& e) {
    // The error carries the whole path as it was passed in, not just the file name.
    EXPECT_EQ(e.file(), file.string());
    EXPECT_NE(e.reason().find("cannot open"), std::string::npos);
  }
  EXPECT_THROW(lib.LoadFolder(dir.path() / "absent"), AssetError);
}

TEST(AssetLibraryTest, FolderLoadsEveryJsonFileInPathOrderAndIgnoresOthers) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "sub");
  // With the name cut out, each record is called after its file, which lets the order be checked
  // by name. Zed is written before Amy, so creation order cannot pass for path order. The
  // temporary streams close at the end of their statements, so the files are complete before the
  // folder is loaded.
  std::ofstream(dir.path() / "sub" / "Zed.json") << Replace(kGood, R"("name": "Star",)", "");
  std::ofstream(dir.path() / "Amy.json") << Replace(kGood, R"("name": "Star",)", "");
  // Reading this file as JSON would raise an error, so a clean load shows it was passed over.
  std::ofstream(dir.path() / "notes.txt") << "not json at all";
  Library lib;
  lib.LoadFolder(dir.path());
  auto all = lib.All<StableRecord>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->name(), "Amy");
  EXPECT_EQ(all[1]->name(), "Zed");
}

}  // namespace
