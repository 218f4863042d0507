#pragma once
// A portrait for the dialogue panels, painted by code from a few colours so no picture file is
// needed: a head and shoulders before a round backdrop, wearing a flat cap (the stable keeper)
// or a riding helmet (a rider). Painted the first time it is drawn.
//
// Content: {"type": "PortraitSprite", "name": ..., "headwear": "cap" | "helmet", "skin": [r,g,b],
// "hair": [r,g,b], "hat": [r,g,b], "coat": [r,g,b], "backdrop": [r,g,b], "moustache": bool}

#include "engine/render/Color.h"
#include "engine/render/Material.h"

class PortraitSpriteAsset : public engine::SpriteAsset {
 public:
  enum class Headwear { Cap, Helmet };
  static constexpr int kSize = 192;  // pixels, square

  Headwear headwear = Headwear::Cap;
  engine::Color skin, hair, hat, coat, backdrop;
  bool moustache = false;

  void Read(const engine::JsonNode& node) override;
  void Paint(engine::Texture& texture) const;
};
