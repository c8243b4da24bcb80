// Files made to hurt: paths that are not regular files for every reader, scene files that are
// not scene files, sizes no page allows, strings longer than a pipe holds, failed opens and
// saves over special files.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include "assets/HeightMap.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureDecoder.h"
#include "assets/TgaTexture.h"
#include "models/StaticModels.h"
#include "persistence/RichScene.h"
#include "persistence/SceneCommands.h"
#include "persistence/WorkBounds.h"
#include "platform/FileAccess.h"
#include "platform/HeadlessShell.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

using namespace vantorix::testing;

class CountingReloader : public AssetReloader {
 public:
  int calls = 0;
  void reloadSlotModel(int, const std::string&) override { ++calls; }
  void reloadStaticModel(int, const std::string&) override { ++calls; }
  void reloadSlotSkin(int, const std::string&) override { ++calls; }
};

// A folder with a FIFO (nobody writes to it), a socket and a sub-folder in it.
class SpecialFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkfifo(fifo().c_str(), 0600), 0);
    ASSERT_TRUE(std::filesystem::create_directory(folderPath()));
    socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath().c_str());
    ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  }
  void TearDown() override { ::close(socket_); }

  std::string fifo() const { return folder.file("pipe"); }
  std::string folderPath() const { return folder.file("folder"); }
  std::string socketPath() const { return folder.file("socket"); }

  TempFolder folder;
  int socket_ = -1;
};

// Each reader refuses each kind of path with one message that names it, at once: a FIFO is
// not waited on, /dev/zero is not read until memory runs out.
TEST_F(SpecialFiles, EveryReaderRefusesWhatIsNotARegularFile) {
  const struct {
    const char* reader;
    std::function<std::vector<std::string>(const std::string& path)> read;
  } readers[] = {
      {"scene",
       [](const std::string& path) {
         auto scene = makeSceneState();
         AssetReloader none;
         const SceneReadResult result = readSceneFile(path, *scene, none);
         EXPECT_FALSE(result.complete);
         return std::vector<std::string>{result.error};
       }},
      {"3DS model",
       [](const std::string& path) {
         ModelData model;
         const LoadResult result = Load3ds(model, path);
         EXPECT_FALSE(result.ok);
         std::vector<std::string> texts;
         for (const LoadMessage& message : result.messages) texts.push_back(message.text);
         return texts;
       }},
      {"height map",
       [](const std::string& path) {
         std::vector<uint8_t> heights(kHeightMapBytes, 7);
         const LoadResult result = ReadHeightMap(path, kHeightMapBytes, heights.data());
         EXPECT_FALSE(result.ok);
         EXPECT_EQ(heights, std::vector<uint8_t>(kHeightMapBytes, 7));
         std::vector<std::string> texts;
         for (const LoadMessage& message : result.messages) texts.push_back(message.text);
         return texts;
       }},
      {"picture",
       [](const std::string& path) {
         Picture picture;
         PictureFault fault = PictureFault::None;
         std::string reason;
         EXPECT_FALSE(DecodePictureFile(path, picture, &fault, &reason));
         EXPECT_EQ(fault, PictureFault::CannotRead);
         return std::vector<std::string>{reason};
       }},
      {"TGA",
       [](const std::string& path) {
         TgaImage image;
         EXPECT_FALSE(ReadTga(path, image));
         std::vector<uint8_t> bytes;
         std::string message;
         EXPECT_FALSE(readRegularFile(path, bytes, message));
         return std::vector<std::string>{message};
       }},
  };
  const struct {
    std::string path;
    const char* kind;
  } paths[] = {
      {fifo(), "a pipe (FIFO)"},
      {"/dev/zero", "a character device"},
      {"/dev/urandom", "a character device"},
      {folderPath(), "a folder"},
      {socketPath(), "a socket"},
  };
  for (const auto& reader : readers) {
    for (const auto& path : paths) {
      SCOPED_TRACE(std::string(reader.reader) + " " + path.path);
      const std::vector<std::string> messages = reader.read(path.path);
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("\"" + path.path + "\""), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(std::string("it is ") + path.kind + ", not a regular file"),
                std::string::npos)
          << messages[0];
    }
  }
}

