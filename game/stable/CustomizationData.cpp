/*
 * Turns the shop's JSON items into records and keeps the table of wearable models. A colour item
 * gets its material and icon from one colour; an object item gets a template that looks up its
 * model by name only when it is instantiated. Scenes must therefore register a model before it is
 * first worn, not before the data is read.
 */
#include "game/stable/CustomizationData.h"

#include <map>

#include "engine/assets/Json.h"
#include "engine/core/Log.h"

namespace Game {
namespace {

// The table is created on first use, so registering works at any point of start-up.
std::map<std::string, std::function<void(engine::SceneObject&)>>& Models() {
  static std::map<std::string, std::function<void(engine::SceneObject&)>> models;
  return models;
}

engine::Color ReadColor(const engine::JsonNode& node) {
  engine::Vec3 c = node.AsVec3();
  for (float v : {c.x, c.y, c.z})
    if (!(v >= 0.0f && v <= 1.0f)) node.Fail("each colour channel must be between 0 and 1");
  return {c.x, c.y, c.z, 1.0f};
}

// A missing price is 0 and a missing "isUnlocked" means locked, so an item with neither is locked
// but free.
void ReadPrice(const engine::JsonNode& node, int& coins, int& gems, bool& unlocked) {
  coins = node.Has("coins") ? node.GetInt("coins") : 0;
  gems = node.Has("gems") ? node.GetInt("gems") : 0;
  if (coins < 0) node["coins"].Fail("a price cannot be negative");
  if (gems < 0) node["gems"].Fail("a price cannot be negative");
  unlocked = node.Has("isUnlocked") && node.GetBool("isUnlocked");
}

std::string ReadName(const engine::JsonNode& node) {
  std::string name = node.GetString("name");
  // An empty name can't be allowed: the stored choice uses it for nothing chosen, and the unlock
  // entries are told apart by name.
  if (name.empty()) node["name"].Fail("an item needs a name");
  return name;
}

}  // namespace

UnlockableMaterialData MaterialsCollection::ReadItem(const engine::JsonNode& node) const {
  UnlockableMaterialData item;
  item.name = ReadName(node);
  engine::Color c = ReadColor(node["color"]);
  item.material = std::make_shared<engine::Material>(item.name, c);
  item.icon = std::make_shared<engine::Sprite>(item.name, c);
  ReadPrice(node, item.coinsCost, item.gemsCost, item.isUnlocked);
  return item;
}

UnlockableObject ObjectsCollection::ReadItem(const engine::JsonNode& node) const {
  UnlockableObject item;
  item.name = ReadName(node);
  // Held by value in the lambda below, which outlives this call.
  std::string model = node.GetString("model");
  // Looked up when worn: the scenes register their models after the data is read.
  item.wheel = engine::Template{item.name, [model](engine::SceneObject& root) {
                                  auto it = Models().find(model);
                                  if (it == Models().end()) {
                                    engine::Log::Error("No wearable model named '{}'", model);
                                    return;
                                  }
                                  it->second(root);
                                }};
  item.icon = std::make_shared<engine::Sprite>(item.name, ReadColor(node["icon"]));
  ReadPrice(node, item.coinsCost, item.gemsCost, item.isUnlocked);
  return item;
}

void RegisterWearableModel(const std::string& model, std::function<void(engine::SceneObject&)> build) {
  // Registering a name again replaces its earlier builder.
  Models()[model] = std::move(build);
}

bool HasWearableModel(const std::string& model) { return Models().count(model) > 0; }

namespace CustomizationKeys {
std::string ColourUnlocked(const std::string& name) { return "colourUnlocked:" + name; }
std::string WearableUnlocked(const std::string& name) { return "wearableUnlocked:" + name; }
}  // namespace CustomizationKeys

}  // namespace Game
