#pragma once
// Fader: the full-screen overlay that fades between opaque and clear, kept for the whole run.
// FadeIn goes from opaque to clear, FadeOut from clear to opaque, each over 1 / fadeSpeed seconds
// of real time, so a frozen game still fades. The overlay takes every pointer from the start of a
// fade until it ends (for FadeInOut, until its second fade ends), so nothing is pressed half-seen.

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "game/core/Singleton.h"

namespace engine {
class CanvasGroup;
}

class Fader : public BRIXTOOLS::Core::Singleton<Fader> {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;  // found on the same object when created
  float fadeSpeed = 2.0f;                        // fades per second of real time
  bool isFading = false;
  float sourceAlpha = 0.0f;
  float targetAlpha = 0.0f;

  void OnCreated() override;
  void OnFrame() override;
  void OnDisabled() override { inFadeInOut_ = false; }  // its routine stops with the object

  void FadeIn();               // opaque to clear
  void FadeOut();              // clear to opaque
  void FadeInOut(float wait);  // FadeIn, `wait` seconds of real time, FadeOut

  bool blocksInput() const;

 private:
  void StartFade(float from, float to);
  void SetBlocking(bool blocking);
  engine::Routine FadeInOutRoutine(float wait);

  float fadeTime_ = 0.0f;  // the blend factor of the running fade, 0..1
  bool inFadeInOut_ = false;
  engine::RoutineHandle fadeInOut_;
};
