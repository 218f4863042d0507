/*
 * Builds the credits card over the menu's hub and finds the licence file it offers to open.
 * BuildCredits wires the buttons with small handlers that share references to the panel, the about
 * text and the licence text. The licence button first tries the system's viewer and, if that
 * fails, swaps the about text for the file's contents on the card. Whether the licence text is
 * active is the only record of which of the two is up.
 */
#include "scenes/mainmenu/Credits.h"

#include <fstream>
#include <string>
#include <system_error>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/toolkit/utilities/OpenURL.h"
#include "scenes/mainmenu/MenuFlow.h"
#include "scenes/ui/Layout.h"
#include "scenes/ui/MenuNavigator.h"

namespace scenes {

using engine::Ref;
using engine::SceneObject;
namespace colors = ui::colors;

std::filesystem::path LicenceFile() {
  const engine::Application* app = engine::Application::Current();
  // A data folder given in the application's options wins; otherwise the asset library's default
  // is used.
  std::filesystem::path assets = app && !app->options().assetsDir.empty() ? app->options().assetsDir
                                                                          : engine::AssetLibrary::DefaultFolder();
  std::error_code error;
  // For a data folder of game/assets this tries game/LICENSE first and then game/assets/LICENSE,
  // and the first regular file found is returned.
  for (const std::filesystem::path& at : {assets.parent_path() / "LICENSE", assets / "LICENSE"}) {
    std::filesystem::path full = std::filesystem::absolute(at, error);
    // The error_code overloads report a bad path as a value instead of throwing, so the search
    // just goes on to the next candidate.
    if (!error && std::filesystem::is_regular_file(full, error)) return full.lexically_normal();
  }
  return {};
}

CreditsParts BuildCredits(SceneObject& canvas, SceneObject& hub, MenuFlow& flow) {
  CreditsParts parts;
  parts.open = &ui::MakeButton(hub, "Credits", "Credits", {0, 0}, {0, 0}, {30, 104}, {170, 52}, colors::kQuiet, 22);

  SceneObject& panel = ui::Fill(canvas, "Credits");
  parts.panel = &panel;
  panel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};  // the hub under it waits
  auto& scope = panel.AddComponent<ui::FocusScope>();
  SceneObject& card = ui::Panel(panel, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 520}, colors::kSheet);
  ui::Label(card, "Title", "Credits", {0.5f, 1}, {0.5f, 1}, {0, -18}, {700, 56}, 44, engine::TextAlign::MiddleCenter,
            colors::kGold);
  // What the card says, and in its place the licence itself when no viewer can show it.
  SceneObject& about = ui::Fill(card, "About");
  ui::Label(about, "Game", "Gallop: race your horse, care for it, grow your stable.\nMade by the Gallop team.",
            {0.5f, 1}, {0.5f, 1}, {0, -86}, {700, 70}, 24);
  ui::Label(about, "Libraries",
            "Built with SDL2 (with SDL_ttf and SDL_mixer), FreeType, HarfBuzz, libpng, Bullet Physics, Recast & Detour, "
            "SQLite, nlohmann/json, GLM, {fmt}, spdlog and CLI11.",
            {0.5f, 1}, {0.5f, 1}, {0, -168}, {700, 96}, 21);
  ui::Label(about, "Art", "Text set in DejaVu Sans. Every picture and sound is made by the game itself.", {0.5f, 1},
            {0.5f, 1}, {0, -278}, {700, 60}, 21);
  ui::Label(about, "Licence", "Gallop is free software under the MIT licence.", {0.5f, 1}, {0.5f, 1}, {0, -350},
            {700, 40}, 21, engine::TextAlign::MiddleCenter, colors::kGold);
  engine::Text& licenceText = ui::Label(card, "LicenceText", "", {0.5f, 1}, {0.5f, 1}, {0, -80}, {720, 330}, 14,
                                        engine::TextAlign::UpperLeft);
  licenceText.sceneObject().SetActive(false);

  parts.licence = &ui::MakeButton(card, "ReadLicence", "Read the licence", {0.5f, 0}, {0.5f, 0}, {-130, 28},
                                  {240, 58}, colors::kAction, 24);
  parts.back = &ui::MakeButton(card, "Back", "Back (Esc)", {0.5f, 0}, {0.5f, 0}, {130, 28}, {220, 58}, colors::kQuiet, 24);
  // Focus starts on Back, so confirming straight after opening closes the panel instead of
  // launching a viewer.
  scope.firstFocus = *parts.back;

  auto& opener = panel.AddComponent<OpenURL>();
  Ref<OpenURL> link(&opener);
  Ref<MenuFlow> flowRef(&flow);
  Ref<SceneObject> aboutRef(&about);
  Ref<engine::Text> textRef(&licenceText);
  Ref<engine::Text> buttonText(ui::ButtonLabel(*parts.licence));
  // Puts the card back to its opening state. It is used both when the licence button is pressed a
  // second time and when the panel closes, and calling it while the about text is already up
  // changes nothing.
  auto showAbout = [aboutRef, textRef, buttonText] {
    if (textRef) textRef->sceneObject().SetActive(false);
    if (aboutRef) aboutRef->SetActive(true);
    if (buttonText) buttonText->SetText("Read the licence");
  };
  parts.licence->onClick.Add(link, [link, flowRef, aboutRef, textRef, buttonText, showAbout] {
    // The same button also leads back: while the licence text is up, a click restores the credits
    // and does not look for the file.
    if (textRef && textRef->sceneObject().activeSelf()) return showAbout();
    std::filesystem::path file = LicenceFile();
    // Nothing on the card has changed yet at this point, so a missing file only produces a note.
    if (file.empty()) {
      if (flowRef) flowRef->Note("The licence file is missing from this copy of the game.", 4.0f);
      return;
    }
    if (link->Open(file.string())) {
      if (flowRef) flowRef->Note("The licence opens in your viewer.", 3.0f);
      return;
    }
    // No viewer to hand it to: the card shows it.
    std::ifstream in(file);
    // At most 4096 bytes are shown and a longer file is cut there. For a shorter one gcount gives
    // the bytes really read, so a 1000-byte file leaves a 1000-character string; a file that
    // cannot be opened leaves it empty.
    std::string text(4096, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (textRef) {
      textRef->SetText(text);
      textRef->sceneObject().SetActive(true);
    }
    if (aboutRef) aboutRef->SetActive(false);
    if (buttonText) buttonText->SetText("Back to credits");
  });
  Ref<SceneObject> panelRef(&panel);
  // Resetting before hiding means the next opening starts with the credits, even if the panel was
  // closed with the licence up.
  auto close = [panelRef, showAbout] {
    showAbout();
    if (panelRef) panelRef->SetActive(false);
  };
  parts.back->onClick.Add(panelRef, close);
  scope.onBack.Add(panelRef, close);
  parts.open->onClick.Add(panelRef, [panelRef] { panelRef->SetActive(true); });
  // Hidden only once everything is wired; the hub's Credits button brings it up.
  panel.SetActive(false);
  return parts;
}

}  // namespace scenes
