// The real program under Xvfb, started as a shell or a file manager starts it for a scene
// file: `vantorix FILE.vtrx`. A good file is opened instead of the demo; a missing or damaged
// one gives one message, the demo plays, and the file is left as it was.
//
// Each case runs in a process of its own (the application object is made once per process);
// the executable sits beside the catalogue, as the program does. Settings live in a private
// folder the test names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ZentorApp.h"
#include "persistence/SceneFile.h"
#include "render/ZentorView.h"
#include "scene/SceneState.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

constexpr int kDemoKeys = 32;  // the shipped Demo1.vtrx

bool renderFrames(CZentorApp& app, long frames) {
  const long target = app.framesRendered() + frames;
  QElapsedTimer clock;
  clock.start();
  while (app.framesRendered() < target) {
    if (clock.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Answers every message box, keeping what each said: with OK as a user would, or by ending
// the program (SIGTERM, as logging out does) while the box is up.
class MessageBoxAnswerer {
 public:
  enum class Answer { Ok, Terminate };
  explicit MessageBoxAnswerer(Answer answer = Answer::Ok) {
    QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box == answered_) return;
      answered_ = box;
      texts.push_back(box->text().toStdString());
      if (answer == Answer::Terminate)
        ::raise(SIGTERM);
      else
        box->done(QMessageBox::Ok);
    });
    timer_.start(50);
  }
  std::vector<std::string> texts;

 private:
  QTimer timer_;
  QMessageBox* answered_ = nullptr;
};

void setPath(std::string& path, float& length, const char* text) {
  path = text;
  length = static_cast<float>(path.size());
}

// Every model the load reloads names a catalogue file, so a good open shows no message.
void writeUsersScene(const fs::path& file) {
  auto scene = makeSceneState();
  for (ModelSlot& slot : scene->slots) {
    setPath(slot.modelPath, slot.modelPathLength, "Models/Spitfire.3ds");
    setPath(slot.skinPath, slot.skinPathLength, "Textures/SpitfireTexture.jpg");
    setPath(slot.bulletModelPath, slot.bulletModelPathLength, "Models/PhotonTorpedo.3ds");
    setPath(slot.bulletTexturePath, slot.bulletTexturePathLength, "Textures/Yellow.jpg");
  }
  setPath(scene->slots[0].modelPath, scene->slots[0].modelPathLength, "Models/Viper.3ds");
  for (StaticModelSet& set : scene->staticSets) {
    setPath(set.modelPath, set.modelPathLength, "Models/Blocks.3ds");
    setPath(set.skinPath, set.skinPathLength, "Textures/coolshine.jpg");
  }
  scene->keyframes.keyCount = 2;
  scene->keyframes.keyFrames[1] = 30;
  scene->keyframes.keyFrames[2] = 90;
  std::string error;
  ASSERT_TRUE(writeSceneFile(file.string(), *scene, error)) << error;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class OpenFromCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    QSettings settings("Local AppWizard-Generated Applications", "Vantorix");
    settings.setValue("Tip/StartUp", 1);
    settings.remove("ShowDemo");  // the demo would run
    char pattern[] = "/tmp/vantorix-open-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    folder = made;
    previous = fs::current_path();
  }
  void TearDown() override {
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Builds the program as main() does for `vantorix <argument>` started from `folder`.
  void launch(const std::string& argument, MessageBoxAnswerer::Answer answer) {
    fs::current_path(folder);
    static int argc = 2;
    static std::string name = "vantorix";
    static std::string file;
    file = argument;
    static char* argv[] = {name.data(), file.data(), nullptr};
    app = std::make_unique<CZentorApp>(argc, argv);
    answerer = std::make_unique<MessageBoxAnswerer>(answer);
    ASSERT_TRUE(app->initInstance());
  }

  // ... and lets it render a few frames.
  void start(const std::string& argument) {
    launch(argument, MessageBoxAnswerer::Answer::Ok);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(app->terminateRequested());
    ASSERT_TRUE(renderFrames(*app, 3)) << "the view renders no frames";
    ASSERT_NE(app->idleView(), nullptr);
  }
  SceneState& scene() { return app->idleView()->scene(); }

  fs::path folder;
  fs::path previous;
  std::unique_ptr<CZentorApp> app;
  std::unique_ptr<MessageBoxAnswerer> answerer;
};

TEST_F(OpenFromCommandLine, GoodFileIsOpenedInsteadOfTheDemo) {
  writeUsersScene(folder / "mine.vtrx");
  start("mine.vtrx");  // relative to where the shell stands
  EXPECT_EQ(app->startUpSceneFile(), (folder / "mine.vtrx").string());
  EXPECT_TRUE(answerer->texts.empty()) << ::testing::PrintToString(answerer->texts);
  EXPECT_EQ(scene().keyframes.keyCount, 2);
  EXPECT_EQ(scene().keyframes.keyFrames[2], 90);
  EXPECT_EQ(scene().slots[0].modelPath, "Models/Viper.3ds");
  EXPECT_TRUE(scene().timelinePlaying);
}

TEST_F(OpenFromCommandLine, MissingFileIsReportedAndTheDemoPlays) {
  const fs::path missing = folder / "no such scene.vtrx";
  start(missing.string());
  ASSERT_EQ(answerer->texts.size(), 1u) << ::testing::PrintToString(answerer->texts);
  EXPECT_NE(answerer->texts[0].find(missing.string()), std::string::npos) << answerer->texts[0];
  EXPECT_NE(answerer->texts[0].find("could not be opened"), std::string::npos);
  EXPECT_EQ(scene().keyframes.keyCount, kDemoKeys);
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(OpenFromCommandLine, DamagedFileIsReportedUntouchedAndTheDemoPlays) {
  const fs::path damaged = folder / "damaged.vtrx";
  writeUsersScene(damaged);
  fs::resize_file(damaged, fs::file_size(damaged) / 2);
  const std::string before = bytesOf(damaged);
  start(damaged.string());
  ASSERT_EQ(answerer->texts.size(), 1u) << ::testing::PrintToString(answerer->texts);
  EXPECT_NE(answerer->texts[0].find(damaged.string()), std::string::npos) << answerer->texts[0];
  EXPECT_NE(answerer->texts[0].find("byte offset"), std::string::npos);
  // Nothing of the half-read file: the demo, not the user's two keys and Viper.
  EXPECT_EQ(scene().keyframes.keyCount, kDemoKeys);
  EXPECT_NE(scene().slots[0].modelPath, "Models/Viper.3ds");
  EXPECT_EQ(bytesOf(damaged), before);
}

// The message comes before the event loop runs, where quitting does nothing; the program must
// still end rather than carry on with nobody to see it.
TEST_F(OpenFromCommandLine, TerminatedWhileTheMessageIsUp) {
  launch((folder / "gone.vtrx").string(), MessageBoxAnswerer::Answer::Terminate);
  ASSERT_EQ(answerer->texts.size(), 1u);
  EXPECT_TRUE(app->terminateRequested());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_NE(app->mainFrame(), nullptr);
  EXPECT_FALSE(app->mainFrame()->isVisible());
}

}  // namespace
}  // namespace vantorix
