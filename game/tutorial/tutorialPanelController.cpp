#include "game/tutorial/tutorialPanelController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/AnalyticsEventCollector.h"
#include "game/core/SceneType.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/tutorial/TutorialManager.h"

using engine::analytics::ProgressionStatus;

void tutorialPanelController::OnCreated() {
  instance = this;
  engine::Scene* scene = sceneObject().scene();
  if (scene && scene->buildIndex() == int(SceneType::Gameplay))
    AnalyticsEventCollector::Send(ProgressionStatus::Start,
                                  fmt::format("GamePlayStarts:{}", AnalyticsEventCollector::AnalyticsLevel));
}

void tutorialPanelController::LevelcomreportingAnalytics() {
  AnalyticsEventCollector::Send(ProgressionStatus::Complete,
                                fmt::format("LevelCompleted:{}", AnalyticsEventCollector::AnalyticsLevel));
}

void tutorialPanelController::LevelfailreportingAnalytics() {
  AnalyticsEventCollector::Send(ProgressionStatus::Fail,
                                fmt::format("LevelFailed:{}", AnalyticsEventCollector::AnalyticsLevel));
}

void tutorialPanelController::OnStarted() {
  count = 0;
  if (TutorialManager::tutorialcountOthergame == 0)
    if (engine::SceneObject* o = Entry(9)) o->SetActive(false);
}

void tutorialPanelController::timescalehang() {
  if (TutorialManager::tutorialcountOthergame == 0 && count == 0) engine::Time::SetTimeScale(0.0f);
}

void tutorialPanelController::timescalego() {
  if (TutorialManager::tutorialcountOthergame == 0 && count == 0) engine::Time::SetTimeScale(1.0f);
}

engine::SceneObject* tutorialPanelController::Entry(int index) const {
  if (index < 0 || std::size_t(index) >= ObjectsofTutorial.size()) {
    // The start gauge asks every frame while a tutorial is pending: say it once per controller.
    if (reportedShortList_) return nullptr;
    reportedShortList_ = true;
    engine::Log::Warning("tutorialPanelController on {}: no tutorial object {} (the list holds {})",
                         sceneObject().name(), index, ObjectsofTutorial.size());
    return nullptr;
  }
  return ObjectsofTutorial[std::size_t(index)].get();
}
