#include "scenes/mainmenu/YardProps.h"

#include "engine/scene/SceneObject.h"
#include "game/toolkit/ObjectEvents.h"
#include "game/toolkit/utilities/RandomObjectActivator.h"
#include "scenes/care/Props.h"

namespace scenes {

using engine::SceneObject;

SceneObject& BuildYardProps(SceneObject& yard) {
  SceneObject& props = yard.CreateChild("YardProps");
  auto& pick = props.AddComponent<RandomObjectActivator>();

  SceneObject& barrow = props.CreateChild("BarrowByTheDoor");
  care::Barrow(barrow, {-2.7f, 0.0f, 2.9f}, 30.0f);
  SceneObject& buckets = props.CreateChild("BucketsByTheRail");
  care::Bucket(buckets, "Water", {-2.2f, 0.0f, 1.6f});
  care::Bucket(buckets, "Oats", {-2.75f, 0.0f, 2.1f});
  SceneObject& bales = props.CreateChild("SpareBale");
  care::Bale(bales, {-2.7f, 0.0f, 2.6f}, -10.0f);
  for (SceneObject* o : {&barrow, &buckets, &bales}) pick.objects.emplace_back(o);

  // All on the left of the yard: the right is where the stable's own decorations start out.
  // Every time the yard comes up: all away, then one out.
  auto& events = props.AddComponent<ObjectEvents>();
  engine::Ref<RandomObjectActivator> ref(&pick);
  events.onEnableEvent.Add(ref, [ref] {
    ref->DisableAll();
    ref->EnableRandom();
  });
  return props;
}

}  // namespace scenes
