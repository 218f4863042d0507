#pragma once
// For the tests of bad content: a piece of content with one part changed, and the error its load
// stops with.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Json.h"
#include "game/GameAssets.h"

namespace testing_support {

// The error the game's asset types stop loading `json` (read as `file`) with, as
// "file: field path: reason"; empty when it loads and resolves.
inline std::string LoadError(const std::string& json, const std::string& file) {
  engine::AssetLibrary lib;
  game::RegisterAssetTypes(lib);
  try {
    lib.LoadText(json, file);
    lib.ResolveAll();
  } catch (const engine::AssetError& e) {
    return e.file() + ": " + e.path() + ": " + e.reason();
  }
  return "";
}

// `text` with its first `from` replaced by `to`; a failure of the test when `from` is not there.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace testing_support
