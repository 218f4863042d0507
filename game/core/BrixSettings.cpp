/*
 * Holds the player's choices while a panel edits them, and moves them between the store, the
 * engine and the widgets. The setters change only fields and widgets; SaveSettingsData stores the
 * fields and applies them through SyncData, and LoadSettingData reads them back and applies them
 * the same way. SyncUI then brings the widgets into line with the fields. Each enabling loads
 * again, so edits that were not saved are discarded.
 */
#include "game/core/BrixSettings.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/render/Quality.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "game/core/BrixMusicPlayer.h"
#include "game/core/BrixPlayerPrefs.h"

namespace BRIXTOOLS::DataManagement {
namespace {

constexpr int kLast = 2;  // three graphics levels and three controls types

// Past either end the choice comes round to the other end.
int Cycle(int n) { return n > kLast ? 0 : n < 0 ? kLast : n; }

// Shows the option child at `index`, hides the others.
void ShowOnly(engine::SceneObject& options, int index) {
  // All are hidden first, so an index past the last child leaves none showing.
  for (std::size_t i = 0; i < options.childCount(); ++i) options.child(i).SetActive(false);
  if (std::size_t(index) < options.childCount()) options.child(std::size_t(index)).SetActive(true);
}

}  // namespace

void BrixSettings::UseShadows(bool active) { enableShadows = active; }
void BrixSettings::UseMusic(bool active) { enableMusic = active; }

void BrixSettings::UseSound(bool active) {
  enableSound = active;
  if (engine::Toggle* music = musicToggle.get()) {
    music->interactable = active;
    // The toggle shows off while sound is off, but enableMusic keeps the player's choice, which
    // shows again when sound returns. Setting it without notice keeps this change from being taken
    // for a click.
    music->SetIsOnWithoutNotify(active && enableMusic);
  }
}

void BrixSettings::SetGraphicsLevel(int level) {
  engine::SceneObject* options = graphicsSettings.get();
  // Returns before the field changes, so without an options object the level stays as it was
  // loaded.
  if (!options) return;
  graphicsLevel = std::clamp(level, 0, kLast);
  ShowOnly(*options, graphicsLevel);
}

// From level 2 a step of 1 gives 3, which comes round to 0; stepping down from 0 gives -1, which
// becomes 2. A larger step lands on the same ends: 1 plus 5 is 6, also 0.
void BrixSettings::IncreaseGraphicsLevel(int increment) { SetGraphicsLevel(Cycle(graphicsLevel + increment)); }
void BrixSettings::DecreaseGraphicsLevel(int decrement) { SetGraphicsLevel(Cycle(graphicsLevel - decrement)); }

void BrixSettings::SetControlsType(int type) {
  engine::SceneObject* options = controlSettings.get();
  if (!options) return;
  controlsType = std::clamp(type, 0, kLast);
  ShowOnly(*options, controlsType);
}

void BrixSettings::IncreaseControlType(int increment) { SetControlsType(Cycle(controlsType + increment)); }
void BrixSettings::DecreaseControlType(int decrement) { SetControlsType(Cycle(controlsType - decrement)); }

void BrixSettings::SaveSettingsData() {
  BrixPlayerPrefs::SaveBool(enableShadows, BrixKeys::ENABLE_SHADOWS_KEY);
  BrixPlayerPrefs::SaveInt(graphicsLevel, BrixKeys::GRAPHICS_LEVEL_KEY);
  BrixPlayerPrefs::SaveInt(controlsType, BrixKeys::CONTROLS_TYPE_KEY);
  BrixPlayerPrefs::SaveBool(enableSound, BrixKeys::ENABLE_SOUND_KEY);
  BrixPlayerPrefs::SaveBool(enableMusic, BrixKeys::ENABLE_MUSIC_KEY);
  // Comes after the writes because the music player reads the stored entry, not enableMusic.
  SyncData();
}

void BrixSettings::LoadSettingData() {
  // The first load keeps the component's own values before the store overwrites the fields, and
  // later loads fall back on them. With level 1 authored and nothing stored, an unsaved change to
  // 2 goes back to 1 on the next load.
  if (!authoredKept_) {
    authored_ = {graphicsLevel, controlsType, enableShadows, enableMusic, enableSound};
    authoredKept_ = true;
  }
  using P = BrixPlayerPrefs;
  enableShadows = P::HasBool(BrixKeys::ENABLE_SHADOWS_KEY) ? P::LoadBool(BrixKeys::ENABLE_SHADOWS_KEY) : authored_.enableShadows;
  // A stored level outside 0..2 (an older or edited store) is brought back into range.
  graphicsLevel = std::clamp(P::HasInt(BrixKeys::GRAPHICS_LEVEL_KEY) ? P::LoadInt(BrixKeys::GRAPHICS_LEVEL_KEY) : authored_.graphicsLevel, 0, kLast);
  controlsType = std::clamp(P::HasInt(BrixKeys::CONTROLS_TYPE_KEY) ? P::LoadInt(BrixKeys::CONTROLS_TYPE_KEY) : authored_.controlsType, 0, kLast);
  enableSound = P::HasBool(BrixKeys::ENABLE_SOUND_KEY) ? P::LoadBool(BrixKeys::ENABLE_SOUND_KEY) : authored_.enableSound;
  enableMusic = P::HasBool(BrixKeys::ENABLE_MUSIC_KEY) ? P::LoadBool(BrixKeys::ENABLE_MUSIC_KEY) : authored_.enableMusic;
  SyncData();
}

void BrixSettings::SyncData() {
  engine::QualitySettings::SetQualityLevel(graphicsLevel, true);
  engine::QualitySettings::SetShadows(enableShadows ? engine::ShadowQuality::All : engine::ShadowQuality::Disable);
  // Sound off silences the listener and stops no source; PlayMusic does not look at enableSound,
  // so the track can run on unheard.
  engine::AudioListener::SetVolume(enableSound ? 1.0f : 0.0f);
  // The player follows the stored music entry, so an unsaved toggle changes nothing here.
  if (auto* player = engine::FindFirst<Audio::BrixMusicPlayer>()) player->PlayMusic();
}

void BrixSettings::SyncUI() {
  if (engine::Toggle* t = soundToggle.get()) t->SetIsOnWithoutNotify(enableSound);
  if (engine::Toggle* t = musicToggle.get()) {
    t->SetIsOnWithoutNotify(enableSound && enableMusic);
    t->interactable = enableSound;
  }
  if (engine::Toggle* t = shadowToggle.get()) t->SetIsOnWithoutNotify(enableShadows);
  // Given their own present values, these two setters only refresh which option child is showing.
  SetGraphicsLevel(graphicsLevel);
  SetControlsType(controlsType);
}

// Applies the stored settings at creation without touching the widgets, which wait for OnEnabled.
void BrixSettings::OnCreated() { LoadSettingData(); }

void BrixSettings::OnEnabled() {
  LoadSettingData();
  // The panel then shows what is stored, not what was left unsaved.
  SyncUI();
}

}  // namespace BRIXTOOLS::DataManagement
