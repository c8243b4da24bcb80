#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "MovingSquareScene.h"
#include "VideoProbe.h"
#include "animation/Timeline.h"
#include "app/RenderCommand.h"
#include "models/StaticModels.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// A scene whose timeline runs from a key at frame 0 to one at `lastKey`; `change` may set
// more of it before it is written.
std::string writeScene(const ScratchFolder& folder, const std::string& name, int lastKey,
                       const std::function<void(SceneState&)>& change = {}) {
  auto scene = makeSceneState();
  if (change) change(*scene);
  AddKey(*scene, 0);
  if (lastKey > 0) {
    scene->slots[0].position[0] = 50.0f;
    AddKey(*scene, lastKey);
  }
  const std::string path = folder.file(name);
  std::string error;
  EXPECT_TRUE(writeSceneFile(path, *scene, error)) << error;
  return path;
}

// Static set 1 shows the catalogue's blocks (by their full path: the test runs without the
// catalogue beside it), `count` copies along each axis.
void showBlocks(SceneState& scene, float count) {
  StaticModelSet& set = scene.staticSets[0];
  set.modelPath = VANTORIX_CATALOGUE_DIR "/Models/Blocks.3ds";
  set.modelPathLength = static_cast<float>(set.modelPath.size());
  set.setShown = kFlagOn;
  set.setCount = count;
  set.setSpacing[0] = set.setSpacing[1] = set.setSpacing[2] = 1.0f;
}

// The names in `folder`, to see that no temporary file was left behind.
std::set<std::string> namesIn(const ScratchFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct RunResult {
  int code;
  std::string out;
  std::string err;
};

RunResult render(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = runRenderCommand(arguments, out, err);
  return {code, out.str(), err.str()};
}

TEST(RenderCommand, PlaysTheWholeTimelineIntoTheVideo) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "orbit.vtrx", 12);
  const std::string video = folder.file("orbit.avi");
  const RunResult r = render({scene, "-o", video, "--size", "64x48", "--fps", "10"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("frame 12/12"), std::string::npos);
  const testing::ProbedVideo v = testing::probeVideo(video);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.codec, "rawvideo");
  EXPECT_EQ(v.width, 64);
  EXPECT_EQ(v.height, 48);
  EXPECT_EQ(v.frameRate, "10/1");
  EXPECT_EQ(v.frames, 12);
  EXPECT_EQ(v.keyPackets, 12);
}

TEST(RenderCommand, FrameCountCodecAndContainerFromTheCommandLine) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 40);
  const struct {
    const char* file;
    const char* codec;
    const char* probedCodec;
  } cases[] = {
      {"a.mkv", "mjpeg", "mjpeg"},
      {"b.avi", "ffv1", "ffv1"},
      {"c.mp4", "mpeg4", "mpeg4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string video = folder.file(c.file);
    const RunResult r = render({scene, "-o", video, "--size", "32x32", "--frames", "5", "--codec",
                                c.codec, "--quality", "90"});
    ASSERT_EQ(r.code, 0) << r.err;
    const testing::ProbedVideo v = testing::probeVideo(video);
    EXPECT_EQ(v.streams, 1);
    EXPECT_EQ(v.codec, c.probedCodec);
    EXPECT_EQ(v.width, 32);
    EXPECT_EQ(v.frames, 5);
  }
}

TEST(RenderCommand, OddSizesAreCutToMultiplesOfFour) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 3);
  const std::string video = folder.file("odd.avi");
  const RunResult r = render({scene, "-o", video, "--size", "66x51"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("64x48"), std::string::npos);
  const testing::ProbedVideo v = testing::probeVideo(video);
  EXPECT_EQ(v.width, 64);
  EXPECT_EQ(v.height, 48);
  EXPECT_EQ(v.frames, 3);
}

