#pragma once
// The toolkit's typed front to the preference store. Each kind wraps the caller's key in its own
// tag, so an integer, float, string and bool entry of the same name never meet.

#include <string>
#include <string_view>

namespace BRIXTOOLS::DataManagement {

class BrixPlayerPrefs {
 public:
  BrixPlayerPrefs() = delete;

  static constexpr std::string_view INT_ENCRYPTION_STRING = "InTEgeR";
  static constexpr std::string_view FLOAT_ENCRYPTION_STRING = "flOaT";
  static constexpr std::string_view STRING_ENCRYPTION_STRING = "StRing";
  static constexpr std::string_view BOOL_ENCRYPTION_STRING = "bOOl";

  static void SaveInt(int value, std::string_view key);
  static int LoadInt(std::string_view key);  // 0 when missing
  static bool HasInt(std::string_view key);

  static void SaveFloat(float value, std::string_view key);
  static float LoadFloat(std::string_view key);  // 0 when missing
  static bool HasFloat(std::string_view key);

  static void SaveString(const std::string& value, std::string_view key);
  static std::string LoadString(std::string_view key);  // empty when missing
  static bool HasString(std::string_view key);

  static void SaveBool(bool value, std::string_view key);  // kept as the integer 1 or 0
  static bool LoadBool(std::string_view key);              // any non-zero integer is true
  static bool HasBool(std::string_view key);

  // Writes the store to disk now and durably (it survives a power cut). Call it after anything
  // the player must never lose: a reward, a purchase, a level result. Other changes reach the
  // disk with the frame.
  static void Save();
  static void DeleteSaveData();  // every entry of the store, tagged or not
};

}  // namespace BRIXTOOLS::DataManagement

// The settings' keys (their kinds and values while missing belong to the settings).
struct BrixKeys {
  BrixKeys() = delete;

  static constexpr std::string_view ENABLE_SHADOWS_KEY = "useSHadOWS";
  static constexpr std::string_view GRAPHICS_LEVEL_KEY = "graphicsLEveL";
  static constexpr std::string_view CONTROLS_TYPE_KEY = "controlsType";
  static constexpr std::string_view ENABLE_SOUND_KEY = "useSOunD";
  static constexpr std::string_view ENABLE_MUSIC_KEY = "usEMUsIc";
};
