// The UI font's bytes as the faces and the renderer's fonts get them: the whole file, the same
// bytes each time it is asked for.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/UiFontFile.h"

TEST(UiFontFile, HoldsTheWholeFileAndTheSameBytesEveryTime) {
  std::ifstream in(engine::kUiFontPath, std::ios::binary);
  ASSERT_TRUE(in) << engine::kUiFontPath;
  std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::span<const char> file = engine::UiFontFile();
  ASSERT_EQ(file.size(), read.size());
  EXPECT_EQ(std::string(file.begin(), file.end()), read);
  EXPECT_EQ(engine::UiFontFile().data(), file.data());
}
