#pragma once
// Data assets: shared records loaded once per run from assets/ (racer records, level lists,
// channels...). Every user shares the one record, so a change is seen everywhere at once. They
// are enabled after the preference store opens and disabled at shutdown.

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class AssetLibrary;
class JsonNode;

class DataAsset : public Object {
 public:
  ~DataAsset() override = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool isEnabled() const { return enabled_; }
  const std::string& sourceFile() const { return sourceFile_; }  // empty when made in code
  void SetSourceFile(std::string file) { sourceFile_ = std::move(file); }

  virtual void Read(const JsonNode& /*node*/) {}        // fields; throws AssetError on bad data
  virtual void Resolve(const AssetLibrary& /*lib*/) {}  // references to other assets, by name
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}

  void Enable();   // runs OnEnabled once until the next Disable
  void Disable();

 private:
  std::string name_;
  std::string sourceFile_;
  bool enabled_ = false;
};

}  // namespace engine
