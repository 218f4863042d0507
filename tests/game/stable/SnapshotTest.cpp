/*
 * Checks how a photo gets its file name and how a capture runs from request to saved PNG. The
 * naming cases fill a temporary folder and ask NextPhotoFile directly, while the capture tests
 * build a disabled camera and an inactive Snapshot object in a test world. Capture only begins the
 * work: the file, the callbacks and the clean-up show after a Step. So each capture test calls
 * Capture, steps, and then reads the saved and failed lists that the fixture's handlers fill.
 */
#include "game/stable/Snapshot.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderTargetPool.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using Game::Snapshot;

namespace {

// The stream is a temporary, so the file is written and closed before the next statement looks at
// the folder.
void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

struct Naming {
  const char* name;
  std::vector<std::string> present;
  std::string next;
};

// Listings and failures show the case by its name, not its bytes.
void PrintTo(const Naming& c, std::ostream* os) { *os << c.name; }

class SnapshotNamingTest : public ::testing::TestWithParam<Naming> {};

TEST_P(SnapshotNamingTest, TakesTheFirstFreeNameAndFillsGaps) {
  TempDir dir;
  for (const std::string& f : GetParam().present) Touch(dir.path() / f);
  EXPECT_EQ(Snapshot::NextPhotoFile(dir.path()), dir.path() / GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SnapshotNamingTest,
    ::testing::Values(Naming{"Empty", {}, "snapshot.png"},
                      Naming{"PlainTaken", {"snapshot.png"}, "snapshot0.png"},
                      Naming{"PlainZeroAndOneTaken", {"snapshot.png", "snapshot0.png", "snapshot1.png"}, "snapshot2.png"},
                      Naming{"GapAtZero", {"snapshot.png", "snapshot1.png"}, "snapshot0.png"},
                      Naming{"OnlyNumbered", {"snapshot0.png"}, "snapshot.png"},
                      Naming{"OtherFilesIgnored", {"snapshot.jpg", "snapshots.png"}, "snapshot.png"}),
    [](const auto& info) { return std::string(info.param.name); });

class SnapshotTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::SceneObject& cameraObject = Create("PhotoCamera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->SetEnabled(false);  // draws only for photos
    engine::SceneObject& o = Create("Snapshot");
    // The object starts inactive because that is the state a finished or failed capture has to
    // return it to.
    o.SetActive(false);
    snapshot = &o.AddComponent<Snapshot>();
    snapshot->snapshotCamera = camera;
    snapshot->resolution = {320, 200};
    snapshot->onPhotoSaved.Add([this](const std::string& f) { saved.push_back(f); });
    snapshot->onPhotoFailed.Add([this](const std::string& why) { failed.push_back(why); });
  }
  engine::Camera* camera = nullptr;
  Snapshot* snapshot = nullptr;
  std::vector<std::string> saved, failed;
};

TEST_F(SnapshotTest, APhotoIsAPngOfTheResolutionInTheDataFolder) {
  snapshot->Capture();
  EXPECT_TRUE(snapshot->sceneObject().activeSelf());  // on while the photo is taken
  EXPECT_TRUE(saved.empty());                         // written at the end of the frame
  Step();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(fs::path(saved[0]), dataDir() / "snapshot.png");
  auto png = engine::Texture::LoadPng(saved[0]);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 320);
  EXPECT_EQ(png->height(), 200);
  EXPECT_FALSE(snapshot->sceneObject().activeSelf());
  EXPECT_EQ(camera->target, nullptr);
}

TEST_F(SnapshotTest, RepeatedPhotosReuseOnePooledTargetAndNeverOverwrite) {
  for (int i = 0; i < 3; ++i) {
    snapshot->Capture();
    Step();
  }
  EXPECT_EQ(saved.size(), 3u);
  EXPECT_TRUE(fs::exists(dataDir() / "snapshot0.png"));
  EXPECT_TRUE(fs::exists(dataDir() / "snapshot1.png"));
  // The target goes back to the pool after each photo, so the next one finds it there. If it were
  // kept, three photos would create three targets and leave none free.
  auto& pool = engine::RenderTargetPool::Current();
  EXPECT_EQ(pool.createdCount(), 1u);
  EXPECT_EQ(pool.freeCount(), 1u);
}

TEST_F(SnapshotTest, ASecondCaptureWhileOneIsInProgressIsIgnored) {
  snapshot->Capture();
  snapshot->Capture();
  // The extra frame gives a wrongly queued second photo time to appear.
  Step(2);
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_FALSE(fs::exists(dataDir() / "snapshot0.png"));
}

TEST_F(SnapshotTest, AFailedWriteIsLoggedAndPutsEverythingBack) {
  // A plain file stands where the folder should be, so nothing can be written beneath it.
  Touch(dataDir() / "not-a-folder");
  snapshot->folder = dataDir() / "not-a-folder";
  LogCapture log;
  snapshot->Capture();
  Step();
  EXPECT_TRUE(saved.empty());
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_TRUE(log.Contains("Snapshot: cannot write"));
  EXPECT_EQ(camera->target, nullptr);
  EXPECT_FALSE(snapshot->sceneObject().activeSelf());
  EXPECT_FALSE(snapshot->isCapturing());
  // The failing path must hand the render target back as well.
  EXPECT_EQ(engine::RenderTargetPool::Current().freeCount(), 1u);

  snapshot->folder.clear();  // and the next photo works
  snapshot->Capture();
  Step();
  EXPECT_EQ(saved.size(), 1u);
}

}  // namespace
