#include "scenes/GameplayScene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenRect.h"
#include "scenes/models/Models.h"

namespace scenes {
using namespace engine;

namespace {

// Moves a horse round the oval at a steady pace and tells its gait how fast it goes.
class StandInRunner : public Component {
 public:
  models::CourseLayout layout;
  float t = 0.0f;
  float lane = 0.0f;
  float speed = 9.0f;  // metres a second

  void OnFrame() override {
    t += Time::deltaTime() * speed / layout.length();
    Place();
  }
  void Place() {
    SceneObject& o = sceneObject();
    o.SetPosition(layout.PointAt(t, lane));
    o.SetRotation(LookRotation(layout.DirectionAt(t)));
    if (auto* a = GetComponent<Animator>()) a->SetFloat("Forward", speed / 2.0f);
  }
};

// Keeps the camera behind and beside the pack.
class StandInFollow : public Component {
 public:
  std::vector<Ref<SceneObject>> horses;
  Ref<Text> label;
  void OnLateFrame() override {
    Vec3 centre(0.0f), dir(0.0f);
    int n = 0;
    for (auto& h : horses)
      if (SceneObject* o = h.get()) {
        centre += o->position();
        dir += o->forward();
        ++n;
      }
    if (n == 0) return;
    centre /= float(n);
    dir = glm::length(dir) > 1e-3f ? glm::normalize(dir) : kForward;
    Vec3 side = glm::normalize(glm::cross(kUp, dir));  // to the right of the running direction
    Vec3 eye = centre - dir * 11.0f - side * 7.0f + Vec3(0, 5.0f, 0);
    SceneObject& cam = sceneObject();
    cam.SetPosition(eye);
    cam.SetRotation(LookRotation(centre + dir * 4.0f + Vec3(0, 1.0f, 0) - eye));
    if (Text* t = label.get()) t->SetText(fmt::format("{:02}:{:02}", int(Time::time()) / 60, int(Time::time()) % 60));
  }
};

Text& AddLabel(SceneObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
               Vec2 size, int fontSize, TextAlign align) {
  SceneObject& o = parent.CreateChild(name);
  auto& r = o.AddComponent<ScreenRect>();
  r.anchorMin = r.anchorMax = r.pivot = anchor;
  r.anchoredPosition = pos;
  r.sizeDelta = size;
  auto& t = o.AddComponent<Text>(text);
  t.fontSize = fontSize;
  t.alignment = align;
  t.color = Color::White();
  return t;
}

}  // namespace

void BuildGameplayStandIn(Scene& scene) {
  models::CourseLayout layout;
  SceneObject& env = scene.CreateObject("Environment");
  models::BuildCourse(env, layout);

  const Color coats[8] = {{0.55f, 0.3f, 0.15f}, {0.2f, 0.13f, 0.08f}, {0.85f, 0.82f, 0.75f}, {0.45f, 0.45f, 0.47f},
                          {0.7f, 0.45f, 0.2f},  {0.1f, 0.1f, 0.1f},   {0.6f, 0.5f, 0.35f},  {0.35f, 0.2f, 0.12f}};
  const Color silks[8] = {{0.9f, 0.15f, 0.15f}, {0.15f, 0.35f, 0.9f}, {0.95f, 0.8f, 0.1f}, {0.2f, 0.7f, 0.3f},
                          {0.7f, 0.2f, 0.8f},   {0.95f, 0.5f, 0.1f},  {0.1f, 0.75f, 0.8f}, {0.95f, 0.95f, 0.95f}};
  SceneObject& pack = scene.CreateObject("Horses");
  auto& camObj = scene.CreateObject("Main Camera");
  camObj.SetTag("MainCamera");
  camObj.AddComponent<Camera>();
  auto& follow = camObj.AddComponent<StandInFollow>();

  for (int i = 0; i < 8; ++i) {
    auto coat = std::make_shared<Material>(fmt::format("Coat{}", i), coats[i]);
    auto hair = std::make_shared<Material>(fmt::format("Hair{}", i), coats[i] * 0.45f);
    models::HorseParts h = models::BuildHorse(pack, coat, hair);
    h.root->SetName(fmt::format("Horse{}", i + 1));
    auto cap = std::make_shared<Material>(fmt::format("Cap{}", i), silks[i] * 0.8f);
    models::BuildRider(*h.saddle, std::make_shared<Material>(fmt::format("Silks{}", i), silks[i]), cap);
    auto& run = h.root->AddComponent<StandInRunner>();
    run.layout = layout;
    run.lane = -layout.width * 0.5f + 1.0f + float(i) * (layout.width - 2.0f) / 7.0f;
    run.t = 0.04f + 0.004f * float((i * 5) % 8);
    run.speed = 8.5f + 0.25f * float((i * 3) % 8);
    run.Place();
    follow.horses.push_back(h.root);
  }

  // A small race display over it.
  SceneObject& ui = scene.CreateObject("RaceUI");
  ui.AddComponent<Canvas>();
  AddLabel(ui, "Position", "1st", {0, 1}, {90, -50}, {160, 70}, 48, TextAlign::MiddleLeft);
  AddLabel(ui, "Laps", "1 / 3", {1, 1}, {-110, -45}, {200, 50}, 32, TextAlign::MiddleRight);
  follow.label = &AddLabel(ui, "Time", "00:00", {0.5f, 1}, {0, -45}, {200, 50}, 32, TextAlign::MiddleCenter);
  SceneObject& gauge = ui.CreateChild("SprintGauge");
  auto& gr = gauge.AddComponent<ScreenRect>();
  gr.anchorMin = gr.anchorMax = gr.pivot = {0.5f, 0};
  gr.anchoredPosition = {0, 40};
  gr.sizeDelta = {420, 26};
  gauge.AddComponent<Image>().color = {0, 0, 0, 0.45f};
  SceneObject& fill = gauge.CreateChild("Fill");
  fill.AddComponent<ScreenRect>().Stretch();
  auto& fi = fill.AddComponent<Image>();
  fi.color = {1.0f, 0.75f, 0.1f, 1};
  fi.fillMethod = FillMethod::Horizontal;
  fi.SetFillAmount(0.65f);
}

}  // namespace scenes
