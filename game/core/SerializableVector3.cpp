/*
 * Writes a vector as a record with the fields x, y and z under kTypeName, and reads it back by the
 * same type name and keys, so a change to either breaks existing saves.
 */
#include "game/core/SerializableVector3.h"

#include <string>

namespace BRIXTOOLS::DataManagement::SaveSystem {

engine::SaveValue SerializableVector3::ToSave() const {
  return engine::SaveRecord{std::string(kTypeName), {{"x", x}, {"y", y}, {"z", z}}};
}

SerializableVector3 SerializableVector3::FromSave(const engine::SaveValue& value) {
  const engine::SaveRecord& r = value.AsRecord(kTypeName);
  engine::SaveValue fields(r.fields);
  SerializableVector3 v;
  v.x = fields["x"].AsFloat();
  v.y = fields["y"].AsFloat();
  v.z = fields["z"].AsFloat();
  return v;
}

}  // namespace BRIXTOOLS::DataManagement::SaveSystem
