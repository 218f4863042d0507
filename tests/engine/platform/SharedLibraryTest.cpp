// Libraries opened at run time: the faults a player sees when one is missing or too old, the
// table made once however many threads ask, and the real SDL tables complete on this machine.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/MixerLibrary.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/platform/TtfLibrary.h"
#include "engine/render/FontLibraries.h"

namespace {

using engine::SharedLibrary;

using CosFn = double (*)(double);

TEST(SharedLibraryTest, AMissingLibraryIsNamedWithTheLoadersReason) {
  SharedLibrary lib("Gallop test library", {"libgallop-no-such-a.so.0", "libgallop-no-such-b.so.0"});
  CosFn cosine = reinterpret_cast<CosFn>(1);
  lib.Find(cosine, "cos");
  EXPECT_FALSE(lib.ok());
  EXPECT_EQ(cosine, nullptr);
  EXPECT_NE(lib.error().find("Gallop test library not found ("), std::string::npos) << lib.error();
  EXPECT_NE(lib.error().find("libgallop-no-such-b.so.0"), std::string::npos) << lib.error();  // the last file tried
}

TEST(SharedLibraryTest, TheFirstMissingFunctionIsTheOneReported) {
  SharedLibrary lib("libm", {"libgallop-no-such.so.0", "libm.so.6"});  // a later file serves
  CosFn cosine = nullptr, first = nullptr, second = nullptr;
  lib.Find(cosine, "cos");
  lib.Find(first, "gallop_no_such_function");
  lib.Find(second, "gallop_nor_this_one");
  ASSERT_NE(cosine, nullptr);
  EXPECT_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(first, nullptr);
  EXPECT_FALSE(lib.ok());
  EXPECT_EQ(lib.error(), "libm has no gallop_no_such_function");
}

struct CountingTable {
  CosFn cosine = nullptr;
};

TEST(SharedLibraryTest, ATableIsLoadedOnceForEveryThreadThatAsks) {
  std::atomic<int> loads{0};
  std::vector<const CountingTable*> got(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < got.size(); ++i)
    threads.emplace_back([&, i] {
      std::string error;
      got[i] = engine::LoadOnce<CountingTable>(
          [&](CountingTable& t) {
            ++loads;
            SharedLibrary lib("libm", {"libm.so.6"});
            lib.Find(t.cosine, "cos");
            return lib.error();
          },
          error);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(loads, 1);
  for (const CountingTable* t : got) {
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t, got[0]);
    EXPECT_EQ(t->cosine(0.0), 1.0);
  }
}

struct BrokenTable {
  CosFn missing = nullptr;
};

TEST(SharedLibraryTest, AFailedLoadGivesItsReasonToEveryLaterCaller) {
  int loads = 0;
  auto load = [&](BrokenTable& t) {
    ++loads;
    SharedLibrary lib("libm", {"libm.so.6"});
    lib.Find(t.missing, "gallop_no_such_function");
    return lib.error();
  };
  for (int call = 0; call < 2; ++call) {
    std::string error;
    EXPECT_EQ(engine::LoadOnce<BrokenTable>(load, error), nullptr);
    EXPECT_EQ(error, "libm has no gallop_no_such_function");
  }
  EXPECT_EQ(loads, 1);
}

// Every name in the tables is one the installed libraries export (a misspelt or too new one
// would stop every window from opening).
TEST(SharedLibraryTest, TheSdlTablesLoadCompleteOnThisMachine) {
  std::string error;
  EXPECT_NE(engine::SdlLibrary::Get(error), nullptr) << error;
  const engine::TtfLibrary* ttf = engine::TtfLibrary::Get(error);
  ASSERT_NE(ttf, nullptr) << error;
  EXPECT_EQ(ttf->sdl, engine::SdlLibrary::Get(error));
  EXPECT_NE(engine::MixerLibrary::Get(error), nullptr) << error;
}

// The same for the text measuring's libraries (a missing name would leave every text unmeasured).
TEST(SharedLibraryTest, TheFontTablesLoadCompleteOnThisMachine) {
  std::string error;
  EXPECT_NE(engine::FontLibraries::Get(error), nullptr) << error;
}

}  // namespace
