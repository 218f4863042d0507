#pragma once
// The grooming scene's scripted player: it holds the pointer down and sweeps it over the horse's
// side to lay the foam, then over each blob of foam to rinse it, and on the finish panel takes
// one photo before going back to the menu.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "scenes/care/CarePlayer.h"

namespace Game {
class Shower;
class Snapshot;
class Soap;
}  // namespace Game

namespace scenes::grooming {

class GroomPlayer : public care::CarePlayer {
 public:
  engine::Ref<Game::Soap> soap;
  engine::Ref<Game::Shower> shower;
  engine::Ref<Game::Snapshot> snapshot;
  engine::Ref<engine::Button> photoButton;
  std::vector<engine::Vec3> strokes;  // points on the horse's side to soap, in order
  float strokeSeconds = 0.08f;        // a hand moves on no faster than this

 protected:
  void Play() override;
  bool FinishUp() override;

 private:
  std::size_t next_ = 0;
  float sinceStroke_ = 0.0f;
  bool photoAsked_ = false;
};

}  // namespace scenes::grooming