TEST(RenderCommand, FailuresSayWhatIsWrongAndWriteNoVideo) {
  ScratchFolder folder;
  const std::string noKeys = writeScene(folder, "empty.vtrx", 0);
  const struct {
    std::vector<std::string> arguments;
    int code;
    const char* message;
  } cases[] = {
      {{folder.file("missing.vtrx"), "-o", folder.file("x.avi")}, 1, "missing.vtrx"},
      {{noKeys, "-o", folder.file("x.avi")}, 1, "--frames"},
      {{noKeys, "-o", folder.file("x.avi"), "--size", "0x10"}, 2, "--size"},
      {{noKeys, "-o", folder.file("x.avi"), "--fps", "abc"}, 2, "--fps"},
      {{noKeys, "-o", folder.file("x.gif")}, 2, ".avi, .mp4 or .mkv"},
      {{noKeys}, 2, "usage"},
      {{noKeys, "-o", folder.file("x.avi"), "--bogus"}, 2, "--bogus"},
      {{noKeys, "-o", folder.file("no/such/dir/x.avi"), "--frames", "2"},
       1,
       "could not be created"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult r = render(c.arguments);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.avi")));
}

// The run fails once its frame target exists (no video size fits, or the writer cannot open
// its file): the run says why, writes nothing, and the process renders again afterwards.
// Target, writer and context are owned by the run, so these ways out release them too.
TEST(RenderCommand, FailuresAfterTheFrameTargetExistsEndTheRunCleanly) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 3);
  const std::string taken = folder.file("taken.avi");
  ASSERT_TRUE(std::filesystem::create_directory(taken));  // a folder where the file should go
  const struct {
    std::vector<std::string> arguments;
    int code;
    const char* message;
  } cases[] = {
      {{scene, "-o", folder.file("x.avi"), "--size", "3x3"}, 1, "too small for a video frame"},
      {{scene, "-o", taken, "--size", "32x32"}, 2, "it is a folder, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const RunResult r = render(c.arguments);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.file("x.avi")));
  EXPECT_TRUE(std::filesystem::is_empty(taken));

  const std::string video = folder.file("after.avi");
  const RunResult after = render({scene, "-o", video, "--size", "32x32"});
  ASSERT_EQ(after.code, 0) << after.err;
  EXPECT_EQ(testing::probeVideo(video).frames, 3);
}

int gInterruptsOutsideTheRun = 0;

void countInterrupt(int) {
  ++gInterruptsOutsideTheRun;
}

// The user's Ctrl+C, delivered right after the first frame's progress line is flushed.
class InterruptAfterFirstFrame : public std::stringbuf {
 protected:
  int sync() override {
    if (!raised_ && str().find("frame 1/") != std::string::npos) {
      raised_ = true;
      std::raise(SIGINT);
    }
    return std::stringbuf::sync();
  }

 private:
  bool raised_ = false;
};

TEST(RenderCommand, InterruptionFinishesAPlayableFileWithTheFramesSoFar) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 40);
  const std::string video = folder.file("cut.avi");
  const auto before = std::signal(SIGINT, countInterrupt);  // also keeps a stray signal harmless
  InterruptAfterFirstFrame progress;
  std::ostream out(&progress);
  std::ostringstream err;
  const int code =
      runRenderCommand({scene, "-o", video, "--size", "32x32", "--frames", "5"}, out, err);
  const auto restored = std::signal(SIGINT, before);

  EXPECT_EQ(code, 130);
  EXPECT_EQ(gInterruptsOutsideTheRun, 0);  // the run caught it
  EXPECT_EQ(restored, &countInterrupt);    // and gave the handler back
  EXPECT_NE(err.str().find("interrupted; " + video + " holds the 1 frames written so far"),
            std::string::npos)
      << err.str();
  const testing::ProbedVideo v = testing::probeVideo(video);
  EXPECT_EQ(v.streams, 1);
  EXPECT_EQ(v.frames, 1);
}

// Ctrl+C and SIGTERM, between two frames and inside a frame that takes long on purpose (the
// catalogue's blocks, both sets at their largest count): the run abandons the frame it is in,
// finishes the video with the frames before it, says so and ends with 128 + the signal; the
// temporary file is gone and the video plays.
class SignalAfterFirstFrame : public std::stringbuf {
 public:
  SignalAfterFirstFrame(int signal, bool insideTheNextFrame)
      : signal_(signal), inside_(insideTheNextFrame) {}
  ~SignalAfterFirstFrame() override {
    if (late_.joinable()) late_.join();
  }

