/*
 * Builds the settings panel and runs it while it is open. BrixSettings is wired to the graphics,
 * steering, shadow, sound and music controls, while SettingsScreen keeps the race speed itself and
 * goes to the preference store for it. The speed arrows change only raceSpeed_; SaveAndClose
 * writes it, and Close just hides the panel, so the next Open starts again from the stored value.
 */
#include "scenes/settings/SettingsPanel.h"

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/BrixSettings.h"
#include "scenes/settings/RaceSpeedChoice.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/PanelMotion.h"

namespace scenes {
namespace {

using BRIXTOOLS::DataManagement::BrixSettings;
using engine::SceneObject;
using engine::Vec2;
using namespace scenes::ui;

constexpr float kWidth = 620, kHeight = 630, kRow = 70;

// Gives a row's middle, measured down from the panel's top: row 0 is at -110 and row 5 at -460. A
// row 6 would be at -530 and its 56-high controls would reach -558, running into the Back and Save
// buttons, whose top is at -542.
float RowY(int row) { return -110.0f - float(row) * kRow; }

void RowLabel(SceneObject& panel, const std::string& text, int row) {
  Label(panel, text + "Label", text, {0, 1}, {0, 0.5f}, {36, RowY(row)}, {200, 48}, 28, engine::TextAlign::MiddleLeft);
}

// A box with a tick in it, at the right of the row.
engine::Toggle& MakeToggle(SceneObject& panel, const std::string& name, int row) {
  SceneObject& o = panel.CreateChild(name);
  Place(o, {1, 1}, {1, 0.5f}, {-40, RowY(row)}, {56, 56});
  auto& box = o.AddComponent<engine::Image>();
  box.color = colors::kQuiet;
  SceneObject& tick = o.CreateChild("Checkmark");
  Place(tick, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
  auto& mark = tick.AddComponent<engine::Image>();
  mark.color = colors::kGo;
  // The tick lies over the box, so it leaves the pointer to the box, which is the toggle's target
  // graphic.
  mark.raycastTarget = false;
  auto& toggle = o.AddComponent<engine::Toggle>();
  toggle.targetGraphic = box;
  toggle.checkmark = mark;
  return toggle;
}

// "<  option  >": the container holds one child per option; the settings show one at a time.
SceneObject& MakeChooser(SceneObject& panel, const std::string& name, int row, const std::vector<std::string>& options,
                         engine::Button*& previous, engine::Button*& next) {
  // Measured from the panel's right edge, the next button covers 40 to 96, the option box 104 to
  // 316 and this one 324 to 380. The row's label ends at 384, so a wider option box would push
  // this button into it.
  previous = &MakeButton(panel, name + "Previous", "<", {1, 1}, {1, 0.5f}, {-324, RowY(row)}, {56, 56}, colors::kAction, 30);
  next = &MakeButton(panel, name + "Next", ">", {1, 1}, {1, 0.5f}, {-40, RowY(row)}, {56, 56}, colors::kAction, 30);
  SceneObject& box = panel.CreateChild(name);
  Place(box, {1, 1}, {1, 0.5f}, {-104, RowY(row)}, {212, 56});
  for (const std::string& option : options) {
    engine::Text& t = Label(box, option, option, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {212, 56}, 22);
    // Each option starts hidden. For the race speed, ShowRaceSpeed then turns one on by its child
    // index, so the children must stay in the order of the options and nothing else may be added
    // to the box.
    t.sceneObject().SetActive(false);
  }
  return box;
}

}  // namespace

void SettingsScreen::Open() {
  if (SceneObject* p = panel.get()) p->SetActive(true);  // enabling the settings reloads them
  // Overwrites what an earlier visit left in raceSpeed_, which is how Back and Esc drop a speed
  // that was not saved.
  raceSpeed_ = StoredRaceSpeed();
  ShowRaceSpeed();
}

void SettingsScreen::ChangeRaceSpeed(int step) {
  int n = int(kRaceSpeedScales.size());
  // The remainder of a negative number is negative in C++, hence the added n. With three speeds,
  // -1 from speed 0 gives -1, then 2, and stays 2; +1 from speed 2 gives 0, then 3, and wraps to
  // 0.
  raceSpeed_ = ((raceSpeed_ + step) % n + n) % n;
  ShowRaceSpeed();
}

void SettingsScreen::ShowRaceSpeed() {
  SceneObject* box = raceSpeedOptions.get();
  if (!box) return;
  for (std::size_t i = 0; i < box->childCount(); ++i) box->child(i).SetActive(int(i) == raceSpeed_);
}

void SettingsScreen::Close() {
  if (SceneObject* p = panel.get()) p->SetActive(false);
}

void SettingsScreen::SaveAndClose() {
  if (BrixSettings* s = settings.get()) s->SaveSettingsData();
  // Stored apart from SaveSettingsData, so the speed is kept even if the settings component is
  // gone.
  BRIXTOOLS::DataManagement::BrixPlayerPrefs::SaveInt(raceSpeed_, kRaceSpeedKey);
  Close();
}

// A closed screen must return here without consuming anything, or it would take Esc from the rest
// of the game.
void SettingsScreen::OnFrame() {
  if (!isOpen() || !engine::Input::GetKeyDown(engine::Key::Escape)) return;
  Close();
  // The key was for this screen: what lies below (the race's pause panel, the menus) must not
  // take the same press as its own Esc.
  engine::Input::ConsumeKeyPresses();
}

// The panel ref holds the backdrop, so this reads the backdrop's own active flag; a panel that no
// longer exists counts as closed.
bool SettingsScreen::isOpen() const {
  SceneObject* p = panel.get();
  return p && p->activeSelf();
}

SettingsScreen& BuildSettingsPanel(SceneObject& canvas) {
  // Its own canvas above the scene's, so nothing the scene shows later (a tutorial card) lands
  // on top; a dimmed backdrop keeps the pointer off what lies below while it is open.
  SceneObject& holder = canvas.scene()->CreateObject("SettingsCanvas");
  holder.AddComponent<engine::Canvas>().sortOrder = 50;
  // Sits on the holder, not under the backdrop, so hiding the panel does not switch this component
  // off with it.
  auto& screen = holder.AddComponent<SettingsScreen>();
  SceneObject& backdrop = Fill(holder, "SettingsBackdrop");
  backdrop.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};

