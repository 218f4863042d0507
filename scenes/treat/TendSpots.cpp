/*
 * Works out each frame which open spot the pointer is on, runs that spot's timer while the button
 * is held, pauses the others and draws the ring from the timer's progress. Tend closes a spot,
 * after which the hover search and the timer loop both skip it.
 */
#include "scenes/treat/TendSpots.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "game/stable/Clean.h"
#include "game/stable/CleaningTool.h"
#include "game/toolkit/TimedEvent.h"
#include "scenes/care/PointerRay.h"
#include "scenes/care/Props.h"

namespace scenes::treat {

const TendSpots::Spot* TendSpots::hovered() const {
  return hovered_ >= 0 ? &spots[std::size_t(hovered_)] : nullptr;
}

void TendSpots::Tend(std::size_t index) {
  if (index >= spots.size() || spots[index].tended) return;
  Spot& s = spots[index];
  // Makes a second call return above, so the spot is counted once.
  s.tended = true;
  if (engine::MeshRenderer* r = s.look.get()) r->SetMaterials({care::Paint("Bandage", {0.96f, 0.96f, 0.92f})});
  if (engine::SceneObject* o = s.object.get())
    if (auto* c = o->GetComponent<engine::Collider>()) c->SetEnabled(false);
  if (count) count->IncrementValue();
}

void TendSpots::OnFrame() {
  // Cleared each frame, so hovered() gives null once the pointer has left or the spot is tended.
  hovered_ = -1;
  bool held = engine::Input::GetPointerButton(0);
  if (auto hit = care::PointerHit(layerMask); hit && hit->collider)
    for (std::size_t i = 0; i < spots.size(); ++i)
      if (!spots[i].tended && spots[i].object.get() == &hit->collider->sceneObject()) hovered_ = int(i);

  for (std::size_t i = 0; i < spots.size(); ++i) {
    auto* timer = spots[i].timer.get();
    if (!timer || spots[i].tended) continue;
    bool tending = held && int(i) == hovered_;
    if (tending && !timer->isTimerPlaying) {
      // A timer still at zero has not begun and is started; one paused at 0.8 resumes from there,
      // keeping the earlier holds.
      if (timer->currentTime <= 0.0f) timer->StartTimer();
      else timer->Resume();
    } else if (!tending && timer->isTimerPlaying) {
      timer->Pause();
    }
  }

  if (ring) {
    const Spot* s = hovered();
    ring->sceneObject().SetActive(s != nullptr);
    if (s) {
      Game::PlaceAtScreenPoint(*ring, engine::Input::pointerPosition());
      if (ringFill && s->timer) ringFill->SetFillAmount(s->timer->progress());
    }
  }
}

// OnFrame does the pausing and the hiding of the ring, so both are done here for when it stops
// running.
void TendSpots::OnDisabled() {
  for (auto& s : spots)
    if (s.timer) s.timer->Pause();
  if (ring) ring->sceneObject().SetActive(false);
}

}  // namespace scenes::treat
