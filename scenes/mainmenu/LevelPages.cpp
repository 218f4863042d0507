/*
 * Lays the level list out as a horizontal strip of pages and keeps the paging position in one
 * place, the stepper's currentStep. The scroll view and the stepper share one scroll bar; Prev and
 * Next move the step, and the end of a drag calls the stepper's UpdateScrollRect. LevelPager sets
 * the step when it is enabled and afterwards reads it to word the label. The list needs its final
 * size before the build, because the page size is taken from its rect.
 */
#include "scenes/mainmenu/LevelPages.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollView.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelsData.h"
#include "game/toolkit/ScrollBarIncrementerSteps.h"
#include "scenes/ui/Layout.h"

namespace scenes {

using BRIXTOOLS::Utils::MiniComponents::UI::ScrollBarIncrementerSteps;
using engine::Ref;
using engine::SceneObject;
namespace colors = ui::colors;

// Rounds up: 9 levels at 8 a page give (9 + 7) / 8 = 2. A missing or empty list still counts as
// one page, so the clamp in shownPage has a valid range.
int LevelPager::pageCount() const {
  const auto* l = levels.get();
  int n = l ? l->count() : 0;
  return std::max(1, (n + perPage - 1) / std::max(perPage, 1));
}

int LevelPager::shownPage() const {
  const ScrollBarIncrementerSteps* s = stepper.get();
  return s ? std::clamp(s->currentStep, 0, pageCount() - 1) : 0;
}

// The last unlocked index wins even when locked levels come before it: index 9 at 8 a page gives
// step 1. Nothing happens while the stepper or the list is unset.
void LevelPager::OnEnabled() {
  ScrollBarIncrementerSteps* s = stepper.get();
  auto* l = levels.get();
  if (!s || !l) return;
  int newest = 0;
  for (int i = 0; i < l->count(); ++i)
    if (l->levels[std::size_t(i)] && l->levels[std::size_t(i)]->isUnlocked) newest = i;
  // Opening the list shows that page at once; only paging slides.
  s->currentStep = newest / std::max(perPage, 1);
  // currentStep must be set before this, as the target is read from the current step; the bar then
  // takes the same target, which leaves no distance to slide.
  s->SetTargetValue(s->currentStepValue());
  if (engine::ScrollBar* bar = s->scrollBar.get()) bar->SetValue(s->targetValue);
  s->MoveToCurrentStep();
}

// labelled_ starts at -1, which no page equals, so the first frame writes the label; later frames
// format the text only after a page change.
void LevelPager::OnLateFrame() {
  int page = shownPage();
  if (page == labelled_) return;
  labelled_ = page;
  if (engine::Text* t = pageLabel.get()) t->SetText(fmt::format("Page {} of {}", page + 1, pageCount()));
}

LevelPagesParts BuildLevelPages(SceneObject& sheet, SceneObject& list, BRIXTOOLS::LevelManagement::LevelsData* levels,
                                int perPage) {
  LevelPagesParts parts;
  int count = levels ? levels->count() : 0;
  // perPage is the divisor here, so callers must pass at least 1.
  int pages = std::max(1, (count + perPage - 1) / perPage);
  auto* viewRect = list.GetComponent<engine::ScreenRect>();
  parts.pageSize = viewRect ? viewRect->size() : engine::Vec2(0.0f);

  // A clear backing so a drag anywhere on the list, between the cards too, moves it.
  auto& backing = list.AddComponent<engine::Image>();
  backing.color = {0, 0, 0, 0};
  auto& view = list.AddComponent<engine::ScrollView>();
  SceneObject& content = list.CreateChild("Pages");
  auto& contentRect = ui::Place(content, {0, 1}, {0, 1}, {0, 0}, {parts.pageSize.x * float(pages), parts.pageSize.y});
  view.content = contentRect;
  parts.content = &content;

  SceneObject& barObject = sheet.CreateChild("PageBar");
  ui::Place(barObject, {0.5f, 0}, {0.5f, 0}, {0, 82}, {360, 6});
  barObject.AddComponent<engine::Image>().color = {1, 1, 1, 0.12f};
  auto& bar = barObject.AddComponent<engine::ScrollBar>();
  SceneObject& handle = ui::Panel(barObject, "Handle", {0, 0}, {0, 0}, {0, 0}, {0, 0}, colors::kGold);
  bar.handleRect = handle.GetComponent<engine::ScreenRect>();
  bar.SetSize(1.0f / float(pages));
  view.horizontalScrollbar = bar;

  auto& stepper = list.AddComponent<ScrollBarIncrementerSteps>();
  stepper.scrollBar = bar;
  stepper.scrollRect = view;
  // Counts the moves between pages, not the pages: 3 pages need 2 steps, at positions 0, 1 and 2.
  stepper.steps = float(std::max(pages - 1, 1));
  Ref<ScrollBarIncrementerSteps> stepperRef(&stepper);
  view.onEndDrag.Add(stepperRef, [stepperRef] { stepperRef->UpdateScrollRect(); });

  auto& pager = list.AddComponent<LevelPager>();
  pager.stepper = stepper;
  pager.levels = levels;
  pager.perPage = perPage;
  parts.pager = &pager;
  // With one page the stepper and pager still exist, but previous, next and the page label stay
  // null, so users of the parts must check them.
  if (pages <= 1) {
    barObject.SetActive(false);
    return parts;
  }
  pager.pageLabel = ui::Label(sheet, "PageLabel", "", {0.5f, 0}, {0.5f, 0}, {0, 91}, {300, 24}, 18,
                              engine::TextAlign::MiddleCenter, {0.75f, 0.82f, 0.95f, 1.0f});
  parts.previous = &ui::MakeButton(sheet, "PreviousPage", "<  Prev", {0, 0}, {0, 0}, {33, 20}, {200, 56}, colors::kQuiet, 24);
  parts.next = &ui::MakeButton(sheet, "NextPage", "Next  >", {1, 0}, {1, 0}, {-33, 20}, {200, 56}, colors::kQuiet, 24);
  stepper.decrementButton = *parts.previous;
  stepper.incrementButton = *parts.next;
  parts.previous->onClick.Add(stepperRef, [stepperRef] { stepperRef->Decrement(); });
  parts.next->onClick.Add(stepperRef, [stepperRef] { stepperRef->Increment(); });
  return parts;
}

}  // namespace scenes
