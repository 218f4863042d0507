/*
 * Exercises saving a graph of values to disk and reading it back, on real files in a temporary
 * folder made by each test. WriteSaveFile answers with an empty string on success and a reason
 * otherwise, while ReadSaveFile reports through its dict, exists, empty and error fields. The
 * tests cover round trips, absent or empty files, refused bytes, failed writes, unchanged saves
 * and a writer killed midway. Most of them start from the same sample graph, and the byte and
 * inode helpers look at the file without going through the reader under test.
 */
#include "engine/store/SaveFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Mixes the kinds a save must keep apart: booleans, integers, floats, text, null, dictionaries and
// a typed record. The limits entry holds both ends of the 32-bit integer range and the largest
// float, so narrowing or rounding would show in an equality check.
SaveDict SampleGraph() {
  SaveDict inner{{"debugMode", false}, {"coins", std::int32_t(-42)}};
  SaveRecord vec{"BRIXTOOLS.DataManagement.SaveSystem.SerializableVector3", {{"x", 1.5f}, {"y", -0.1f}, {"z", 3.0e-8f}}};
  return {{"manager", SaveDict{{"BRIXTOOLS.Core.GameDataManager", SaveDict{{"gameDATA", inner}}}}},
          {"crate", SaveDict{{"position", vec}, {"name", "hay bale"}}},
          {"limits", SaveDict{{"max", std::numeric_limits<std::int32_t>::max()},
                              {"min", std::numeric_limits<std::int32_t>::min()},
                              {"big", std::numeric_limits<float>::max()},
                              {"none", SaveValue()}}},
          {"", SaveDict{}}};
}

// Replaces the content in place. The unnamed stream is destroyed at the end of the statement,
// which flushes and closes it, so the next line of a test can read the bytes.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Gives 0 when stat fails, so a result of 0 means no inode was read.
ino_t ReadInode(const fs::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SaveFileTest, TheGraphReadsBackExactlyWithEveryKindKept) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  ASSERT_EQ(WriteSaveFile(file, SampleGraph()), "");
  SaveFileRead read = ReadSaveFile(file);
  ASSERT_TRUE(read.dict) << read.error;
  EXPECT_EQ(*read.dict, SampleGraph());
  const SaveValue& pos = read.dict->at("crate")["position"];
  EXPECT_TRUE(pos.IsRecord()) << "a vector stays a typed record, not a dictionary";
  EXPECT_TRUE(read.dict->at("manager")["BRIXTOOLS.Core.GameDataManager"]["gameDATA"]["coins"].IsInt());
  EXPECT_FALSE(fs::exists(dir.path() / "game.sav.tmp")) << "the temporary file is renamed, not left behind";
}

TEST(SaveFileTest, NoFileReadsAsAnEmptyDictionaryAndIsNoError) {
  TempDir dir;
  SaveFileRead read = ReadSaveFile(dir.path() / "missing.sav");
  EXPECT_FALSE(read.exists);
  ASSERT_TRUE(read.dict);
  EXPECT_TRUE(read.dict->empty());
  EXPECT_EQ(read.error, "");
}

// An empty file holds no data to lose: it reads like no save, and the next save writes it.
TEST(SaveFileTest, AnEmptyFileReadsAsNoSaveAndIsWrittenAtTheNextSave) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  WriteBytes(file, {});
  SaveFileRead read = ReadSaveFile(file);
  EXPECT_TRUE(read.exists);
  EXPECT_TRUE(read.empty);
  ASSERT_TRUE(read.dict);
  EXPECT_TRUE(read.dict->empty());
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(WriteSaveFile(file, SampleGraph()), "");
  EXPECT_EQ(ReadSaveFile(file).dict, SampleGraph());
}

// One refused input: reasonHas is a piece of text the error must contain, not the whole message.
struct BadFile {
  const char* name;
  std::vector<std::uint8_t> bytes;
  const char* reasonHas;
};

// Each level adds two bytes that open a further dictionary, and a final null closes the innermost.
// Nested(2) gives A1 60 A1 60 F6, so Nested(1000) is 2001 bytes of well-formed input that only its
// depth can rule out.
std::vector<std::uint8_t> Nested(int depth) {
  std::vector<std::uint8_t> out;  // {"": {"": ...
  for (int i = 0; i < depth; ++i) out.insert(out.end(), {0xA1, 0x60});
  out.push_back(0xF6);
  return out;
}

std::vector<std::uint8_t> Truncated() {
  auto b = EncodeSave(SampleGraph());
  b.resize(b.size() / 2);
  return b;
}

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class SaveFileRefusesTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(SaveFileRefusesTest, WithAReasonAndWithoutThrowing) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  WriteBytes(file, GetParam().bytes);
  SaveFileRead read = ReadSaveFile(file);
  // A refused file still exists but has no dictionary, which sets it apart from a missing one,
  // where exists is false and the dictionary is empty.
  EXPECT_TRUE(read.exists);
  EXPECT_FALSE(read.dict);
  EXPECT_NE(read.error.find(GetParam().reasonHas), std::string::npos) << read.error;
}

