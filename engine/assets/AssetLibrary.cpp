/*
 * Builds data assets from JSON through factories registered by type name, owns them in load order
 * and finds them by name. Types must be registered before loading, because LoadNode looks up the
 * factory as it reads each entry. ResolveAll comes after the last load, when references can point
 * to assets from later files, and EnableAll and DisableAll then run the hooks forwards and
 * backwards. Load and resolve faults leave as AssetError, whereas hook faults are only logged.
 */
#include "engine/assets/AssetLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/FaultBarrier.h"

namespace engine {
namespace {
// Not owned: SetCurrent stores the pointer, and the destructor clears it if it still names the
// library being destroyed.
AssetLibrary* gCurrent = nullptr;
}

void DataAsset::Enable() {
  if (enabled_) return;
  // The flag is set before the hook runs, so an asset whose OnEnabled throws still counts as
  // enabled and gets its OnDisabled later.
  enabled_ = true;
  OnEnabled();
}

void DataAsset::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  OnDisabled();
}

AssetLibrary::AssetLibrary() = default;
AssetLibrary::~AssetLibrary() {
  if (gCurrent == this) gCurrent = nullptr;
}

void AssetLibrary::RegisterType(const std::string& typeName, Factory factory) {
  factories_[typeName] = std::move(factory);
}

void AssetLibrary::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, so that case
  // ends in the same AssetError.
  if (!std::filesystem::is_directory(folder, ec))
    throw AssetError(folder.string(), "", "the assets folder does not exist");
  std::vector<std::filesystem::path> files;
  try {
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  } catch (const std::filesystem::filesystem_error& e) {
    // An unreadable subfolder is a content fault like any other: name it and stop the start.
    throw AssetError(e.path1().empty() ? folder.string() : e.path1().string(), "", e.code().message());
  }
  // Directory iteration has no fixed order. Sorting makes the load order, and with it the enable
  // order and which of two duplicates is reported, the same on each run.
  std::sort(files.begin(), files.end());
  for (auto& f : files) LoadFile(f);
}

namespace {
// Whatever a reader throws (a bad_alloc from a huge value, a range error deep in a library) is
// a fault of that file: it becomes a data error naming it, never a terminate.
template <class F>
void AsDataError(const std::string& file, F&& read) {
  try {
    read();
  } catch (const AssetError&) {
    // Already names its file and field; wrapping it would lose the field path.
    throw;
  } catch (const std::exception& e) {
    throw AssetError(file, "", fmt::format("could not be read ({})", e.what()));
  }
}
}  // namespace

void AssetLibrary::LoadFile(const std::filesystem::path& file) {
  AsDataError(file.string(), [&] {
    JsonNode root = JsonNode::ParseFile(file);
    LoadNode(root, file.stem().string());
  });
}

void AssetLibrary::LoadText(std::string_view json, const std::string& fileName) {
  AsDataError(fileName, [&] {
    JsonNode root = JsonNode::Parse(json, fileName);
    LoadNode(root, std::filesystem::path(fileName).stem().string());
  });
}

void AssetLibrary::LoadNode(const JsonNode& root, const std::string& defaultName, int depth) {
  if (!root.IsObject()) root.Fail("expected an object with a \"type\" or an \"assets\" list");
  if (root.Has("assets")) {
    // Lists may hold lists, but not without end: each level costs the loader a call.
    constexpr int kMaxListDepth = 16;
    // The top list is at depth 0, so 16 nested lists load and the 17th is refused.
    if (depth >= kMaxListDepth) root["assets"].Fail(fmt::format("lists of assets nested deeper than {}", kMaxListDepth));
    for (const JsonNode& n : root["assets"].Elements()) {
      if (!n.IsObject() || !n.Has("name")) n.Fail("each entry of \"assets\" needs a \"name\"");
      // The empty default name is never needed here, as the check above demands a "name".
      LoadNode(n, "", depth + 1);
    }
    return;
  }
  std::string type = root.GetString("type");
  auto factory = factories_.find(type);
  if (factory == factories_.end()) root["type"].Fail(fmt::format("unknown asset type '{}'", type));
  std::string name = root.Has("name") ? root.GetString("name") : defaultName;
  if (name.empty()) (root.Has("name") ? root["name"] : root).Fail("a data asset needs a name that is not empty");
  // Checked before the factory runs, so a duplicate never replaces the first asset in byName_.
  if (byName_.count(name)) root.Fail(fmt::format("a data asset named '{}' was already loaded", name));
  auto asset = factory->second();
  asset->SetName(name);
  asset->SetSourceFile(root.file());
  // Name and source file are set first so that Read can use them. If Read throws, the asset is
  // destroyed and the library never lists it.
  asset->Read(root);
  Add(std::move(asset));
}

DataAsset& AssetLibrary::Add(std::unique_ptr<DataAsset> asset) {
  // Taken before the move empties the pointer. The reference stays good when assets_ grows,
  // because the vector moves only the owning pointers.
  DataAsset& a = *asset;
  byName_[a.name()] = &a;
  assets_.push_back(std::move(asset));
  return a;
}

void AssetLibrary::ResolveAll() {
  for (auto& a : assets_) {
    try {
      a->Resolve(*this);
    } catch (const AssetError& e) {
      // A broken reference belongs to the file of the asset that holds it.
      if (a->sourceFile().empty() || e.file() == a->sourceFile()) throw;
      // Get reports its errors under the file "assets"; this swaps in the asking asset's file and
      // keeps the field path and reason.
      throw AssetError(a->sourceFile(), e.path(), e.reason());
    } catch (const std::exception& e) {
      throw AssetError(a->sourceFile().empty() ? a->name() : a->sourceFile(), "",
                       fmt::format("data asset {} could not be resolved ({})", a->name(), e.what()));
    }
  }
}

// A data asset's hooks are game code: one that throws is logged and the others still run.
template <class F>
void GuardAsset(DataAsset& asset, const char* where, F&& call) {
  try {
    call();
  } catch (...) {
    Log::Error("{} of data asset {} failed ({})", where, asset.name(), CurrentExceptionText());
  }
}

void AssetLibrary::EnableAll() {
  // Indexing and rereading size() keep the loop valid if a hook adds an asset, which is then
  // enabled in the same pass.
  for (std::size_t i = 0; i < assets_.size(); ++i) {
    DataAsset& a = *assets_[i];
    GuardAsset(a, "Enable", [&] { a.Enable(); });
  }
}

void AssetLibrary::DisableAll() {
  // Later assets are disabled before the earlier ones they were loaded after.
  for (auto it = assets_.rbegin(); it != assets_.rend(); ++it) {
    DataAsset& a = **it;
    GuardAsset(a, "Disable", [&] { a.Disable(); });
  }
}

AssetLibrary& AssetLibrary::Current() {
  // Callers that can run without a library use TryCurrent, which returns null instead of ending
  // the process.
  if (!gCurrent) {
    std::fprintf(stderr, "fatal: no asset library; start the application first\n");
    std::abort();
  }
  return *gCurrent;
}

AssetLibrary* AssetLibrary::TryCurrent() { return gCurrent; }
void AssetLibrary::SetCurrent(AssetLibrary* library) { gCurrent = library; }

std::filesystem::path AssetLibrary::DefaultFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("GALLOP_ASSETS"); env && *env) return env;
  return GALLOP_ASSETS_DIR;
}

}  // namespace engine
