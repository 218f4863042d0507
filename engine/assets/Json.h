#pragma once
// Read-only view of a JSON document that knows where it came from: every failed read throws an
// AssetError naming the file, the field's path (horseData.health, stalls[3].x) and the reason.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A JSON string literal of the text, quotes included, for code that writes JSON lines by hand.
std::string JsonQuote(std::string_view text);

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string path, std::string reason);
  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_, path_, reason_;
};

class JsonNode {
 public:
  static JsonNode ParseFile(const std::filesystem::path& file);
  static JsonNode Parse(std::string_view text, std::string fileName);

  const std::string& file() const;
  const std::string& path() const { return path_; }

  bool IsNull() const;
  bool IsObject() const;
  bool IsArray() const;
  bool IsString() const;
  bool IsNumber() const;
  bool Has(std::string_view key) const;  // an object with that member
  std::vector<std::string> Keys() const;

  JsonNode operator[](std::string_view key) const;  // a member that must be there
  JsonNode operator[](std::size_t index) const;     // an element that must be there
  std::size_t size() const;                         // elements of an array, members of an object
  std::vector<JsonNode> Elements() const;           // the node must be an array

  int AsInt() const;
  float AsFloat() const;
  bool AsBool() const;
  std::string AsString() const;
  Vec2 AsVec2() const;  // [x, y]
  Vec3 AsVec3() const;  // [x, y, z]

  int GetInt(std::string_view key) const { return (*this)[key].AsInt(); }
  float GetFloat(std::string_view key) const { return (*this)[key].AsFloat(); }
  bool GetBool(std::string_view key) const { return (*this)[key].AsBool(); }
  std::string GetString(std::string_view key) const { return (*this)[key].AsString(); }
  Vec2 GetVec2(std::string_view key) const { return (*this)[key].AsVec2(); }
  Vec3 GetVec3(std::string_view key) const { return (*this)[key].AsVec3(); }
  float GetPositiveFloat(std::string_view key) const;  // a number greater than 0

  [[noreturn]] void Fail(const std::string& reason) const;  // throws AssetError for this node

 private:
  struct Document;
  JsonNode(std::shared_ptr<const Document> doc, const void* node, std::string path);
  const void* node_;  // points into doc_
  std::shared_ptr<const Document> doc_;
  std::string path_;
};

}  // namespace engine
