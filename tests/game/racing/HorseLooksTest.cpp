// Horses and riders painting their records' looks.

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/racing/Horse.h"
#include "game/racing/PlayerHorse.h"
#include "game/racing/Rider.h"
#include "game/racing/RaceFixture.h"
#include "game/stable/MaterialChanger.h"

namespace {

using BRIXTOOLS::Utils::MaterialChanger;

class HorseLooksTest : public race_fixture::RaceFixture {};

TEST_F(HorseLooksTest, UpdateDataRepaintsSkinAndHairAtOnce) {
  Game::RacerDataSO& first = MakeRecord("First");
  Game::RacerDataSO& other = MakeRecord("Other");
  engine::SceneObject& model = Create("Model");
  auto& horse = model.AddComponent<Game::Horse>();
  horse.isRaceHorse = false;
  // Walks the addresses of the two reference fields, so one body builds both parts; comparing the
  // address tells which field is being filled.
  for (auto* changer : {&horse.skinMaterialChanger, &horse.hairMaterialChanger}) {
    engine::SceneObject& part = model.CreateChild(changer == &horse.skinMaterialChanger ? "Skin" : "Hair");
    auto& renderer = part.AddComponent<engine::MeshRenderer>();
    // One empty material slot, so that index 0 has something to paint over.
    renderer.SetMaterials({nullptr});
    auto& c = part.AddComponent<MaterialChanger>();
    c.renderers.emplace_back(&renderer);
    c.indexes = {0};
    *changer = &c;
  }
  // Applies a record without the test looks first, so the looks checked below can only come from
  // the second call. No frame is stepped in between: the repaint has to happen inside UpdateData.
  horse.UpdateData(&first);
  engine::MaterialPtr skin = race_fixture::Look("Grey"), hair = race_fixture::Look("Black");
  other.horseData.skin = skin;
  other.horseData.hair = hair;
  horse.UpdateData(&other);
  EXPECT_EQ(race_fixture::PaintedLook(*horse.skinMaterialChanger), skin);
  EXPECT_EQ(race_fixture::PaintedLook(*horse.hairMaterialChanger), hair);
}

// The words Hair and Skin are found anywhere in an object's name, as in "Mane_Hair_LOD0" and
// "BodySkin". Saddle holds neither word, so it is passed over although it was created first.
TEST_F(HorseLooksTest, ValidationPicksChangersByTheirObjectsNames) {
  engine::SceneObject& model = Create("Model");
  auto& horse = model.AddComponent<Game::Horse>();
  horse.isRaceHorse = false;
  auto* saddle = &model.CreateChild("Saddle").AddComponent<MaterialChanger>();
  auto* mane = &model.CreateChild("Mane_Hair_LOD0").AddComponent<MaterialChanger>();
  auto* body = &model.CreateChild("BodySkin").AddComponent<MaterialChanger>();
  horse.ValidateReferences();
  EXPECT_EQ(horse.hairMaterialChanger.get(), mane);
  EXPECT_EQ(horse.skinMaterialChanger.get(), body);
  EXPECT_NE(horse.skinMaterialChanger.get(), saddle);
  // Both set: nothing changes.
  auto* later = &model.CreateChild("TailHair").AddComponent<MaterialChanger>();
  // The second call comes with both references filled, so the newly added TailHair must not
  // replace the mane.
  horse.ValidateReferences();
  EXPECT_NE(horse.hairMaterialChanger.get(), later);
}

TEST_F(HorseLooksTest, RiderWithoutHairChangerGetsOnlyItsSkin) {
  Game::PlayerHorse& horse = MakeStable(1);
  engine::MaterialPtr skin = race_fixture::Look("Tan"), hair = race_fixture::Look("Red");
  horse.racerData->riderData.skin = skin;
  horse.racerData->riderData.hair = hair;
  Game::Rider& rider = *horse.rider;
  // Kept aside because the rider's reference is cleared next; the changer itself lives on, and its
  // paint is checked at the end.
  MaterialChanger* hairChanger = rider.hairMaterialChanger.get();
  rider.hairMaterialChanger = nullptr;
  // Enabling is what makes a rider paint. The looks were put into the record after the stable was
  // built, so the rider has to go off and on to show them.
  rider.SetEnabled(false);
  rider.SetEnabled(true);
  EXPECT_EQ(race_fixture::PaintedLook(*rider.skinMaterialChanger), skin);
  EXPECT_NE(race_fixture::PaintedLook(*hairChanger), hair);
}

TEST_F(HorseLooksTest, ReenabledRiderShowsItsHorsesNewRecord) {
  Game::PlayerHorse& horse = MakeStable(2);
  engine::MaterialPtr first = race_fixture::Look("A"), second = race_fixture::Look("B");
  horse.customizationData[0]->riderData.skin = first;
  horse.customizationData[1]->riderData.skin = second;
  Game::Rider& rider = *horse.rider;
  EXPECT_EQ(rider.horse.get(), &horse);
  rider.SetEnabled(false);
  rider.SetEnabled(true);
  EXPECT_EQ(race_fixture::PaintedLook(*rider.skinMaterialChanger), first);
  // Moves the horse to its second record. The rider reads the record from its horse each time it
  // is enabled, so the next off and on shows skin B instead of A.
  horse.PreviewHorseDataIndex(1);
  rider.SetEnabled(false);
  rider.SetEnabled(true);
  EXPECT_EQ(race_fixture::PaintedLook(*rider.skinMaterialChanger), second);
}

}  // namespace
