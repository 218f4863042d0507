/*
 * Drives Input with simulated keys, taps and touches and checks what a frame sees of them. A
 * simulated event shows in the Step that follows it, and down and up edges last one frame. The
 * tests therefore alternate between simulating and stepping, and the number of steps is part of
 * what they check.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

using namespace engine;

namespace {

// Records what a component sees of the input in each frame.
class Watcher : public Component {
 public:
  // One entry a frame, with fixed places for down, held and up: "DH-" is the frame of the press.
  std::vector<std::string> seen;
  void OnFrame() override {
    std::string s;
    s += Input::GetKeyDown(Key::Space) ? "D" : "-";
    s += Input::GetKey(Key::Space) ? "H" : "-";
    s += Input::GetKeyUp(Key::Space) ? "U" : "-";
    seen.push_back(s);
  }
};

class InputTest : public TestWorld {};

TEST_F(InputTest, KeyIsPressedOneFrameHeldWhileDownAndReleasedOneFrame) {
  auto& w = Create("W").AddComponent<Watcher>();
  // Gives one idle frame first, so the log starts with "---".
  Step();
  Input::SimulateKey(Key::Space, true);
  Step(3);
  Input::SimulateKey(Key::Space, false);
  Step(2);
  EXPECT_EQ(w.seen, (std::vector<std::string>{"---", "DH-", "-H-", "-H-", "--U", "---"}));
}

TEST_F(InputTest, TapInsideOneFrameIsStillSeenGoingDownAndUp) {
  auto& w = Create("W").AddComponent<Watcher>();
  Step();
  Input::SimulateKey(Key::Space, true);
  Input::SimulateKey(Key::Space, false);
  Step(2);
  // Both edges are kept although the key is already up again, so held reads false in a frame that
  // saw a press.
  EXPECT_EQ(w.seen, (std::vector<std::string>{"---", "D-U", "---"}));
  // Repeated downs while held are one press.
  Input::SimulateKey(Key::Space, true);
  Step();
  Input::SimulateKey(Key::Space, true);
  Step();
  // A second down would have given "DH-" if it counted as a new press.
  EXPECT_EQ(w.seen.back(), "-H-");
}

TEST_F(InputTest, PointerTapPositionAndDelta) {
  Step();
  Input::SimulateTap({100, 50});
  Step();
  EXPECT_TRUE(Input::GetPointerButtonDown(0));
  EXPECT_TRUE(Input::GetPointerButton(0));
  EXPECT_EQ(Input::pointerPosition(), Vec2(100, 50));
  // The tap lets go by itself: down in one frame, up in the next.
  Step();
  EXPECT_TRUE(Input::GetPointerButtonUp(0));
  EXPECT_FALSE(Input::GetPointerButton(0));
  Input::SimulatePointerMove({130, 10});
  Step();
  // Measured from the tap's position: 130 - 100 = 30 and 10 - 50 = -40.
  EXPECT_EQ(Input::pointerDelta(), Vec2(30, -40));
  EXPECT_FALSE(Input::GetPointerButton(7));  // out of range reads as up
  EXPECT_FALSE(Input::GetKey(Key::Count));
}

TEST_F(InputTest, TouchesHavePhasesAndTheFirstFingerDrivesThePointer) {
  Step();
  Input::SimulateTouch(3, TouchPhase::Began, {10, 10});
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetPointerButtonDown(0));
  Input::SimulateTouch(4, TouchPhase::Began, {300, 300});
  Input::SimulateTouch(3, TouchPhase::Moved, {20, 15});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (10, 10) to (20, 15).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 5));
  EXPECT_EQ(Input::pointerPosition(), Vec2(20, 15));  // the second finger does not move it
  // No event comes in before this step, so a finger that is still down turns Stationary.
  Step();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Input::SimulateTouch(3, TouchPhase::Ended, {20, 15});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetPointerButtonUp(0));
  // An ended touch stays listed for one frame; then finger 4 moves up to index 0, so an index does
  // not identify a finger but fingerId does.
  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

}  // namespace
