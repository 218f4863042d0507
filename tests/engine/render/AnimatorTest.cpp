// Animation parameters: a parameter never set reads as nothing, the last set wins whatever its
// kind, triggers stay up until consumed or reset, and a long list of them keeps every one apart.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Animator.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

using engine::Animator;

namespace {

class AnimatorTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    a = &Create("Horse").AddComponent<Animator>();
  }
  Animator* a = nullptr;
};

TEST_F(AnimatorTest, AParameterNeverSetReadsAsNothing) {
  int id = Animator::StringToHash("Forward");
  EXPECT_FALSE(a->HasParameter(id));
  EXPECT_EQ(a->GetFloat(id), 0.0f);
  EXPECT_EQ(a->GetInteger(id), 0);
  EXPECT_FALSE(a->GetBool(id));
  EXPECT_FALSE(a->ConsumeTrigger(id));
  a->ResetTrigger(id);
  EXPECT_FALSE(a->HasParameter(id));
}

TEST_F(AnimatorTest, TheLastSetWinsWhateverItsKind) {
  a->SetFloat("Forward", 2.5f);
  EXPECT_EQ(a->GetFloat("Forward"), 2.5f);
  EXPECT_EQ(a->GetInteger("Forward"), 2);
  EXPECT_TRUE(a->GetBool("Forward"));
  a->SetBool("Forward", false);
  EXPECT_EQ(a->GetFloat("Forward"), 0.0f);
  EXPECT_TRUE(a->HasParameter(Animator::StringToHash("Forward")));
  a->SetInteger("Forward", 3);
  EXPECT_EQ(a->GetFloat("Forward"), 3.0f);
}

TEST_F(AnimatorTest, ATriggerStaysUpUntilConsumedOrReset) {
  int jump = Animator::StringToHash("Jump");
  a->SetTrigger(jump);
  EXPECT_TRUE(a->GetTrigger(jump));
  EXPECT_TRUE(a->ConsumeTrigger(jump));
  EXPECT_FALSE(a->ConsumeTrigger(jump));
  a->SetTrigger(jump);
  a->ResetTrigger(jump);
  EXPECT_FALSE(a->GetTrigger(jump));
  a->SetBool("Sprint", true);
  a->ResetTrigger(Animator::StringToHash("Sprint"));  // not a trigger: left as it is
  EXPECT_TRUE(a->GetBool("Sprint"));
}

TEST_F(AnimatorTest, ManyParametersKeepTheirOwnValues) {
  for (int i = 0; i < 40; ++i) a->SetFloat("p" + std::to_string(i), float(i));
  for (int i = 39; i >= 0; i -= 2) a->SetFloat("p" + std::to_string(i), float(-i));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(a->GetFloat("p" + std::to_string(i)), i % 2 ? float(-i) : float(i)) << i;
}

}  // namespace
