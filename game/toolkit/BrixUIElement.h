#pragma once
// BrixUIElement: the base of the toolkit's screen components. When created it takes its object's
// screen rectangle once; that is the very rectangle the engine moves, so later reads see where the
// element is now. Subclasses that extend Initialize call the base first.

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScreenRect.h"

namespace BRIXTOOLS::UI {

class BrixUIElement : public engine::Component {
 public:
  void OnCreated() override { Initialize(); }
  virtual void Initialize() { rectangle = GetComponent<engine::ScreenRect>(); }

  engine::ScreenRect* Rectangle() const { return rectangle.get(); }  // null on an object without one

 protected:
  engine::Ref<engine::ScreenRect> rectangle;
};

}  // namespace BRIXTOOLS::UI
