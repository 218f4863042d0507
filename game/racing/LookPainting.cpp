/*
 * Applies a look to a material changer and sorts an object's changers into skin and hair by name.
 */
#include "game/racing/LookPainting.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/stable/MaterialChanger.h"

namespace Game {

void Paint(BRIXTOOLS::Utils::MaterialChanger* changer, const engine::MaterialPtr& look, const engine::SceneObject& owner,
           const char* part) {
  if (!changer) {
    engine::Log::Error("{}: no {} material changer to paint with", owner.name(), part);
    return;
  }
  changer->ChangeMaterial(look);
}

void FindChangersByName(const engine::SceneObject& root, engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& skin,
                        engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& hair) {
  for (auto* changer : root.GetComponentsInChildren<BRIXTOOLS::Utils::MaterialChanger>()) {
    std::string name = changer->sceneObject().name();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Hair is tested first, so "SkinHair" sets only hair; with no match, a reference keeps what
    // the caller passed in.
    if (name.find("hair") != std::string::npos)
      hair = changer;
    else if (name.find("skin") != std::string::npos)
      skin = changer;
  }
}

}  // namespace Game