// A missing file keeps the words each reader always had; a file that is there but cannot be
// opened is no longer called missing.
TEST_F(SpecialFiles, MissingFilesKeepTheirOwnMessages) {
  ModelData model;
  const LoadResult missing = Load3ds(model, folder.file("gone.3ds"));
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0].text, "Unable to find the file: " + folder.file("gone.3ds") + "!");
  std::vector<uint8_t> heights(kHeightMapBytes);
  const LoadResult noHeights =
      ReadHeightMap(folder.file("gone.raw"), kHeightMapBytes, heights.data());
  ASSERT_EQ(noHeights.messages.size(), 1u);
  EXPECT_EQ(noHeights.messages[0].text, "Can't find the height map!");
  const LoadResult aFolder = Load3ds(model, folderPath());
  ASSERT_EQ(aFolder.messages.size(), 1u);
  EXPECT_EQ(aFolder.messages[0].text.find("Unable to find"), std::string::npos);
  EXPECT_NE(aFolder.messages[0].text.find("cannot be read"), std::string::npos);
}

// Saving replaces only regular files: a device, a FIFO or a folder at the path is refused
// and left as it was, and no temporary file stays behind.
TEST_F(SpecialFiles, SavingRefusesWhatIsNotARegularFile) {
  auto scene = makeSceneState();
  for (const std::string& path : {fifo(), folderPath(), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    std::string error;
    EXPECT_FALSE(writeSceneFile(path, *scene, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
  }
  std::ostringstream err;
  EXPECT_EQ(runSceneConvert("/dev/zero", folder.file("out.vtrx"), err), 1);
  EXPECT_NE(err.str().find("not a regular file"), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(folder.file("out.vtrx")));
}

TEST(SceneSaving, KeepsPermissionsAndWritesThroughLinks) {
  TempFolder folder;
  auto scene = makeRichScene();
  const std::string privateFile = folder.file("private.vtrx");
  putBytes(privateFile, {1, 2, 3});
  ASSERT_EQ(chmod(privateFile.c_str(), 0600), 0);
  std::string error;
  ASSERT_TRUE(writeSceneFile(privateFile, *scene, error)) << error;
  struct stat status {};
  ASSERT_EQ(stat(privateFile.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_GT(status.st_size, 3);

  // A link keeps pointing at its file, which gets the scene; a dangling one makes its file.
  const std::string target = folder.file("real.vtrx");
  const std::string link = folder.file("link.vtrx");
  putBytes(target, {9});
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  std::filesystem::create_symlink("real.vtrx", link);
  const std::string dangling = folder.file("dangling.vtrx");
  std::filesystem::create_symlink("made.vtrx", dangling);
  for (const std::string& path : {link, dangling}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(writeSceneFile(path, *scene, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    auto back = makeSceneState();
    AssetReloader none;
    EXPECT_TRUE(readSceneFile(path, *back, none).complete);
  }
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("made.vtrx")));

  // A save interrupted before it is complete replaces nothing.
  const std::vector<uint8_t> before = fileBytes(target);
  std::atomic<bool> stop{true};
  EXPECT_FALSE(writeSceneFile(target, *scene, error, &stop));
  EXPECT_EQ(fileBytes(target), before);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 5) << "no temporary file is left";
}

// Only versions 1 to 13 are scene files; 4000 zero bytes were once read as "version 0".
TEST(SceneVersion, OnlyWholeVersionsFromOneToThirteenRead) {
  auto rich = makeRichScene();
  std::vector<uint8_t> bytes;
  {
    TempFolder folder;
    writeAs(folder.file("v13.vtrx"), *rich, 13.0f);
    bytes = fileBytes(folder.file("v13.vtrx"));
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  for (float version : {0.0f, -1.0f, 14.0f, 12.5f, 1000.0f, nan, inf}) {
    SCOPED_TRACE(version);
    std::vector<uint8_t> file = bytes;
    std::memcpy(file.data(), &version, 4);
    auto scene = makeSceneState();
    AssetReloader none;
    ArchiveReader in("odd.vtrx", file.data(), file.size());
    const SceneReadResult result = ReadSceneStream(in, *scene, none);
    EXPECT_FALSE(result.complete);
    EXPECT_NE(result.error.find("not a whole number from 1 to 13"), std::string::npos)
        << result.error;
  }
  const std::vector<uint8_t> zeros(4000, 0);
  auto scene = makeSceneState();
  AssetReloader none;
  ArchiveReader in("zeros.vtrx", zeros.data(), zeros.size());
  EXPECT_FALSE(ReadSceneStream(in, *scene, none).complete);
}

// Through a pipe the size is unknown: a string is read in steps and a length beyond what the
// pipe delivers is refused with the same message, without allocating that length first.
TEST(ScenePipe, StringLengthsAreCheckedAgainstWhatArrives) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  std::FILE* reading = fdopen(ends[0], "rb");
  std::thread writer([fd = ends[1]] {
    // "short", then a string that claims 4 GiB and has 100 bytes.
    const uint8_t shortString[] = {5, 's', 'h', 'o', 'r', 't'};
    const uint8_t huge[] = {0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF};
    const std::vector<uint8_t> rest(100, 'x');
    EXPECT_EQ(write(fd, shortString, sizeof shortString), 6);
    EXPECT_EQ(write(fd, huge, sizeof huge), 7);
    EXPECT_EQ(write(fd, rest.data(), rest.size()), 100);
    close(fd);
  });
  ArchiveReader in("pipe", reading);
  EXPECT_EQ(in.readString(), "short");
  try {
    in.readString();
    ADD_FAILURE() << "a string longer than the pipe was read";
  } catch (const ArchiveError& error) {
    EXPECT_NE(std::string(error.what())
                  .find("a string of 4294967280 bytes is longer than the "
                        "rest of the file"),
              std::string::npos)
        << error.what();
  }
  writer.join();
  std::fclose(reading);

  // A whole scene reads through a pipe as it reads from a file, to its very end.
  TempFolder folder;
  auto rich = makeRichScene();
  writeAs(folder.file("rich.vtrx"), *rich, 13.0f);
  const std::vector<uint8_t> bytes = fileBytes(folder.file("rich.vtrx"));
  ASSERT_EQ(pipe(ends), 0);
  reading = fdopen(ends[0], "rb");
  std::thread feeder([fd = ends[1], &bytes] {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = write(fd, bytes.data() + sent, bytes.size() - sent);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    close(fd);
  });
  auto scene = makeSceneState();
  AssetReloader none;
  ArchiveReader piped("rich.vtrx", reading);
  const SceneReadResult result = ReadSceneStream(piped, *scene, none);
  feeder.join();
  std::fclose(reading);
  EXPECT_TRUE(result.complete) << result.error;
  EXPECT_TRUE(result.atEnd);
  EXPECT_EQ(scene->slots[4].modelPath, rich->slots[4].modelPath);
}

// Every work-sizing value outside its page's range is held to it on read and named in a
// note; values inside the range, fractions too, stay as stored.
TEST(WorkBounds, ValuesBeyondThePagesAreHeldOnRead) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* field;
    std::function<float&(SceneState&)> value;
    float stored;
    float held;
  } cases[] = {
      {"Static Model 1: \"Number of Models\"",
       [](SceneState& s) -> float& { return s.staticSets[0].setCount; }, 1000.0f, kMaxSetCount},
      {"Static Model 1: \"Number of Models\"",
       [](SceneState& s) -> float& { return s.staticSets[0].setCount; }, 1604.7f, kMaxSetCount},
      {"Static Model 2: \"Number of Models\"",
       [](SceneState& s) -> float& { return s.staticSets[1].setCount; }, inf, kMaxSetCount},
      {"Static Model 2: \"Number of Models\"",
       [](SceneState& s) -> float& { return s.staticSets[1].setCount; }, nan, 1.0f},
      {"Static Model 1: \"Number of Models\"",
       [](SceneState& s) -> float& { return s.staticSets[0].setCount; }, -5.0f, 0.0f},
      {"Particle system 1: \"Number of Particles\"",
       [](SceneState& s) -> float& { return s.effects.particles[0].count; }, 1.0e9f, 10000.0f},
      {"Particle system 2: \"Number of Particles\"",
       [](SceneState& s) -> float& { return s.effects.particles[1].count; }, nan, 0.0f},
      {"Particle system 2: \"Number of Particles\"",
       [](SceneState& s) -> float& { return s.effects.particles[1].count; }, -inf, 0.0f},
      {nullptr, [](SceneState& s) -> float& { return s.staticSets[0].setCount; }, 2.5f, 2.5f},
      {nullptr, [](SceneState& s) -> float& { return s.effects.particles[0].count; }, 800.0f,
       800.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored));
    auto scene = makeSceneState();
    c.value(*scene) = c.stored;
    TempFolder folder;
    writeAs(folder.file("s.vtrx"), *scene, 13.0f);
    auto back = makeSceneState();
    AssetReloader none;
    const SceneReadResult result = readSceneFile(folder.file("s.vtrx"), *back, none);
    ASSERT_TRUE(result.complete) << result.error;
    EXPECT_EQ(c.value(*back), c.held);
    if (c.field) {
      ASSERT_EQ(result.notes.size(), 1u);
      EXPECT_NE(result.notes[0].find(folder.file("s.vtrx")), std::string::npos);
      EXPECT_NE(result.notes[0].find(c.field), std::string::npos) << result.notes[0];
    } else {
      EXPECT_TRUE(result.notes.empty());
    }
  }
  // The page holds a typed count to the same range.
  auto typed = makeSceneState();
  typed->staticSetsShared.selectedSet = 4.0f;
  typeSetCount(*typed, 1000);
  EXPECT_EQ(typed->staticSets[0].setCount, kMaxSetCount);
  typeSetCount(*typed, -3);
  EXPECT_EQ(typed->staticSets[0].setCount, 0.0f);
}

// A file that fails to open leaves the scene as it was: keys, paths, counts, and no model or
// picture reloaded; the failure is reported once.
TEST(FailedOpen, LeavesTheSceneExactlyAsItWas) {
  TempFolder folder;
  auto rich = makeRichScene();
  writeAs(folder.file("rich.vtrx"), *rich, 13.0f);
  std::vector<uint8_t> bytes = fileBytes(folder.file("rich.vtrx"));
  bytes.resize(bytes.size() - 10);  // cut inside the keys, after the reload point
  putBytes(folder.file("cut.vtrx"), bytes);

  auto scene = makeSceneState();
  AddKey(*scene, 0);
  scene->slots[0].position[0] = 33.0f;
  AddKey(*scene, 75);
  scene->slots[2].modelPath = "Models/Mine.3ds";
  scene->staticSets[0].setCount = 3.0f;
  const auto before = makeSceneState();
  *before = *scene;
  HeadlessShell shell;
  CountingReloader reloader;
  EXPECT_FALSE(OpenSceneFile(*scene, shell, reloader, folder.file("cut.vtrx")));
  ASSERT_EQ(shell.messages.size(), 1u);
  EXPECT_NE(shell.messages[0].text.find("cut.vtrx"), std::string::npos);
  EXPECT_EQ(reloader.calls, 0);
  EXPECT_EQ(std::memcmp(&scene->keyframes, &before->keyframes, sizeof(KeyframeTable)), 0);
  EXPECT_EQ(scene->slots[2].modelPath, "Models/Mine.3ds");
  EXPECT_EQ(scene->staticSets[0].setCount, 3.0f);
  EXPECT_EQ(scene->slots[0].position[0], before->slots[0].position[0]);
  EXPECT_EQ(scene->sceneVersion, before->sceneVersion);

  // The whole file opens, and its reloads happen once it has been read.
  EXPECT_TRUE(OpenSceneFile(*scene, shell, reloader, folder.file("rich.vtrx")));
  EXPECT_EQ(shell.messages.size(), 1u);
  EXPECT_GT(reloader.calls, 0);
  EXPECT_EQ(scene->keyframes.keyCount, rich->keyframes.keyCount);
}

// The program's own demo is written for the demo reader: "Open Sequences" and the tools find
// that reader themselves and say so.
TEST(ReaderDetection, TheBuiltInDemoOpensWithItsOwnReader) {
  const std::string demo = std::filesystem::absolute("Demo1.vtrx").string();
  // The sanitizer build generates no catalogue.
  if (!std::filesystem::exists(demo)) GTEST_SKIP() << "no generated catalogue beside the tests";
  const SceneReaderChoice choice = findSceneReader(demo);
  ASSERT_TRUE(choice.found) << choice.error;
  EXPECT_EQ(choice.reader, SceneReader::Demo);

  auto scene = makeSceneState();
  HeadlessShell shell;
  AssetReloader none;
  EXPECT_TRUE(OpenSceneFile(*scene, shell, none, demo));
  EXPECT_TRUE(shell.messages.empty());
  ASSERT_EQ(shell.statuses.size(), 1u);
  EXPECT_NE(shell.statuses[0].find("demo reader"), std::string::npos) << shell.statuses[0];
  EXPECT_GT(scene->keyframes.keyCount, 0) << "the demo's keys";

  std::ostringstream out, err;
  EXPECT_EQ(runSceneInfo({demo}, true, out, err), 0);
  EXPECT_NE(err.str().find("read with the demo reader"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("keys\t3"), std::string::npos);
  // The file the full reader writes is found as such, and a damaged one stays refused.
  TempFolder folder;
  std::ostringstream convertErr;
  ASSERT_EQ(runSceneConvert(demo, folder.file("full.vtrx"), convertErr), 0);
  EXPECT_EQ(findSceneReader(folder.file("full.vtrx")).reader, SceneReader::Full);
  std::vector<uint8_t> bytes = fileBytes(folder.file("full.vtrx"));
  bytes.resize(bytes.size() / 2);
  putBytes(folder.file("half.vtrx"), bytes);
  const SceneReaderChoice half = findSceneReader(folder.file("half.vtrx"));
  EXPECT_FALSE(half.found);
  EXPECT_NE(half.error.find("byte offset"), std::string::npos) << half.error;
}

}  // namespace
}  // namespace vantorix
