/*
 * Button clicks and Select(int) share one pattern: switch every entry off, then the chosen one on.
 * Each entry pairs a tab's sprite with its panel's visibility, and either may be unset.
 */
#include "game/stable/TabGroup.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game {
namespace {

void Show(const Tab& tab, const engine::SpritePtr& look) {
  if (auto* image = tab.GetComponent<engine::Image>()) image->sprite = look;
}

}  // namespace

void Tab::Select() { Show(*this, selected); }
void Tab::DeSelect() { Show(*this, normal); }

void TabElment::Select() const {
  if (Tab* t = tab.get()) t->Select();
  if (engine::SceneObject* p = panel.get()) p->SetActive(true);
}

void TabElment::DeSelect() const {
  if (Tab* t = tab.get()) t->DeSelect();
  if (engine::SceneObject* p = panel.get()) p->SetActive(false);
}

void TabGroup::OnCreated() {
  engine::Ref<TabGroup> self(this);
  for (const TabElment& entry : tabs) {
    Tab* t = entry.tab.get();
    engine::Button* button = t ? t->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // The entry is copied into the handler, so later changes to tabs do not alter what this button
    // opens.
    button->onClick.Add(self, [self, entry] {
      if (TabGroup* g = self.get()) g->Select(entry);
    });
  }
  Select(2);
}

void TabGroup::Select(int index) {
  if (tabs.empty()) return;
  currentSelectedTab = std::clamp(index, 0, int(tabs.size()) - 1);
  // Off before on, so a panel shared by two entries ends up shown.
  for (const TabElment& t : tabs) t.DeSelect();
  tabs[std::size_t(currentSelectedTab)].Select();
}

void TabGroup::Select(const TabElment& tabElement) {
  for (const TabElment& t : tabs) t.DeSelect();
  tabElement.Select();
}

}  // namespace Game
