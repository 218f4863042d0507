#pragma once
// Loads the data assets of a folder and keeps them for the whole run. A file holds one asset
// ({"type": ..., "name": ..., fields}) or several ({"assets": [...]}); the name defaults to the
// file's stem. Bad data stops the load with an AssetError naming the file and the field.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Json.h"

namespace engine {

class AssetLibrary {
 public:
  using Factory = std::function<std::unique_ptr<DataAsset>()>;

  AssetLibrary();
  ~AssetLibrary();

  template <class T>
  void RegisterType(const std::string& typeName) {
    RegisterType(typeName, [] { return std::make_unique<T>(); });
  }
  void RegisterType(const std::string& typeName, Factory factory);

  void LoadFolder(const std::filesystem::path& folder);  // every *.json below it, in path order
  void LoadFile(const std::filesystem::path& file);
  void LoadText(std::string_view json, const std::string& fileName);  // for tests and tools
  void ResolveAll();                                              // after the last load
  DataAsset& Add(std::unique_ptr<DataAsset> asset);

  template <class T>
  T* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : dynamic_cast<T*>(it->second);
  }
  // A reference that content must satisfy: throws an AssetError naming the field that asked
  // (fieldPath); inside Resolve the error is then given the asking asset's file.
  template <class T>
  T& Get(const std::string& name, const std::string& fieldPath = "") const {
    if (T* t = Find<T>(name)) return *t;
    throw AssetError("assets", fieldPath, "no data asset named '" + name + "' of the wanted type");
  }
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (auto& a : assets_)
      if (auto* t = dynamic_cast<T*>(a.get())) out.push_back(t);
    return out;
  }
  std::size_t size() const { return assets_.size(); }

  void EnableAll();
  void DisableAll();  // in reverse load order

  static AssetLibrary& Current();
  static AssetLibrary* TryCurrent();
  static void SetCurrent(AssetLibrary* library);
  static std::filesystem::path DefaultFolder();  // GALLOP_ASSETS if set, else the source tree's

 private:
  void LoadNode(const JsonNode& node, const std::string& defaultName, int depth = 0);

  std::map<std::string, Factory> factories_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  std::map<std::string, DataAsset*> byName_;
};

}  // namespace engine
