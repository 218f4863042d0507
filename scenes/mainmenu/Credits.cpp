#include "scenes/mainmenu/Credits.h"

#include <system_error>

#include "engine/app/Application.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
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
  std::filesystem::path assets = app && !app->options().assetsDir.empty() ? app->options().assetsDir
                                                                          : engine::AssetLibrary::DefaultFolder();
  std::error_code error;
  for (const std::filesystem::path& at : {assets.parent_path() / "LICENSE", assets / "LICENSE"}) {
    std::filesystem::path full = std::filesystem::absolute(at, error);
    if (!error && std::filesystem::is_regular_file(full, error)) return full.lexically_normal();
  }
  return {};
}

CreditsParts BuildCredits(SceneObject& canvas, SceneObject& hub, MenuFlow& flow) {
  CreditsParts parts;
  parts.open = &ui::MakeButton(hub, "Credits", "Credits", {1, 0}, {1, 0}, {-402, 30}, {170, 60}, colors::kQuiet, 24);

  SceneObject& panel = ui::Fill(canvas, "Credits");
  parts.panel = &panel;
  panel.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.5f};  // the hub under it waits
  auto& scope = panel.AddComponent<ui::FocusScope>();
  SceneObject& card = ui::Panel(panel, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 520}, colors::kSheet);
  ui::Label(card, "Title", "Credits", {0.5f, 1}, {0.5f, 1}, {0, -18}, {700, 56}, 44, engine::TextAlign::MiddleCenter,
            colors::kGold);
  ui::Label(card, "Game", "Gallop: race your horse, care for it, grow your stable.\nMade by the Gallop team.",
            {0.5f, 1}, {0.5f, 1}, {0, -86}, {700, 70}, 24);
  ui::Label(card, "Libraries",
            "Built with SDL2 (with SDL_ttf, SDL_image and SDL_mixer), Bullet Physics, Recast & Detour, SQLite, "
            "nlohmann/json, GLM, {fmt}, spdlog and CLI11.",
            {0.5f, 1}, {0.5f, 1}, {0, -168}, {700, 90}, 21);
  ui::Label(card, "Art", "Text set in DejaVu Sans. Every picture and sound is made by the game itself.", {0.5f, 1},
            {0.5f, 1}, {0, -252}, {700, 60}, 21);
  ui::Label(card, "Licence", "Gallop is free software under the MIT licence.", {0.5f, 1}, {0.5f, 1}, {0, -318},
            {700, 40}, 21, engine::TextAlign::MiddleCenter, colors::kGold);

  parts.licence = &ui::MakeButton(card, "ReadLicence", "Read the licence", {0.5f, 0}, {0.5f, 0}, {-130, 28},
                                  {240, 58}, colors::kAction, 24);
  parts.back = &ui::MakeButton(card, "Back", "Back (Esc)", {0.5f, 0}, {0.5f, 0}, {130, 28}, {220, 58}, colors::kQuiet, 24);
  scope.firstFocus = *parts.back;

  auto& opener = panel.AddComponent<OpenURL>();
  Ref<OpenURL> link(&opener);
  Ref<MenuFlow> flowRef(&flow);
  parts.licence->onClick.Add(link, [link, flowRef] {
    std::filesystem::path file = LicenceFile();
    if (file.empty()) {
      if (flowRef) flowRef->Note("The licence file is missing from this copy of the game.", 4.0f);
      return;
    }
    if (!link->Open(file.string()) && flowRef) flowRef->Note("The licence is in " + file.string(), 6.0f);
  });
  Ref<SceneObject> panelRef(&panel);
  auto close = [panelRef] {
    if (panelRef) panelRef->SetActive(false);
  };
  parts.back->onClick.Add(panelRef, close);
  scope.onBack.Add(panelRef, close);
  parts.open->onClick.Add(panelRef, [panelRef] { panelRef->SetActive(true); });
  panel.SetActive(false);
  return parts;
}

}  // namespace scenes
