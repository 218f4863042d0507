/*
 * Tests the list collection through two small concrete types, one of integers and one of strings.
 * Each operation is run on a known list, and the test compares the resulting items and the number
 * of update notifications. Further tests cover sharing the list with outside code, reading it from
 * JSON, and ranges that point into the collection's own list. Indexes outside the list must change
 * nothing and notify nobody.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "game/core/BaseCollectionSO.h"
#include "support/TestWorld.h"
#include "support/CaseNames.h"

using BRIXTOOLS::Collections::BaseCollectionSO;

namespace {

// ReadItem is the one thing a concrete collection supplies here: it turns a single JSON node into
// an item.
struct Numbers : BaseCollectionSO<int> {
  int ReadItem(const engine::JsonNode& node) const override { return node.AsInt(); }
};

using List = std::vector<int>;

// An operation applied to {1, 2, 3, 2}, the list expected afterwards, and whether handlers are
// told. Operations that only read carry their own expectations inside op.
struct OpCase {
  const char* name;
  std::function<void(Numbers&)> op;
  List after;
  bool notifies;
};
void PrintTo(const OpCase& c, std::ostream* out) { *out << c.name; }

class CollectionOpTest : public ::testing::TestWithParam<OpCase> {};

TEST_P(CollectionOpTest, ChangesTheListAndNotifiesAsItShould) {
  const OpCase& c = GetParam();
  Numbers n;
  // The value 2 stands twice so that Remove can be seen to take only the first. The handler is
  // added after this call because Set notifies too and would spoil the count.
  n.Set(std::vector<int>{1, 2, 3, 2});
  int notes = 0;
  n.onCollectionUpdated.Add([&] { ++notes; });
  c.op(n);
  EXPECT_EQ(*n.items, c.after) << c.name;
  EXPECT_EQ(notes, c.notifies ? 1 : 0) << c.name;
  EXPECT_EQ(n.count(), int(c.after.size()));
}

const int kArray[] = {8, 9};

// Removing a value that is not there still notifies, though the list stays as it was. With four
// items, Insert accepts index 4, meaning the end, and refuses 5, whereas RemoveAt and GetAt
// already refuse 4. A refused GetAt returns 0, the default integer.
INSTANTIATE_TEST_SUITE_P(
    Ops, CollectionOpTest,
    ::testing::Values(
        OpCase{"Add", [](Numbers& n) { n.Add(4); }, {1, 2, 3, 2, 4}, true},
        OpCase{"Remove first equal", [](Numbers& n) { n.Remove(2); }, {1, 3, 2}, true},
        OpCase{"Remove missing", [](Numbers& n) { n.Remove(7); }, {1, 2, 3, 2}, true},
        OpCase{"Clear", [](Numbers& n) { n.Clear(); }, {}, true},
        OpCase{"Reverse", [](Numbers& n) { n.Reverse(); }, {2, 3, 2, 1}, true},
        OpCase{"RemoveAt", [](Numbers& n) { n.RemoveAt(0); }, {2, 3, 2}, true},
        OpCase{"Insert", [](Numbers& n) { n.Insert(1, 5); }, {1, 5, 2, 3, 2}, true},
        OpCase{"Insert at end", [](Numbers& n) { n.Insert(4, 5); }, {1, 2, 3, 2, 5}, true},
        OpCase{"InsertRange", [](Numbers& n) { n.InsertRange(2, kArray); }, {1, 2, 8, 9, 3, 2}, true},
        OpCase{"AddRange", [](Numbers& n) { n.AddRange(std::vector<int>{8, 9}); }, {1, 2, 3, 2, 8, 9}, true},
        OpCase{"Contains", [](Numbers& n) { EXPECT_TRUE(n.Contains(3)); EXPECT_FALSE(n.Contains(7)); },
               {1, 2, 3, 2}, false},
        OpCase{"GetAt", [](Numbers& n) { EXPECT_EQ(n.GetAt(2), 3); }, {1, 2, 3, 2}, false},
        OpCase{"count", [](Numbers& n) { EXPECT_EQ(n.count(), 4); }, {1, 2, 3, 2}, false},
        // Out of range: refused with an error line, the list untouched, nobody told.
        OpCase{"GetAt past end", [](Numbers& n) { EXPECT_EQ(n.GetAt(4), 0); }, {1, 2, 3, 2}, false},
        OpCase{"RemoveAt negative", [](Numbers& n) { n.RemoveAt(-1); }, {1, 2, 3, 2}, false},
        OpCase{"RemoveAt past end", [](Numbers& n) { n.RemoveAt(4); }, {1, 2, 3, 2}, false},
        OpCase{"Insert past end", [](Numbers& n) { n.Insert(5, 1); }, {1, 2, 3, 2}, false},
        OpCase{"InsertRange negative", [](Numbers& n) { n.InsertRange(-1, kArray); }, {1, 2, 3, 2}, false}),
    testing_support::NamedBy<&OpCase::name>{});

TEST(BaseCollectionSOTest, SetListSharesItButSetArrayCopies) {
  Numbers n;
  int notes = 0;
  n.onCollectionUpdated.Add([&] { ++notes; });
  auto shared = std::make_shared<List>(List{1, 2});
  n.Set(shared);
  // The outside change goes straight to the shared vector, so the collection sees the new item but
  // cannot notify. That is why the final count is 3: the two Set calls and the Add.
  shared->push_back(3);
  EXPECT_EQ(*n.items, (List{1, 2, 3})) << "a change from outside shows in the collection";
  n.Add(4);
  EXPECT_EQ(*shared, (List{1, 2, 3, 4})) << "and the other way round";

  int array[] = {7, 8};
  n.Set(array);
  // Overwriting the source after Set shows that the array was copied; with a view of it the
  // collection would now begin with 0.
  array[0] = 0;
  EXPECT_EQ(*n.items, (List{7, 8}));
  EXPECT_EQ(*shared, (List{1, 2, 3, 4})) << "the old list is let go, not changed";
  EXPECT_EQ(notes, 3);
}

TEST(BaseCollectionSOTest, NoHandlersIsFine) {
  Numbers n;
  n.Add(1);
  n.Clear();
  EXPECT_EQ(n.count(), 0);
}

TEST(BaseCollectionSOTest, ItemsAreReadFromTheDataFileAndBadItemsNamed) {
  struct Library : engine::AssetLibrary {
    Library() { RegisterType<Numbers>("Numbers"); }
  } lib;
  lib.LoadText(R"({"type": "Numbers", "name": "n", "items": [3, 1, 2]})", "n.json");
  EXPECT_EQ(*lib.Find<Numbers>("n")->items, (List{3, 1, 2}));
  try {
    lib.LoadText(R"({"type": "Numbers", "name": "m", "items": [3, "x"]})", "m.json");
    // Reached only if the bad item was accepted without an exception.
    FAIL();
  } catch (const engine::AssetError& e) {
    // The path uses a zero-based index, so the string in second place is reported as items[1].
    EXPECT_EQ(e.path(), "items[1]");
  }
}

}  // namespace

// Strings are used because a moved-from string can lose its text, while a moved-from int keeps its
// value and would hide the mistake.
struct Words : BaseCollectionSO<std::string> {
  std::string ReadItem(const engine::JsonNode& node) const override { return node.AsString(); }
};

// With room to spare the list shifts its items in place, so a range read from the list itself
// would hand over items already moved from.
TEST(BaseCollectionSOTest, RangesFromTheCollectionsOwnListAreCopiedFirst) {
  using Strings = std::vector<std::string>;
  const Strings start{"alpha", "bravo", "charlie"};
  auto fresh = [&](Words& w) {
    w.Set(std::make_shared<Strings>(start));
    // Room for sixteen keeps the largest result, six items, in the same memory. Without it the
    // vector could reallocate and the case of shifting in place would not be tried.
    w.items->reserve(16);
  };
  Words w;
  fresh(w);
  w.AddRange(*w.items);
  EXPECT_EQ(*w.items, (Strings{"alpha", "bravo", "charlie", "alpha", "bravo", "charlie"}));
  fresh(w);
  // The whole list goes in after "alpha": alpha, then alpha, bravo, charlie, then the old bravo
  // and charlie.
  w.InsertRange(1, *w.items);
  EXPECT_EQ(*w.items, (Strings{"alpha", "alpha", "bravo", "charlie", "bravo", "charlie"}));
  fresh(w);
  // The span covers bravo and charlie, the very items that inserting at the front pushes along.
  // They must still arrive with their old text.
  w.InsertRange(0, std::span<const std::string>(w.items->data() + 1, 2));  // a part of itself
  EXPECT_EQ(*w.items, (Strings{"bravo", "charlie", "alpha", "bravo", "charlie"}));
}
