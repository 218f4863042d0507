#include "game/toolkit/Fader.h"

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"

void Fader::OnCreated() {
  Singleton<Fader>::OnCreated();
  if (isBeingDestroyed()) return;
  canvasGroup = GetComponent<engine::CanvasGroup>();
  SetBlocking(false);
}

void Fader::FadeIn() { StartFade(1.0f, 0.0f); }

void Fader::FadeOut() { StartFade(0.0f, 1.0f); }

void Fader::FadeInOut(float wait) {
  StopRoutine(fadeInOut_);
  fadeInOut_ = StartRoutine(FadeInOutRoutine(wait));
}

engine::Routine Fader::FadeInOutRoutine(float wait) {
  // Held blocking across the wait too: the player sees one transition, not two with a gap to tap in.
  inFadeInOut_ = true;
  FadeIn();
  co_await engine::WaitRealSeconds{wait};
  FadeOut();
  inFadeInOut_ = false;
}

void Fader::StartFade(float from, float to) {
  sourceAlpha = from;
  targetAlpha = to;
  fadeTime_ = 0.0f;
  isFading = true;
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = from;
  SetBlocking(true);
}

void Fader::OnFrame() {
  if (!isFading) return;
  engine::CanvasGroup* group = canvasGroup.get();
  // A zero or negative speed would never arrive; such a fade cuts straight to its end.
  fadeTime_ = fadeSpeed > 0.0f ? fadeTime_ + fadeSpeed * engine::Time::unscaledDeltaTime() : 1.0f;
  float t = engine::Clamp01(fadeTime_);
  float alpha = sourceAlpha + (targetAlpha - sourceAlpha) * t;
  if (group) group->alpha = t >= 1.0f ? targetAlpha : alpha;
  if (t >= 1.0f) {
    isFading = false;
    SetBlocking(inFadeInOut_);
  }
}

bool Fader::blocksInput() const {
  const engine::CanvasGroup* group = canvasGroup.get();
  return group && group->blocksInput;
}

void Fader::SetBlocking(bool blocking) {
  if (engine::CanvasGroup* group = canvasGroup.get()) group->blocksInput = blocking;
}