 protected:
  int sync() override {
    if (!raised_ && str().find("frame 1/") != std::string::npos) {
      raised_ = true;
      if (inside_) {
        // The next frame is under way by then: the progress line comes after a frame.
        late_ = std::thread([signal = signal_] {
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          std::raise(signal);
        });
      } else {
        std::raise(signal_);
      }
    }
    return std::stringbuf::sync();
  }

 private:
  int signal_;
  bool inside_;
  bool raised_ = false;
  std::thread late_;
};

TEST(RenderCommand, SignalsEndTheRunWithAPlayableVideoAndTheirExitCode) {
  const struct {
    const char* name;
    int signal;
    int code;
    bool insideAFrame;
  } cases[] = {
      {"SIGINT between frames", SIGINT, 130, false},
      {"SIGTERM between frames", SIGTERM, 143, false},
      {"SIGINT inside a long frame", SIGINT, 130, true},
      {"SIGTERM inside a long frame", SIGTERM, 143, true},
  };
  // A frame long enough to be interrupted needs the catalogue's blocks, which the sanitizer
  // build does not generate.
  const bool slowFramePossible =
      std::filesystem::exists(VANTORIX_CATALOGUE_DIR "/Models/Blocks.3ds");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.insideAFrame && !slowFramePossible) continue;
    ScratchFolder folder;
    const std::string scene = writeScene(folder, "s.vtrx", 40, [&](SceneState& s) {
      if (!c.insideAFrame) return;
      showBlocks(s, kMaxSetCount);  // both sets: the most copies a scene can have
      s.staticSets[1] = s.staticSets[0];
    });
    const std::string video = folder.file("cut.avi");
    const auto before = std::signal(c.signal, countInterrupt);
    std::ostringstream err;
    int code = 0;
    {
      SignalAfterFirstFrame progress(c.signal, c.insideAFrame);
      std::ostream out(&progress);
      code = runRenderCommand({scene, "-o", video, "--size", "64x48", "--frames", "4"}, out, err);
    }
    std::signal(c.signal, before);
    EXPECT_EQ(code, c.code) << err.str();
    EXPECT_EQ(gInterruptsOutsideTheRun, 0);
    EXPECT_NE(err.str().find("holds the 1 frames written so far"), std::string::npos) << err.str();
    const testing::ProbedVideo v = testing::probeVideo(video);
    EXPECT_EQ(v.streams, 1);
    EXPECT_EQ(v.frames, 1);  // the frame the signal fell into is not in it
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"s.vtrx", "cut.avi"}));
  }
  if (!slowFramePossible) GTEST_SKIP() << "interrupts inside a frame need the catalogue";
}

// A render that fails leaves the file already at the output as it was, whatever the step that
// fails: a codec the container cannot have (checked before anything is written), the disk
// filling up during the frames, or only at the end of the file. Every run writes to a
// temporary file that goes away.
TEST(RenderCommand, FailedRunsLeaveTheExistingOutputAlone) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 6);
  const std::string video = folder.file("keep.avi");
  // The size of the whole video, to fill the disk at the right moment.
  ASSERT_EQ(render({scene, "-o", video, "--size", "64x48"}).code, 0);
  EXPECT_EQ(testing::probeVideo(video).frames, 6);
  const auto whole = static_cast<rlim_t>(std::filesystem::file_size(video));
  const std::string precious = "the user's own video, not to be lost";
  const std::string mp4 = folder.file("keep.mp4");
  const struct {
    const char* name;
    std::vector<std::string> extra;
    rlim_t diskLeft;  // bytes a file may grow to; 0: no limit
    int code;
    const char* message;
  } cases[] = {
      {"unknown codec", {"--codec", "nosuchcodec"}, 0, 2, "nosuchcodec"},
      {"codec of another container",
       {"--codec", "utvideo", "-o", mp4},
       0,
       2,
       "cannot write MP4 files"},
      {"frame too small", {"--size", "2x2"}, 0, 1, "too small for a video frame"},
      {"disk full during the frames", {}, whole / 2, 1, "could not be written"},
      {"disk full at the end", {}, whole - 8, 1, "The end of "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& output : {video, mp4}) {
      std::ofstream(output, std::ios::binary | std::ios::trunc) << precious;
    }
    // A file size limit stands in for the full disk: writes past it fail with EFBIG.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto xfsz = std::signal(SIGXFSZ, SIG_IGN);
    if (c.diskLeft > 0) {
      rlimit limited = previous;
      limited.rlim_cur = c.diskLeft;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    }
    std::vector<std::string> arguments = {scene, "-o", video, "--size", "64x48"};
    arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
    const RunResult r = render(arguments);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, xfsz);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("wrote"), std::string::npos) << r.out;
    EXPECT_EQ(bytesOf(video), precious);
    EXPECT_EQ(bytesOf(mp4), precious);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"s.vtrx", "keep.avi", "keep.mp4"}));
  }
}

