#pragma once
// StringSO: one authored text, shared by reference.

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Json.h"

class StringSO : public engine::DataAsset {
 public:
  std::string value;

  void Read(const engine::JsonNode& node) override { value = node.GetString("value"); }
};
