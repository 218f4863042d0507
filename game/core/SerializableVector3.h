#pragma once
// Three floats that go into the save file as a record carrying its own type name.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/store/SaveFile.h"

namespace BRIXTOOLS::DataManagement::SaveSystem {

class SerializableVector3 {
 public:
  static constexpr std::string_view kTypeName = "BRIXTOOLS.DataManagement.SaveSystem.SerializableVector3";

  float x = 0.0f, y = 0.0f, z = 0.0f;

  SerializableVector3() = default;
  explicit SerializableVector3(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}
  engine::Vec3 ToVector() const { return {x, y, z}; }

  engine::SaveValue ToSave() const;
  static SerializableVector3 FromSave(const engine::SaveValue& value);  // throws SaveFormatError
};

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