// Several cases sit just past a limit: 0x80000000 is 2147483648, one more than a signed 32-bit
// integer holds. HugeStringLength announces far more text than follows, and must end in an
// ordinary error. Case names become test names, so they must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Damaged, SaveFileRefusesTest,
    ::testing::Values(BadFile{"OneByteCutShort", {0xA1}, "unexpected end"}, BadFile{"Truncated", Truncated(), "unexpected end"},
                      BadFile{"TopIsAList", {0x82, 0x01, 0x02}, "typed record"},
                      BadFile{"TopIsANumber", {0x05}, "not a dictionary"},
                      BadFile{"TrailingBytes", {0xA0, 0x00}, "end of input"},
                      BadFile{"NestedTooDeep", Nested(1000), "nesting deeper"},
                      BadFile{"ByteString", {0xA1, 0x61, 'k', 0x41, 0x00}, "byte string"},
                      BadFile{"IntegerPast32Bits", {0xA1, 0x61, 'k', 0x1A, 0x80, 0x00, 0x00, 0x00}, "32 bits"},
                      BadFile{"NumberPastFloat", {0xA1, 0x61, 'k', 0xFB, 0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "32-bit float"},
                      BadFile{"HugeStringLength", {0xA1, 0x7B, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "unexpected end"},
                      BadFile{"TextNotCbor", {'{', '}', '\n'}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFileTest, AFolderInTheFilesPlaceIsReportedNotRead) {
  TempDir dir;
  fs::create_directory(dir.path() / "game.sav");
  SaveFileRead read = ReadSaveFile(dir.path() / "game.sav");
  EXPECT_FALSE(read.dict);
  EXPECT_NE(read.error.find("not a regular file"), std::string::npos);
}

TEST(SaveFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryOne) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  ASSERT_EQ(WriteSaveFile(file, SampleGraph()), "");
  auto before = ReadBytes(file);
  // The temporary file's place is taken by a folder, so the write cannot even begin.
  fs::create_directory(dir.path() / "game.sav.tmp");
  std::string why = WriteSaveFile(file, SaveDict{{"other", true}});
  EXPECT_NE(why, "");
  EXPECT_NE(why.find("game.sav.tmp"), std::string::npos) << why;
  EXPECT_EQ(ReadBytes(file), before);
}

// Leaving a scene saves every time; a save that changes nothing must not touch the file.
TEST(SaveFileTest, AnUnchangedSaveLeavesTheFileAndAChangedOneReplacesIt) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  ASSERT_EQ(WriteSaveFile(file, SampleGraph()), "");
  // A save that goes through a renamed temporary file gives the path another inode, so an equal
  // inode shows that the old file stayed in place.
  const ino_t first = ReadInode(file);
  // Were a temporary file needed, this folder in its place would make the write fail.
  fs::create_directory(dir.path() / "game.sav.tmp");
  EXPECT_EQ(WriteSaveFile(file, SampleGraph()), "");
  EXPECT_EQ(ReadInode(file), first) << "an unchanged save is not written again";
  fs::remove(dir.path() / "game.sav.tmp");

  // One float flipped: same length, other bytes.
  SaveDict changed = SampleGraph();
  // Only the sign changes, so a check of length alone would take this save for an unchanged one.
  changed["limits"].AsDict()["big"] = -std::numeric_limits<float>::max();
  ASSERT_EQ(EncodeSave(changed).size(), EncodeSave(SampleGraph()).size());
  EXPECT_EQ(WriteSaveFile(file, changed), "");
  EXPECT_NE(ReadInode(file), first);
  EXPECT_EQ(ReadBytes(file), EncodeSave(changed));

  // A damaged file of the very length is replaced too.
  auto bytes = EncodeSave(changed);
  std::vector<std::uint8_t> damaged(bytes.size(), 0xff);
  WriteBytes(file, damaged);
  EXPECT_EQ(WriteSaveFile(file, changed), "");
  EXPECT_EQ(ReadBytes(file), bytes);
}

TEST(SaveFileTest, WritingIntoAMissingFolderFailsWithTheReason) {
  TempDir dir;
  std::string why = WriteSaveFile(dir.path() / "no" / "game.sav", SampleGraph());
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

// A process killed at any moment of a save loop leaves the last whole save or the one before.
TEST(SaveFileTest, KillingTheProcessMidSaveNeverLeavesAnUnreadableFile) {
  TempDir dir;
  fs::path file = dir.path() / "game.sav";
  // The folder outlives the rounds, so later children save over what earlier ones left. The delay
  // grows from 2000 to 42800 microseconds, moving the kill to different points of the child's
  // work.
  for (int round = 0; round < 25; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Alternate a small and a large graph so a torn write would show as a bad file.
      SaveDict big;
      for (int i = 0; i < 3000; ++i) big.emplace("entity" + std::to_string(i), SampleGraph());
      SaveDict small = SampleGraph();
      // The loop never ends, so the child cannot fall through into the parent's checks or clean up
      // the shared folder. Even n writes the small graph and odd n the big one, so successive
      // saves differ and are not skipped as unchanged.
      for (int n = 0;; ++n) WriteSaveFile(file, n % 2 ? big : small);
    }
    usleep(useconds_t(2000 + round * 1700));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the file is read, and also reaps it. The status
    // then proves that it died by a signal and did not exit by itself.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    SaveFileRead read = ReadSaveFile(file);
    // An early kill can land before the first save is complete, so having no file yet is
    // acceptable.
    if (read.exists) {
      EXPECT_TRUE(read.dict) << "round " << round << ": " << read.error;
    }
  }
}

}  // namespace
