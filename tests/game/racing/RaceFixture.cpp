/*
 * Builds race scenes in code: racer records go into the asset library, scene objects get their
 * components, and the managers are then wired to both. MakeRace runs the whole path, with records
 * first and then, inside one world batch, the game manager, course, stalls, race manager, optional
 * display and gauge, and finally the horses. MakeStable takes a shorter path through the same
 * record, manager and horse helpers. The results hold raw pointers to objects the world and asset
 * library own, so they are good only while those objects live.
 */
#include "game/racing/RaceFixture.h"

#include <fmt/format.h>

#include "engine/packages/locomotion/AINavigationControl.h"
#include "engine/packages/locomotion/AnimalController.h"
#include "engine/packages/locomotion/MountedRider.h"
#include "engine/packages/paths/WaypointFollower.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Graphic.h"
#include "game/racing/AITarget.h"
#include "game/racing/Barrier.h"
#include "game/racing/CheckPoint.h"
#include "game/racing/GameplayCore.h"
#include "game/racing/HeadStart.h"
#include "game/racing/HorseAI.h"
#include "game/racing/LapController.h"
#include "game/racing/LevelFinishUI.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/RaceManager.h"
#include "game/racing/RaceUI.h"
#include "game/racing/Rider.h"
#include "game/stable/MaterialChanger.h"

