#include "game/tutorial/tutorialPanelController.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

class TutorialPanelTest : public TestWorld {};

TEST_F(TutorialPanelTest, AShortObjectListIsReportedOnceNotEveryFrame) {
  auto& panel = Create("tutorial").AddComponent<tutorialPanelController>();
  panel.ObjectsofTutorial.emplace_back(&Create("step0"));
  LogCapture log;
  EXPECT_NE(panel.Entry(0), nullptr);
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(panel.Entry(7), nullptr);
  EXPECT_EQ(log.Count("no tutorial object"), 1);
}

}  // namespace