// Values no page would give, from a file: each work-sizing field far too large, infinite,
// NaN and -5. The values are held to the page's range (and the run says so), and one 64 x 48 frame
// is drawn and written; the test's time limit is the frame's budget.
TEST(RenderCommand, HostileWorkSizesAreHeldAndTheFrameEnds) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The file stores the counts of particle systems 1 and 2; system 3 starts from its reset.
  const struct {
    const char* field;
    float tooMany;  // beyond the page's largest
    std::function<float&(SceneState&)> value;
  } fields[] = {
      {"Static Model 1: \"Number of Models\"", 1000.0f,
       [](SceneState& s) -> float& { return s.staticSets[0].setCount; }},
      {"Static Model 2: \"Number of Models\"", 1000.0f,
       [](SceneState& s) -> float& { return s.staticSets[1].setCount; }},
      {"Particle system 1: \"Number of Particles\"", 1.0e6f,
       [](SceneState& s) -> float& { return s.effects.particles[0].count; }},
      {"Particle system 2: \"Number of Particles\"", 1.0e6f,
       [](SceneState& s) -> float& { return s.effects.particles[1].count; }},
  };
  ScratchFolder folder;
  for (const auto& field : fields) {
    for (float hostile : {field.tooMany, inf, nan, -5.0f}) {
      SCOPED_TRACE(std::string(field.field) + " = " + std::to_string(hostile));
      const std::string scene = writeScene(folder, "hostile.vtrx", 3, [&](SceneState& s) {
        showBlocks(s, 1.0f);
        s.staticSets[1] = s.staticSets[0];
        for (ParticleSettings& p : s.effects.particles) p.on = kFlagOn;
        field.value(s) = hostile;
      });
      const std::string video = folder.file("hostile.avi");
      const RunResult r = render({scene, "-o", video, "--size", "64x48", "--frames", "1"});
      ASSERT_EQ(r.code, 0) << r.err;
      EXPECT_NE(r.err.find(std::string(field.field) + " was "), std::string::npos) << r.err;
      EXPECT_EQ(testing::probeVideo(video).frames, 1);
    }
  }
}

TEST(RenderCommand, BuiltInSequenceShapesNeedTheirReader) {
  ScratchFolder folder;
  auto scene = makeSceneState();
  AddKey(*scene, 0);
  scene->slots[0].position[1] = 20.0f;
  AddKey(*scene, 6);
  const std::string path = folder.file("Demo1.vtrx");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  ArchiveWriter out(file);
  WriteSceneStreamAs(out, *scene, kSceneFileVersion, SceneReader::Demo);
  ASSERT_TRUE(out.finish());
  std::fclose(file);

  const std::string video = folder.file("demo.avi");
  const RunResult asDemo = render({path, "--reader", "demo", "-o", video, "--size", "32x32"});
  ASSERT_EQ(asDemo.code, 0) << asDemo.err;
  EXPECT_EQ(testing::probeVideo(video).frames, 6);
  EXPECT_EQ(render({path, "--reader", "bogus", "-o", video}).code, 2);
  // Without --reader the demo's shape is found: the full reader stops in it.
  const std::string found = folder.file("found.avi");
  const RunResult detected = render({path, "-o", found, "--size", "32x32"});
  ASSERT_EQ(detected.code, 0) << detected.err;
  EXPECT_NE(detected.err.find("is read with the demo reader"), std::string::npos) << detected.err;
  EXPECT_EQ(testing::probeVideo(found).frames, 6);
}

