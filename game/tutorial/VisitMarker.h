#pragma once
// The care activities' badge markers: when its scene starts, a marker switches the scene's scenery
// on and stores its visit mark, so the menu's "new" badge for the activity is gone next time. The
// mark is written with the frame's other changes; the marker does not flush the store itself.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

class VisitMarker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Env;  // the scene's scenery

  void OnCreated() override;
  void OnStarted() override;
  const std::string& key() const { return key_; }

 protected:
  explicit VisitMarker(std::string key) : key_(std::move(key)) {}

 private:
  std::string key_;
};

class newimgfeedcont : public VisitMarker {
 public:
  newimgfeedcont() : VisitMarker("Feed") {}
};
class newimgtreatcont : public VisitMarker {
 public:
  newimgtreatcont() : VisitMarker("Treat") {}
};
class newimgpaddockcont : public VisitMarker {
 public:
  newimgpaddockcont() : VisitMarker("paddock") {}
};
class newimgmockoutcont : public VisitMarker {
 public:
  newimgmockoutcont() : VisitMarker("mockout") {}
};
class newimggroomcont : public VisitMarker {
 public:
  newimggroomcont() : VisitMarker("groom") {}
};
