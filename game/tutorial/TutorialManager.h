#pragma once
// The process-wide tutorial flags. The main menu's manager loads them from the preference store
// when the menu starts; every scene's tutorial pieces read and set the same members. 0 means not
// done, 1 done; a missing key reads as 0. The flags are plain store entries, not typed ones.

#include <cstdint>

#include "engine/scene/Component.h"

class TutorialManager : public engine::Component {
 public:
  static inline engine::Ref<TutorialManager> instance;
  static inline std::int32_t tutorialcountOthergame = 0;         // "Tutorial": the main tutorial
  static inline std::int32_t tutorialcountMinigame1feed = 0;     // "Tutorial1"
  static inline std::int32_t tutorialcountMinigame2treat = 0;    // "Tutorial2"
  static inline std::int32_t tutorialcountMinigame3paddock = 0;  // "Tutorial3"
  static inline std::int32_t tutorialcountMinigame4mockout = 0;  // "Tutorial4"
  static inline std::int32_t tutorialcountMinigame5groom = 0;    // "Tutorial5"
  static inline std::int32_t Gamecountfeed = 0;                  // "Feed": visited
  static inline std::int32_t Gamecounttreat = 0;                 // "Treat"
  static inline std::int32_t Gamecountpaddock = 0;               // "paddock"
  static inline std::int32_t Gamecountgroom = 0;                 // "groom"
  static inline std::int32_t Gamecountmockout = 0;               // "mockout"

  static void LoadTutorialFlags();  // "Tutorial" and "Tutorial1".."Tutorial5"
  static void LoadVisitMarks();     // "Feed", "Treat", "paddock", "groom", "mockout"
};
