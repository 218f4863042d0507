/*
 * Maps typed values onto the preference store's integers, floats and strings. The load, save and
 * has calls pass their key through Wrapped with the tag of their kind, so a value is found only
 * through the kind that saved it. A load cannot tell a missing entry from a stored zero, false or
 * empty string; a caller that needs another default asks the matching Has method first.
 */
#include "game/core/BrixPlayerPrefs.h"

#include "engine/store/PreferenceStore.h"

namespace BRIXTOOLS::DataManagement {
namespace {

using engine::PreferenceStore;

// Horse stats are written on every change, so the wrapped key is built in one reused buffer
// instead of a fresh allocation per call. Main thread only, like the store itself.
const std::string& Wrapped(std::string_view tag, std::string_view key) {
  // The returned reference holds its text only until the next call, which overwrites it. Use it at
  // once, and never keep two results side by side.
  static std::string buffer;
  // The tag goes on both sides of the key: "flOaT" and "speed" give "flOaTspeedflOaT". Changing a
  // tag would leave entries already stored out of reach.
  buffer.assign(tag).append(key).append(tag);
  return buffer;
}

}  // namespace

void BrixPlayerPrefs::SaveInt(int value, std::string_view key) {
  PreferenceStore::Current().SetInt(Wrapped(INT_ENCRYPTION_STRING, key), value);
}
int BrixPlayerPrefs::LoadInt(std::string_view key) {
  return PreferenceStore::Current().GetInt(Wrapped(INT_ENCRYPTION_STRING, key), 0);
}
bool BrixPlayerPrefs::HasInt(std::string_view key) {
  return PreferenceStore::Current().HasKey(Wrapped(INT_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveFloat(float value, std::string_view key) {
  PreferenceStore::Current().SetFloat(Wrapped(FLOAT_ENCRYPTION_STRING, key), value);
}
float BrixPlayerPrefs::LoadFloat(std::string_view key) {
  return PreferenceStore::Current().GetFloat(Wrapped(FLOAT_ENCRYPTION_STRING, key), 0.0f);
}
bool BrixPlayerPrefs::HasFloat(std::string_view key) {
  return PreferenceStore::Current().HasKey(Wrapped(FLOAT_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveString(const std::string& value, std::string_view key) {
  PreferenceStore::Current().SetString(Wrapped(STRING_ENCRYPTION_STRING, key), value);
}
std::string BrixPlayerPrefs::LoadString(std::string_view key) {
  return PreferenceStore::Current().GetString(Wrapped(STRING_ENCRYPTION_STRING, key), {});
}
bool BrixPlayerPrefs::HasString(std::string_view key) {
  return PreferenceStore::Current().HasKey(Wrapped(STRING_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::SaveBool(bool value, std::string_view key) {
  PreferenceStore::Current().SetInt(Wrapped(BOOL_ENCRYPTION_STRING, key), value ? 1 : 0);
}
// An integer of the same name is not seen here: SaveInt(1, "a") writes "InTEgeRaInTEgeR", while
// this looks up "bOOlabOOl".
bool BrixPlayerPrefs::LoadBool(std::string_view key) {
  return PreferenceStore::Current().GetInt(Wrapped(BOOL_ENCRYPTION_STRING, key), 0) != 0;
}
bool BrixPlayerPrefs::HasBool(std::string_view key) {
  return PreferenceStore::Current().HasKey(Wrapped(BOOL_ENCRYPTION_STRING, key));
}

void BrixPlayerPrefs::Save() { PreferenceStore::Current().CommitDurably(); }
void BrixPlayerPrefs::DeleteSaveData() { PreferenceStore::Current().DeleteAll(); }

}  // namespace BRIXTOOLS::DataManagement