namespace race_fixture {

using engine::SceneObject;
using engine::Vec3;

// Two calls give two distinct materials even for the same name, so tests can tell looks apart by
// comparing pointers.
engine::MaterialPtr Look(const std::string& name) {
  auto m = std::make_shared<engine::Material>();
  m->name = name;
  return m;
}

// Reads slot 0 of the first renderer only. AddChangers puts null in that slot, so null here also
// covers a model nothing has been painted on yet.
engine::MaterialPtr PaintedLook(const BRIXTOOLS::Utils::MaterialChanger& changer) {
  if (changer.renderers.empty() || !changer.renderers[0]) return nullptr;
  return changer.renderers[0]->material(0);
}

// The asset is filled in while this function still owns it, then moved into the library. The
// library hands back a more general reference, hence the cast, and Enable runs last, on a record
// that already has its data.
Game::RacerDataSO& RaceFixture::MakeRecord(const std::string& name, int health, int love, int energy) {
  auto asset = std::make_unique<Game::RacerDataSO>();
  asset->SetName(name);
  asset->horseData.name = name;
  asset->horseData.health = health;
  asset->horseData.love = love;
  asset->horseData.energy = energy;
  asset->horseData.level = 1;
  asset->horseData.isUnlocked = true;
  asset->horseData.price = 100;
  asset->riderData.name = name + " Rider";
  auto& record = static_cast<Game::RacerDataSO&>(app().assets().Add(std::move(asset)));
  record.Enable();
  return record;
}

// Reuses a manager that already exists, so building a second scene in the same world does not add
// another one.
Game::GameManager& RaceFixture::MakeGameManager() {
  if (Game::GameManager* gm = Game::QuietInstance<Game::GameManager>()) return *gm;
  return Create("GameManager").AddComponent<Game::GameManager>();
}

namespace {

// Body and mane changers below a horse or rider, named the way models name them.
void AddChangers(SceneObject& model, engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& skin,
                 engine::Ref<BRIXTOOLS::Utils::MaterialChanger>& hair, const std::string& prefix) {
  auto changer = [&](const std::string& name) {
    SceneObject& part = model.CreateChild(name);
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    // One empty slot gives index 0 below something to refer to, and gives PaintedLook a null to
    // read until a look is painted.
    renderer.SetMaterials({nullptr});
    auto& c = part.AddComponent<BRIXTOOLS::Utils::MaterialChanger>();
    c.renderers.emplace_back(&renderer);
    c.indexes = {0};
    return &c;
  };
  skin = changer(prefix + "Skin");
  hair = changer(prefix + "Hair");
}

// The controller, collider and optional navigation child are added before the horse component,
// while its changers and rider come after it. Both callers do this inside a world batch. The rider
// sits on a child object with its own pair of changers, separate from the horse's.
template <class H>
H& AddHorse(SceneObject& root, const std::string& name, Vec3 at, bool withNav) {
  SceneObject& o = root.CreateChild(name);
  o.SetPosition(at);
  o.AddComponent<engine::AnimalController>();
  auto& body = o.AddComponent<engine::CapsuleCollider>();
  body.radius = 0.5f;
  body.height = 2.0f;
  body.center = {0.0f, 1.0f, 0.0f};
  if (withNav) o.CreateChild("Navigation").AddComponent<engine::AINavigationControl>();
  H& horse = o.AddComponent<H>();
  AddChangers(o, horse.skinMaterialChanger, horse.hairMaterialChanger, "Body");
  SceneObject& riderObject = o.CreateChild(name + " Rider");
  riderObject.AddComponent<engine::MountedRider>();
  auto& rider = riderObject.AddComponent<Game::Rider>();
  AddChangers(riderObject, rider.skinMaterialChanger, rider.hairMaterialChanger, "Rider");
  return horse;
}

}  // namespace

// Records are named Stable0, Stable1 and so on, and the horse lists them in that order. A count of
// zero leaves its list empty. The horse's records and the manager's link to it are set before the
// batch ends.
Game::PlayerHorse& RaceFixture::MakeStable(int count, bool raceHorse) {
  std::vector<Game::RacerDataSO*> records;
  for (int i = 0; i < count; ++i) records.push_back(&MakeRecord(fmt::format("Stable{}", i)));
  world().BeginBatch();
  Game::GameManager& gm = MakeGameManager();
  SceneObject& root = Create("Stable");
  auto& horse = AddHorse<Game::PlayerHorse>(root, "PlayerHorse", {0, 0, 0}, false);
  horse.isRaceHorse = raceHorse;
  for (auto* r : records) horse.customizationData.emplace_back(r);
  gm.playerHorse = &horse;
  world().EndBatch();
  return horse;
}

// Leaves the returned barriers empty, since MakeRace adds the stalls afterwards. It opens no batch
// of its own and relies on the caller for that.
Course RaceFixture::MakeCourse(const RaceSetup& setup) {
  Course c;
  SceneObject& ground = Create("Ground");
  ground.AddComponent<engine::MeshCollider>().SetQuad({2000.0f, 2000.0f});

  SceneObject& courseObject = Create("Course");
  c.lapController = &courseObject.AddComponent<Game::LapController>();
  c.lapController->_laps = setup.laps;
  c.lapController->lastStretch = setup.lastStretch;
  for (std::size_t i = 0; i < setup.checkPoints.size(); ++i) {
    SceneObject& cp = courseObject.CreateChild(fmt::format("CheckPoint{}", i));
    cp.SetPosition(setup.checkPoints[i]);
    auto& box = cp.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.isStatic = true;
    box.size = {40.0f, 6.0f, 1.0f};
    // Half the height of 6, so the box stands on the checkpoint's position instead of being sunk
    // halfway into the ground. It is thin along z, the direction the default course runs.
    box.center = {0.0f, 3.0f, 0.0f};
    c.checkPoints.push_back(&cp.AddComponent<Game::CheckPoint>());
    c.lapController->_checkPoints.emplace_back(c.checkPoints.back());
  }

  // Target points ride ahead of the pack along the checkpoints.
  SceneObject& mover = Create("Targets");
  // Calling front() on an empty vector is undefined, so a course without checkpoints starts its
  // targets at the origin.
  mover.SetPosition(setup.checkPoints.empty() ? Vec3{0.0f} : setup.checkPoints.front());
  auto& follower = mover.AddComponent<engine::WaypointFollower>();
  follower.points = setup.checkPoints;
  follower.speed = 12.0f;
  follower.closedLoop = false;  // a straight course ends at its last point
  c.targets = &mover.AddComponent<Game::AITarget>();
  for (int i = 0; i < 6; ++i) {
    SceneObject& t = mover.CreateChild(fmt::format("Target{}", i));
    // Spreads the six points 2 units apart, at x = -6, -4, -2, 0, 2 and 4, all 8 units ahead of
    // the mover. Order matters: the tests expect index 0 to be the player's point and never a
    // computer's.
    t.SetLocalPosition({float(i - 3) * 2.0f, 0.0f, 8.0f});
    c.targets->targets.emplace_back(&t);
  }
  c.lapController->targetManager = c.targets;
  return c;
}

Race RaceFixture::MakeRace(const RaceSetup& setup) {
  Race r;
  int horses = 1 + setup.computers;
  // Only a negative setting asks for the default; zero is kept and makes no stalls. With the usual
  // 3 computers there are 4 horses, 4 stalls and 3 variants.
  int stalls = setup.stalls < 0 ? horses : setup.stalls;
  int variants = setup.variants < 0 ? setup.computers : setup.variants;
  std::vector<Game::RacerDataSO*> stable, aiVariants;
  for (int i = 0; i < setup.stable; ++i) stable.push_back(&MakeRecord(fmt::format("Stable{}", i)));
  for (int i = 0; i < variants; ++i) aiVariants.push_back(&MakeRecord(fmt::format("Variant{}", i)));

  world().BeginBatch();
  r.gameManager = &MakeGameManager();
  r.course = MakeCourse(setup);

  SceneObject& stallRow = Create("Stalls");
  for (int i = 0; i < stalls; ++i) {
    SceneObject& s = stallRow.CreateChild(fmt::format("Stall{}", i));
    // Centres the row on x = 0 with 3 units between stalls: four stalls stand at -4.5, -1.5, 1.5
    // and 4.5.
    s.SetPosition({float(i) * 3.0f - float(stalls - 1) * 1.5f, 1.0f, 0.0f});
    r.course.barriers.push_back(&s.AddComponent<Game::Barrier>());
  }

  SceneObject& managerObject = Create("RaceManager");
  r.raceManager = &managerObject.AddComponent<Game::RaceManager>();
  Game::RaceManager& rm = *r.raceManager;
  rm.sprintFillTime = setup.sprintFillTime;
  rm.sprintConsumeTime = setup.sprintConsumeTime;
  rm.perfectHeadStartTime = setup.perfectHeadStartTime;
  rm.targetDistance = setup.targetDistance;
  rm.lapController = r.course.lapController;
  for (auto* b : r.course.barriers) rm.barriers.emplace_back(b);
  for (auto* v : aiVariants) rm.aiVariants.emplace_back(v);
  // Eight places cover the largest field the tests use, six horses. Coins fall by 10 a place, so
  // Place2 pays 90, which a test checks. The integer division makes the next value 3 for places 1
  // to 3, 2 for places 4 to 6, then 1.
  for (int i = 0; i < 8; ++i) rm.rewards.emplace_back(fmt::format("Place{}", i + 1), 100 - 10 * i, 3 - i / 3, 50 - 5 * i, 5, 4, 3);

  // Without the display, gameplayCore and raceUI stay null in the result, so a test that turns it
  // off must not use them.
  if (setup.withDisplay) {
    SceneObject& ui = Create("GameplayUI");
    r.gameplayCore = &ui.AddComponent<Game::GameplayCore>();
    r.gameplayCore->gameplayUI = &ui.CreateChild("Controls");
    SceneObject& display = ui.CreateChild("RaceDisplay");
    r.raceUI = &display.AddComponent<Game::RaceUI>();
    r.raceUI->position = display.CreateChild("Position").AddComponent<engine::Text>();
    r.raceUI->laps = display.CreateChild("Laps").AddComponent<engine::Text>();
    r.raceUI->distance = display.CreateChild("Distance").AddComponent<engine::Text>();
    r.raceUI->checkPoints = display.CreateChild("CheckPoints").AddComponent<engine::Text>();
    r.raceUI->time = display.CreateChild("Time").AddComponent<engine::Text>();
    r.raceUI->sprintFill = display.CreateChild("SprintFill").AddComponent<engine::Slider>();
    r.raceUI->drawerPosition = display.CreateChild("Gate").AddComponent<engine::Text>();
    r.gameplayCore->raceUI = r.raceUI;
  }
  if (setup.withGauge) {
    SceneObject& gauge = Create("HeadStart");
    r.headStart = &gauge.AddComponent<Game::HeadStart>();
    r.headStart->m_fillTime = 2.0f;
    // The perfect window lies inside the good one, so a value such as 0.65 fits both and the order
    // of judging decides. With a fill time of 2 seconds the needle is in the perfect window from
    // about 1.2 to 1.4 seconds.
    r.headStart->m_perfectValue = {0.6f, 0.7f};
    r.headStart->m_goodValue = {0.45f, 0.85f};
    r.headStart->m_slider = gauge.AddComponent<engine::Slider>();
  }

  SceneObject& field = Create("Horses");
  r.player = &AddHorse<Game::PlayerHorse>(field, "PlayerHorse", {0, 0, -5}, true);
  for (auto* s : stable) r.player->customizationData.emplace_back(s);
  r.gameManager->playerHorse = r.player;
  r.horses.push_back(r.player);
  for (int i = 0; i < setup.computers; ++i) {
    // Computers line up from x = 0, so the first shares the player's starting point. The draw then
    // moves horses into their stalls, so these positions are only temporary.
    auto& ai = AddHorse<Game::HorseAI>(field, fmt::format("Computer{}", i), {float(i), 0, -5}, true);
    ai.minMaxSpeedChangingDelay = {2.0f, 5.0f};
    r.computers.push_back(&ai);
    r.horses.push_back(&ai);
  }
  // Copies the list in the order it was built, which puts the player first, before the batch ends.
  for (auto* h : r.horses) rm.horses.emplace_back(h);
  world().EndBatch();
  // Keeps a copy for the test's own helpers. Both copies point at the same objects, and a later
  // call replaces this one, which matters to tests that rebuild the world in a loop.
  race = r;
  return r;
}

}  // namespace race_fixture