TEST(RenderCommand, PiecesOfASplitRunJoinIntoTheFramesOfTheWholeRun) {
  ScratchFolder folder;
  const std::string scene = testing::writeMovingSquareScene(folder, 12);
  const std::string whole = folder.file("whole.avi");
  const std::string first = folder.file("part1.avi");
  const std::string second = folder.file("part2.avi");
  const std::vector<std::string> common = {scene, "--size", "64x48", "--fps", "10"};
  auto run = [&](const std::string& output, std::vector<std::string> range) {
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), {"-o", output});
    arguments.insert(arguments.end(), range.begin(), range.end());
    return render(arguments);
  };
  ASSERT_EQ(run(whole, {}).code, 0);
  const RunResult head = run(first, {"--end", "4"});
  ASSERT_EQ(head.code, 0) << head.err;
  // An --end past the sequence is cut to its last frame.
  const RunResult tail = run(second, {"--start", "5", "--end", "99"});
  ASSERT_EQ(tail.code, 0) << tail.err;
  EXPECT_NE(tail.out.find("writing frames up to 11"), std::string::npos) << tail.out;
  EXPECT_NE(tail.out.find("wrote 7 frames"), std::string::npos) << tail.out;

  EXPECT_EQ(testing::probeVideo(whole).frames, 12);
  const testing::ProbedVideo a = testing::probeVideo(first);
  const testing::ProbedVideo b = testing::probeVideo(second);
  EXPECT_EQ(a.frames, 5);
  EXPECT_EQ(b.frames, 7);
  EXPECT_EQ(b.frameRate, "10/1");

  const std::string list = folder.file("parts.txt");
  {
    std::ofstream parts(list);
    parts << "file '" << first << "'\nfile '" << second << "'\n";
  }
  const std::string joined = folder.file("joined.avi");
  testing::runCommand("ffmpeg -v error -f concat -safe 0 -i " + testing::quoted(list) +
                      " -c copy " + testing::quoted(joined) + " 2>&1");
  const testing::ProbedVideo j = testing::probeVideo(joined);
  EXPECT_EQ(j.streams, 1);
  EXPECT_EQ(j.frames, 12);

  const std::vector<std::string> wholeFrames = testing::frameHashes("-i " + testing::quoted(whole));
  ASSERT_EQ(wholeFrames.size(), 12u);
  EXPECT_GT(std::set<std::string>(wholeFrames.begin(), wholeFrames.end()).size(), 1u)
      << "the frames move, so equal frames say something";
  EXPECT_EQ(testing::frameHashes("-f concat -safe 0 -i " + testing::quoted(list)), wholeFrames);
  EXPECT_EQ(testing::frameHashes("-i " + testing::quoted(joined)), wholeFrames);
}

TEST(RenderCommand, ARangeOutsideTheSequenceIsRefused) {
  ScratchFolder folder;
  const std::string scene = writeScene(folder, "s.vtrx", 6);
  const std::string video = folder.file("x.avi");
  const struct {
    std::vector<std::string> range;
    int code;
    const char* message;
  } cases[] = {
      {{"--start", "6"}, 1, "--start 6 is past the last frame 5"},
      {{"--start", "4", "--end", "2"}, 2, "--end 2 comes before --start 4"},
      {{"--start", "-1"}, 2, "--start wants a frame number from 0"},
      {{"--end", "x"}, 2, "--end wants a frame number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = {scene, "-o", video, "--size", "32x32"};
    arguments.insert(arguments.end(), c.range.begin(), c.range.end());
    const RunResult r = render(arguments);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(std::filesystem::exists(video));
}

TEST(RenderCommand, ListsTheCodecsTheChooserOffers) {
  const RunResult r = render({"--list-codecs"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("rawvideo\t"), std::string::npos);
  EXPECT_NE(r.out.find("mjpeg\t"), std::string::npos);
}

}  // namespace
}  // namespace vantorix
