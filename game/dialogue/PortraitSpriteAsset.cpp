#include "game/dialogue/PortraitSpriteAsset.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/assets/Json.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color;

// Inside an ellipse centred at (cx, cy) with radii (rx, ry): < 1.
float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy;
}

}  // namespace

void PortraitSpriteAsset::Read(const engine::JsonNode& node) {
  std::string wear = node.GetString("headwear");
  if (wear == "cap") headwear = Headwear::Cap;
  else if (wear == "helmet") headwear = Headwear::Helmet;
  else node["headwear"].Fail("must be cap or helmet");
  skin = Color::FromJson(node["skin"]);
  hair = Color::FromJson(node["hair"]);
  hat = Color::FromJson(node["hat"]);
  coat = Color::FromJson(node["coat"]);
  backdrop = Color::FromJson(node["backdrop"]);
  moustache = node.GetBool("moustache");
  auto texture = std::make_shared<engine::Texture>(kSize, kSize);
  // The asset outlives every sprite drawn from it, so the painter may keep a pointer to it.
  texture->SetPainter([this](engine::Texture& t) { Paint(t); });
  sprite = std::make_shared<engine::Sprite>(name(), Color::White(), texture);
}

void PortraitSpriteAsset::Paint(engine::Texture& t) const {
  const float s = float(kSize);
  const Color shade = skin * 0.82f;
  const Color ink{0.12f, 0.09f, 0.08f, 1.0f};
  for (int py = 0; py < kSize; ++py)
    for (int px = 0; px < kSize; ++px) {
      // Unit coordinates, y down, the picture 0..1 across.
      float x = (float(px) + 0.5f) / s, y = (float(py) + 0.5f) / s;
      Color c = Color::Clear();
      float back = Ellipse(x, y, 0.5f, 0.5f, 0.5f, 0.5f);
      if (back < 1.0f) c = engine::Lerp(backdrop * 1.15f, backdrop * 0.8f, y);
      // Shoulders, and the collar opening.
      if (Ellipse(x, y, 0.5f, 1.02f, 0.42f, 0.3f) < 1.0f && back < 1.0f) {
        c = engine::Lerp(coat * 1.1f, coat * 0.85f, (y - 0.72f) * 3.0f);
        if (std::fabs(x - 0.5f) < 0.19f - (y - 0.74f) * 0.9f && y < 0.86f) c = shade;
      }
      // Neck, then the head with its ears.
      if (std::fabs(x - 0.5f) < 0.075f && y > 0.58f && y < 0.78f) c = shade;
      if (Ellipse(x, y, 0.29f, 0.5f, 0.045f, 0.06f) < 1.0f || Ellipse(x, y, 0.71f, 0.5f, 0.045f, 0.06f) < 1.0f)
        c = shade;
      float head = Ellipse(x, y, 0.5f, 0.47f, 0.2f, 0.235f);
      if (head < 1.0f) c = engine::Lerp(skin * 1.05f, shade, std::max(0.0f, head - 0.55f) * 2.0f);
      // Hair at the sides and back, under the headwear.
      if (head < 1.0f && y < 0.45f && std::fabs(x - 0.5f) > 0.14f) c = hair;
      // Eyes with a glint, cheeks, a smile.
      for (float ex : {0.43f, 0.57f}) {
        if (Ellipse(x, y, ex, 0.46f, 0.022f, 0.028f) < 1.0f) c = ink;
        if (Ellipse(x, y, ex + 0.007f, 0.452f, 0.007f, 0.008f) < 1.0f) c = Color::White();
        if (Ellipse(x, y, ex + (ex < 0.5f ? -0.04f : 0.04f), 0.53f, 0.035f, 0.02f) < 1.0f)
          c = engine::Lerp(c, Color{0.95f, 0.5f, 0.5f, 1.0f}, 0.45f);
      }
      float smile = Ellipse(x, y, 0.5f, 0.53f, 0.075f, 0.055f);
      if (smile < 1.0f && smile > 0.62f && y > 0.55f) c = ink * 1.5f;
      if (moustache && Ellipse(x, y, 0.5f, 0.545f, 0.08f, 0.022f) < 1.0f && y < 0.56f) c = hair * 0.9f;
      // Headwear.
      if (headwear == Headwear::Cap) {
        if (Ellipse(x, y, 0.5f, 0.33f, 0.23f, 0.13f) < 1.0f && y < 0.37f) c = engine::Lerp(hat * 1.15f, hat * 0.85f, y * 3.0f);
        if (Ellipse(x, y, 0.55f, 0.37f, 0.25f, 0.04f) < 1.0f) c = hat * 0.7f;  // the peak
      } else {
        if (Ellipse(x, y, 0.5f, 0.35f, 0.225f, 0.17f) < 1.0f && y < 0.39f) c = engine::Lerp(hat * 1.2f, hat * 0.85f, y * 2.5f);
        if (std::fabs(x - 0.5f) < 0.02f && y > 0.19f && y < 0.38f) c = Color::White();  // the stripe
        if (Ellipse(x, y, 0.5f, 0.39f, 0.2f, 0.028f) < 1.0f) c = hat * 0.6f;             // the peak
        if ((std::fabs(x - 0.31f) < 0.012f || std::fabs(x - 0.69f) < 0.012f) && y > 0.38f && y < 0.58f)
          c = ink * 2.0f;  // the chin strap
      }
      t.SetPixel(px, py, c);
    }
}
