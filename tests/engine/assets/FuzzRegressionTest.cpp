// Inputs the fuzz driver (tools/fuzz) once found breaking a reader, kept so they stay handled:
// each must end in the reader's own error or in a clean load, never in anything else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/store/SaveFile.h"
#include "game/GameAssets.h"

namespace fs = std::filesystem;

namespace {

// From the build, not __FILE__: a compiler cache may make source paths relative.
fs::path FindingsFolder() { return fs::path(GALLOP_TEST_DATA_DIR) / "fuzz"; }

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzRegressionTest, EveryKeptInputEndsInTheReadersOwnError) {
  int seen = 0;
  for (auto& entry : fs::directory_iterator(FindingsFolder())) {
    std::string name = entry.path().filename().string();
    std::string bytes = Contents(entry.path());
    SCOPED_TRACE(name);
    if (name.starts_with("assets-")) {
      engine::AssetLibrary library;
      game::RegisterAssetTypes(library);
      try {
        library.LoadText(bytes, name);
        library.ResolveAll();
      } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), name);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "escaped the data-asset reader: " << e.what();
      }
      ++seen;
    } else if (name.starts_with("save-")) {
      std::string reason;
      auto dict = engine::DecodeSave(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &reason);
      if (!dict) {
        EXPECT_NE(reason, "");
      }
      ++seen;
    }
  }
  EXPECT_GT(seen, 0) << "the kept inputs are in " << FindingsFolder();
}

// Found by hand beside the fuzzer: lists of assets inside lists, 50,000 deep, ran the loader's
// calls off the end of the stack.
TEST(FuzzRegressionTest, AssetListsNestedWithoutEndAreRefusedNotFollowed) {
  std::string text;
  for (int i = 0; i < 50000; ++i) text += R"({"name": "n", "assets": [)";
  text += R"({"name": "x", "type": "StringSO"})";
  for (int i = 0; i < 50000; ++i) text += "]}";
  engine::AssetLibrary library;
  game::RegisterAssetTypes(library);
  try {
    library.LoadText(text, "deep.json");
    ADD_FAILURE() << "loaded";
  } catch (const engine::AssetError& e) {
    EXPECT_NE(std::string(e.reason()).find("nested deeper"), std::string::npos) << e.what();
  }
}

}  // namespace
