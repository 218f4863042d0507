#pragma once
// Watches a race for the run's report, without taking part in it: how far each horse has run
// along the track (lap after lap), the longest time it spent running the wrong way, how many
// checkpoints it has run past by position, and how often the player's place changed once the
// start was behind the field; the frames the camera spent inside something solid (an arch, the
// stalls, a rail, a horse), and how close any two horses' bodies came while the race ran.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AnimalController;
class SceneObject;
}
namespace Game {
class CourseSO;
class Horse;
class RaceManager;
}  // namespace Game

namespace scenes {

class RaceWatch : public engine::Component {
 public:
  engine::Ref<Game::CourseSO> course;
  engine::Ref<Game::RaceManager> raceManager;
  float settleSeconds = 5.0f;  // place changes count from this much race time on
  // A rival counts as ahead of the player once it leads by more than this along the track, and
  // as behind once it trails by more; in between it stays where it was, so two horses running
  // level (or a rank that jumps as a checkpoint is touched) do not count as passes.
  float passMargin = 0.3f;
  engine::Ref<engine::SceneObject> camera;
  float cameraMargin = 0.3f;  // the camera's near clip: closer than this to a solid shows its inside
  // Only the run's report reads the figures: a race that writes none (a person's, a timing run)
  // watches nothing.
  bool watching = true;

  struct Track {
    engine::Ref<Game::Horse> horse;
    float progress = 0.0f;      // along the track from the start line, laps added up
    float lastProgress = 0.0f;  // as of the frame before: what the checkpoints have seen
    float lastAlong = 0.0f;
    float backwardFor = 0.0f;   // the current run the wrong way, seconds
    float longestBackward = 0.0f;
    bool aheadOfPlayer = false;  // by passMargin, as of the last frame
  };

  const std::vector<Track>& tracks() const { return tracks_; }
  const Track* Find(const Game::Horse* horse) const;
  // How often the player's place on the track changed once settleSeconds of race time had run.
  int placeChanges() const { return placeChanges_; }
  int cameraInsideFrames() const { return cameraInside_; }
  // The least gap between two running horses' bodies from the off to the player's finish, metres;
  // negative when they overlapped; a large value when no two came near.
  float closestHorses() const { return closest_; }
  // Checkpoints the horse's body has fully run past, by its position a frame ago.
  int CheckpointsPassed(const Track& track) const;

  void OnFrame() override;

 private:
  void Begin();
  void WatchCamera();
  void WatchBodies();
  int PlayerPlace();  // 1 + the rivals ahead of the player on the track

  std::vector<Track> tracks_;
  std::vector<const engine::AnimalController*> bodies_;  // this frame's running bodies, in list order
  bool begun_ = false;
  float raceTime_ = 0.0f;
  int lastPlace_ = 0;
  int placeChanges_ = 0;
  int cameraInside_ = 0;
  float closest_ = 1e6f;
};

// The least Clearance between two of the bodies, or `below` when none is smaller: exactly what a
// walk over every pair (a, b) in list order, a before b, taking the minimum would give, but
// measuring only the pairs close enough along the field's longer axis to come under the answer.
float ClosestGap(const std::vector<const engine::AnimalController*>& bodies, float below);

// Checkpoints a horse has reached by its own count: full laps, the ones of this lap, and the
// last one when it finished there.
int CheckpointsReached(const Game::Horse& horse);

}  // namespace scenes
