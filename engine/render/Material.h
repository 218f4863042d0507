#pragma once
// Materials and sprites. A material is a colour and an optional texture; mesh renderers hold them
// in shared slots, so painting a slot never copies the material, and one material shown on many
// horses is one object. A sprite is a small picture for the screen UI (a rider's flag, a badge).
// Both are passed around as shared pointers.

#include <memory>
#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace engine {

class JsonNode;

class Material {
 public:
  Material() = default;
  Material(std::string name, Color color, TexturePtr texture = nullptr)
      : name(std::move(name)), color(color), texture(std::move(texture)) {}

  std::string name;
  Color color = Color::White();
  TexturePtr texture;  // optional; multiplied by the colour

  // {"name": "Chestnut", "color": [0.55, 0.3, 0.15], "texture": "file.png"?}. The texture path is
  // relative to the JSON file's folder. Throws AssetError naming the field on bad data.
  static std::shared_ptr<Material> FromJson(const JsonNode& node);
};

using MaterialPtr = std::shared_ptr<Material>;

class Sprite {
 public:
  Sprite() = default;
  Sprite(std::string name, Color color, TexturePtr texture = nullptr)
      : name(std::move(name)), color(color), texture(std::move(texture)) {}

  std::string name;
  Color color = Color::White();
  TexturePtr texture;  // optional; without one the sprite is a plain colour

  // {"name": "Flag_FR", "color": [...], "texture": "flags/fr.png"?}; like Material::FromJson.
  static std::shared_ptr<Sprite> FromJson(const JsonNode& node);
};

using SpritePtr = std::shared_ptr<Sprite>;

// A material that content can name: {"type": "Material", "name": "Chestnut", "color": [...]}.
// Records then take lib.Find<MaterialAsset>(name)->material, so every record shares it.
class MaterialAsset : public DataAsset {
 public:
  MaterialPtr material = std::make_shared<Material>();
  void Read(const JsonNode& node) override;
};

// The same for sprites: {"type": "Sprite", "name": ..., "color": [...], "texture": ...}.
class SpriteAsset : public DataAsset {
 public:
  SpritePtr sprite = std::make_shared<Sprite>();
  void Read(const JsonNode& node) override;
};

}  // namespace engine
