/*
 * Reads materials and sprites from JSON through one shared template, so both take the same name,
 * color and texture fields. The FromJson functions make a new object, while the asset Read
 * functions fill the object the asset already holds and fall back to the asset's own name. A color
 * is required for materials alone.
 */
#include "engine/render/Material.h"

#include "engine/assets/Json.h"

namespace engine {
namespace {
template <class T>
void ReadLook(const JsonNode& node, T& out) {
  if (!node.IsObject()) node.Fail("expected an object with a name and a color");
  if (node.Has("name")) out.name = node.GetString("name");
  if (node.Has("color")) out.color = Color::FromJson(node["color"]);
  if (node.Has("texture")) {
    std::filesystem::path file = node.GetString("texture");
    // A texture "flags/fr.png" named in "data/sprites.json" becomes "data/flags/fr.png"; an
    // absolute path is used as it is.
    if (file.is_relative()) file = std::filesystem::path(node.file()).parent_path() / file;
    std::string error;
    out.texture = Texture::LoadPng(file, &error);
    if (!out.texture) node["texture"].Fail(error);
  }
}
}  // namespace

// A material is its colour (a texture alone would draw in whatever colour the default is).
static void RequireColor(const JsonNode& node) {
  if (node.IsObject() && !node.Has("color")) node.Fail("a material needs a \"color\"");
}

std::shared_ptr<Material> Material::FromJson(const JsonNode& node) {
  RequireColor(node);
  auto m = std::make_shared<Material>();
  ReadLook(node, *m);
  return m;
}

std::shared_ptr<Sprite> Sprite::FromJson(const JsonNode& node) {
  auto s = std::make_shared<Sprite>();
  ReadLook(node, *s);
  return s;
}

void MaterialAsset::Read(const JsonNode& node) {
  RequireColor(node);
  ReadLook(node, *material);
  if (material->name.empty()) material->name = name();
}

void SpriteAsset::Read(const JsonNode& node) {
  ReadLook(node, *sprite);
  if (sprite->name.empty()) sprite->name = name();
}

}  // namespace engine
