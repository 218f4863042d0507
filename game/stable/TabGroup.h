#pragma once
// A tab bar for the stable screens: each tab is a button with a normal and a selected look,
// paired with a panel. Choosing a tab shows its panel and hides the others. The bar opens on its
// third tab, or on its last when it has fewer.

#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "game/toolkit/BrixUIElement.h"

namespace engine {
class SceneObject;
}

namespace Game {

class Tab : public BRIXTOOLS::UI::BrixUIElement {
 public:
  engine::SpritePtr normal;
  engine::SpritePtr selected;

  void Select();
  void DeSelect();
};

struct TabElment {
  engine::Ref<Tab> tab;
  engine::Ref<engine::SceneObject> panel;

  void Select() const;
  void DeSelect() const;
};

class TabGroup : public BRIXTOOLS::UI::BrixUIElement {
 public:
  std::vector<TabElment> tabs;
  int currentSelectedTab = 0;

  void Select(int index);
  void Select(const TabElment& tabElement);

  void OnCreated() override;  // instead of the element's own set-up
};

}  // namespace Game