  SceneObject& panel = Panel(backdrop, "SettingsPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight},
                             {0.05f, 0.07f, 0.11f, 1.0f});
  Label(panel, "Title", "Settings", {0.5f, 1}, {0.5f, 1}, {0, -18}, {400, 60}, 44);
  RowLabel(panel, "Graphics", 0);
  RowLabel(panel, "Shadows", 1);
  RowLabel(panel, "Steering", 2);
  RowLabel(panel, "Sound", 3);
  RowLabel(panel, "Music", 4);
  RowLabel(panel, "Race speed", 5);

  engine::Button *graphicsPrev = nullptr, *graphicsNext = nullptr, *controlsPrev = nullptr, *controlsNext = nullptr;
  SceneObject& graphics = MakeChooser(panel, "GraphicsOptions", 0, {"Low", "Medium", "High"}, graphicsPrev, graphicsNext);
  engine::Toggle& shadows = MakeToggle(panel, "ShadowToggle", 1);
  SceneObject& controls =
      MakeChooser(panel, "ControlOptions", 2, {"Slider", "Left / right", "Follow pointer"}, controlsPrev, controlsNext);
  engine::Toggle& sound = MakeToggle(panel, "SoundToggle", 3);
  engine::Toggle& music = MakeToggle(panel, "MusicToggle", 4);
  engine::Button *speedPrev = nullptr, *speedNext = nullptr;
  // The index into these names is the number that gets stored, and it also indexes
  // kRaceSpeedScales, so both arrays must keep the same order.
  std::vector<std::string> speeds(kRaceSpeedNames.begin(), kRaceSpeedNames.end());
  SceneObject& speedOptions = MakeChooser(panel, "RaceSpeedOptions", 5, speeds, speedPrev, speedNext);

  // Both buttons hang from the bottom middle: Back has its right edge 12 to the left and Save its
  // left edge 12 to the right, leaving a gap of 24.
  engine::Button& back = MakeButton(panel, "BackButton", "Back", {0.5f, 0}, {1, 0}, {-12, 28}, {200, 60}, colors::kQuiet);
  engine::Button& save = MakeButton(panel, "SaveButton", "Save", {0.5f, 0}, {0, 0}, {12, 28}, {200, 60}, colors::kGo);

  // Placed under the backdrop on purpose: Open relies on activating the backdrop to enable this
  // component and make it reload.
  auto& settings = panel.AddComponent<BrixSettings>();
  settings.soundToggle = sound;
  settings.musicToggle = music;
  settings.shadowToggle = shadows;
  settings.graphicsSettings = graphics;
  settings.controlSettings = controls;

  BrixSettings* s = &settings;
  graphicsPrev->onClick.Add(engine::Ref<BrixSettings>(s), [s] { s->DecreaseGraphicsLevel(1); });
  graphicsNext->onClick.Add(engine::Ref<BrixSettings>(s), [s] { s->IncreaseGraphicsLevel(1); });
  controlsPrev->onClick.Add(engine::Ref<BrixSettings>(s), [s] { s->DecreaseControlType(1); });
  controlsNext->onClick.Add(engine::Ref<BrixSettings>(s), [s] { s->IncreaseControlType(1); });
  shadows.onValueChanged.Add(s, &BrixSettings::UseShadows);
  sound.onValueChanged.Add(s, &BrixSettings::UseSound);
  music.onValueChanged.Add(s, &BrixSettings::UseMusic);
  back.onClick.Add(&screen, &SettingsScreen::Close);
  save.onClick.Add(&screen, &SettingsScreen::SaveAndClose);

  engine::Ref<SettingsScreen> screenRef(&screen);
  // The speed arrows go to the screen and not to BrixSettings, since the screen holds the choice
  // until Save.
  speedPrev->onClick.Add(screenRef, [screenRef] { screenRef->ChangeRaceSpeed(-1); });
  speedNext->onClick.Add(screenRef, [screenRef] { screenRef->ChangeRaceSpeed(1); });
  screen.raceSpeedOptions = speedOptions;
  // This is the backdrop and not the inner panel, so that closing also removes the dimming and
  // frees the pointer for what lies below.
  screen.panel = backdrop;
  screen.settings = settings;
  ui::GrowIn(panel);
  // Leaves the screen closed, so isOpen is false and OnFrame ignores Esc until Open is called.
  backdrop.SetActive(false);
  return screen;
}

}  // namespace scenes
