// The "Select Sequences" choice: which items load, and from where.
#include "persistence/Sequences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "assets/ModelData.h"
#include "platform/HeadlessShell.h"
#include "platform/ProgramDirectory.h"
#include "scene/SceneState.h"

namespace vantorix {
namespace {

// Fixture that makes the system temp folder the working directory for each test and restores the
// previous one afterwards, so a test can see whether a choice changed the current directory and no
// later test inherits the change.
class ListedSequenceChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before the change so that TearDown can put it back.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }

  // gtest builds a new fixture object for each test, so every test starts from a fresh scene,
  // store and shell.
  std::unique_ptr<SceneState> scene = makeSceneState();
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  HeadlessShell shell;
  std::filesystem::path previous_;
};

TEST_F(ListedSequenceChoice, HeadingAndUnknownItemsDoNothing) {
  const std::filesystem::path here = std::filesystem::current_path();
  // Item 0 is the heading; -1 and kListedSequenceCount + 1 lie just outside the listed range
  // 1..kListedSequenceCount.
  for (int item : {0, -1, kListedSequenceCount + 1}) {
    chooseListedSequence(*scene, *store, shell, item);
    EXPECT_EQ(scene->listedSequenceSelection, 0.0f) << item;
    EXPECT_EQ(std::filesystem::current_path(), here) << item;
  }
  // None of the three items opened a file request or showed a message.
  EXPECT_TRUE(shell.fileRequests.empty());
  EXPECT_TRUE(shell.messages.empty());
}

TEST_F(ListedSequenceChoice, ListedItemsAreRememberedAndLoadFromTheProgramDirectory) {
  // Both ends of the listed range.
  for (int item : {1, kListedSequenceCount}) {
    chooseListedSequence(*scene, *store, shell, item);
    // The chosen item number is kept in the scene as a float, so item 1 reads back as 1.0f.
    EXPECT_EQ(scene->listedSequenceSelection, static_cast<float>(item));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(programDirectory()));
  }
  EXPECT_TRUE(shell.fileRequests.empty());  // no file dialog
}

}  // namespace
}  // namespace vantorix
