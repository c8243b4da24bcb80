// Where the file choosers open. The current folder is the program folder, read-only once
// installed: saving starts in the user's documents (or where they last saved), opening stays
// in the catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>

#include "app/QtShell.h"

namespace vantorix {
namespace {

namespace fs = std::filesystem;

class SaveChooserTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "app_ui_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    char pattern[] = "/tmp/vantorix-chooser-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = fs::path(made);
    home = root / "home";
    programFolder = root / "program";
    fs::create_directories(home);
    fs::create_directories(programFolder);
    previousHome = qgetenv("HOME");
    previousFolder = fs::current_path();
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    fs::current_path(programFolder);
  }

  void TearDown() override {
    qputenv("HOME", previousHome);
    fs::current_path(previousFolder);
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }

  // Opens the chooser and, once it shows, notes its folder; then picks `pick` (accepting) or
  // cancels when `pick` is empty.
  FileChooserAnswer choose(bool save, const fs::path& pick = {}) {
    FileChooserRequest request;
    request.title = "Vantorix Files";
    request.filter = "Vantorix Files (*.vtrx) | *.vtrx ||";
    request.initialName = "*.vtrx";
    request.save = save;
    QTimer timer;
    bool noted = false;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      if (!noted) shownFolder = dialog->directory().absolutePath().toStdString();
      noted = true;
      if (pick.empty()) {
        timer.stop();
        dialog->reject();
        return;
      }
      // The dialog fills its folder view in the background, which can put the preset name
      // back into the name box: the name is typed into the box on a few ticks, then accepted.
      auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      dialog->setDirectory(QString::fromStdString(pick.parent_path().string()));
      if (nameBox) nameBox->setText(QString::fromStdString(pick.filename().string()));
      if (++ticks >= 5) {
        timer.stop();
        QMetaObject::invokeMethod(dialog, "accept");  // protected; a slot all the same
      }
    });
    timer.start(20);
    return shell.chooseFile(request);
  }

  QtShell shell;
  fs::path root, home, programFolder, previousFolder;
  QByteArray previousHome;
  std::string shownFolder;
};

TEST_F(SaveChooserTest, SavingStartsInTheDocumentsOrTheHomeFolderNeverInTheProgramFolder) {
  choose(true);
  EXPECT_EQ(shownFolder, home.string()) << "no Documents folder: the home folder";
  fs::create_directories(home / "Documents");
  choose(true);
  EXPECT_EQ(shownFolder, (home / "Documents").string());
}

TEST_F(SaveChooserTest, SavingStartsWhereTheUserLastSaved) {
  const fs::path scenes = root / "scenes";
  fs::create_directories(scenes);
  const FileChooserAnswer saved = choose(true, scenes / "orbit.vtrx");
  ASSERT_TRUE(saved.accepted);
  EXPECT_EQ(saved.fileName, (scenes / "orbit.vtrx").string());
  choose(true);
  EXPECT_EQ(shownFolder, scenes.string());
  // A cancelled save does not move it, and a folder since removed is not offered.
  choose(true);
  EXPECT_EQ(shownFolder, scenes.string());
  fs::remove_all(scenes);
  choose(true);
  EXPECT_EQ(shownFolder, home.string());
}

TEST_F(SaveChooserTest, OpeningStaysInTheProgramFolderWithTheCatalogue) {
  fs::create_directories(home / "Documents");
  choose(false);
  EXPECT_EQ(shownFolder, programFolder.string());
}

}  // namespace
}  // namespace vantorix
