#pragma once
// Pages of the level list. The cards sit on a strip of pages inside a scroll view; when there are
// more levels than one page holds, Prev and Next buttons (and a drag on the list) page through
// them, a label tells which page is shown, and the list opens on the page of the newest level
// open to the player.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
namespace BRIXTOOLS::LevelManagement {
class LevelsData;
}
namespace BRIXTOOLS::Utils::MiniComponents::UI {
class ScrollBarIncrementerSteps;
}

namespace scenes {

// Keeps the page label and, each time the list opens, jumps to the newest open level's page.
class LevelPager : public engine::Component {
 public:
  engine::Ref<BRIXTOOLS::Utils::MiniComponents::UI::ScrollBarIncrementerSteps> stepper;
  engine::Ref<BRIXTOOLS::LevelManagement::LevelsData> levels;
  engine::Ref<engine::Text> pageLabel;
  int perPage = 10;

  int pageCount() const;
  int shownPage() const;  // 0-based, within the pages

  void OnEnabled() override;
  void OnLateFrame() override;

 private:
  int labelled_ = -1;
};

struct LevelPagesParts {
  engine::SceneObject* content = nullptr;  // the cards go here, page after page
  engine::Vec2 pageSize{0.0f};             // one page of the strip, in canvas units
  LevelPager* pager = nullptr;
  engine::Button* previous = nullptr;      // null with a single page
  engine::Button* next = nullptr;
};

// Makes `list` (already placed) the scroll view of `pages` pages of its size, with paging
// controls on `sheet` below it when there is more than one page.
LevelPagesParts BuildLevelPages(engine::SceneObject& sheet, engine::SceneObject& list,
                                BRIXTOOLS::LevelManagement::LevelsData* levels, int perPage);

}  // namespace scenes
