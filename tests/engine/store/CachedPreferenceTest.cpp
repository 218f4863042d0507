#include "engine/store/CachedPreference.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CachedPreference;
using engine::PreferenceStore;

// The kept value is read once, and read again after any write to the store (or a change of
// which store is current): never an answer older than the store.
TEST(CachedPreferenceTest, ReadsOnceUntilTheStoreIsWrittenThenReadsAgain) {
  PreferenceStore store;
  PreferenceStore::SetCurrent(&store);
  store.SetString("colour", "bay");
  CachedPreference<std::string> colour;
  int reads = 0;
  auto read = [&] {
    ++reads;
    return store.GetString("colour");
  };
  EXPECT_EQ(colour.Get(read), "bay");
  EXPECT_EQ(colour.Get(read), "bay");
  EXPECT_EQ(reads, 1);
  store.SetString("colour", "grey");
  EXPECT_EQ(colour.Get(read), "grey");
  EXPECT_EQ(reads, 2);
  store.SetInt("other", 1);  // any write: the value is read again, and is the same
  EXPECT_EQ(colour.Get(read), "grey");
  EXPECT_EQ(reads, 3);
  PreferenceStore::SetCurrent(nullptr);
  EXPECT_EQ(colour.Get(read), "grey");
  EXPECT_EQ(reads, 4);
}

}  // namespace
