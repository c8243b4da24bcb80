// The effects in scene files and in `vantorix render`: every effect setting the file keeps comes
// back from it, a render of such a scene is a proper video, and the same seed renders the same
// frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "animation/ChannelTable.h"
#include "animation/Timeline.h"
#include "app/RenderCommand.h"
#include "export/VideoProbe.h"
#include "persistence/SceneFile.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

using testing::ScratchFolder;

// The second key sits at frame 8; the rendered video is expected to hold exactly this many frames,
// and the round-trip test reads each keyed channel's value at this index.
constexpr int kLastKey = 8;

// A scene with every effect on, each setting away from its default, keyed at frames 0 and 8.
std::unique_ptr<SceneState> effectsScene() {
  // Each setting below is set away from its default, so a value the file failed to store would
  // show as a difference on reading back.
  auto scene = makeSceneState();
  scene->environment.skyBoxOn = kFlagOff;  // a black sky, so the effects show
  Effects& fx = scene->effects;
  // The two systems are given slightly different values (count 400 and 401, green 60 and 61,
  // simple, fog and clamp only on system 2), so values swapped between systems would also fail the
  // comparison.
  for (int s = 0; s < 2; ++s) {
    ParticleSettings& p = fx.particles[s];
    p.on = kFlagOn;
    p.simple = s == 1 ? kFlagOn : kFlagOff;
    p.count = 400.0f + s;
    p.particleFogOn = s == 1 ? kFlagOn : kFlagOff;
    p.clampOn = s == 1 ? kFlagOn : kFlagOff;  // system 2 rides on Model 3
    p.clampModel = s == 1 ? 6.0f : 0.0f;
    p.position[2] = -230.0f;
    for (float& v : p.spread) v = 12.0f;
    p.colour[0] = 250.0f;
    p.colour[1] = 60.0f + s;
    p.ageA = 40.0f;
    p.ageB = 30.0f;
    p.speed = 25.0f;
    p.size = 2.0f;
    p.direction[1] = 15.0f;
    p.gravityY = -3.0f;
    p.rotation[2] = 30.0f;
    p.particleFogNear = -100.0f;
  }
  // Fire, trail and radial blur settings are likewise moved off their defaults; several are
  // negative or large, so the file must keep sign and magnitude.
  fx.fireOn = kFlagOn;
  scene->lighting.fireFogOn = kFlagOn;
  scene->lighting.fireFogNear = -50.0f;
  scene->lighting.fireFogFar = 40.0f;
  fx.fireColour[0] = 255.0f;
  fx.fireColour[1] = 120.0f;
  fx.firePosition[1] = -20.0f;
  fx.fireSize = 90.0f;
  fx.fireGravity[1] = 200.0f;
  fx.fireSpeed = 20.0f;
  // Slot flags follow different patterns: fire on even slots, star mode on slot 6 only, trail on
  // the first two. A file that stored one value for all slots could not reproduce them.
  for (int k = 0; k < kModelSlotCount; ++k) {
    scene->slots[k].slotFireOn = k % 2 == 0 ? kFlagOn : kFlagOff;
    scene->slots[k].starMode = k == 5 ? kFlagOn : kFlagOff;
    scene->slots[k].trailModelOn = k < 2 ? kFlagOn : kFlagOff;
  }
  fx.motionTrailOn = kFlagOn;
  fx.trailFade = 30.0f;
  fx.trailRate = 60.0f;
  fx.trailScroll = -5.0f;
  fx.radialBlurOn = kFlagOn;
  fx.radialBlurPasses = 3.0f;
  fx.radialBlurZoom = 2.0f;
  fx.radialBlurStrength = 100.0f;
  fx.radialBlurColour[1] = 0.5f;
  // Everything set so far becomes the key at frame 0. Only the changes made after this line differ
  // at the last key.
  AddKey(*scene, 0);
  fx.particles[0].colour[2] = 200.0f;  // the second key turns system 1 towards blue
  fx.fireColour[2] = 255.0f;
  AddKey(*scene, kLastKey);
  return scene;
}

std::string writeEffectsScene(const ScratchFolder& folder) {
  auto scene = effectsScene();
  const std::string path = folder.file("effects.vtrx");
  std::string error;
  // EXPECT rather than ASSERT, since a helper returning a value cannot use ASSERT. A failed write
  // still returns the path, and the render that follows then fails its exit-code check.
  EXPECT_TRUE(writeSceneFile(path, *scene, error)) << error;
  return path;
}

struct RunResult {
  int code;
  std::string err;
};

// Standard output is thrown away; only the exit code and the error text reach the test.
RunResult render(const std::vector<std::string>& arguments) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = runRenderCommand(arguments, out, err);
  return {code, err.str()};
}

// Every frame of a video, decoded, as one checksum line per frame.
std::string frameChecksums(const std::string& video) {
  // framemd5 prints one checksum line per decoded frame. grep drops the '#' header lines, and
  // stderr is discarded, so a failed decode yields an empty string.
  return testing::runCommand("ffmpeg -v error -i " + testing::quoted(video) +
                             " -f framemd5 - 2>/dev/null | grep -v '^#'");
}

TEST(EffectsSceneFile, EveryStoredEffectSettingComesBack) {
  ScratchFolder folder;
  auto written = effectsScene();
  const std::string path = folder.file("effects.vtrx");
  std::string error;
  ASSERT_TRUE(writeSceneFile(path, *written, error)) << error;
  auto read = makeSceneState();
  // A default reloader is passed; the test compares settings only, not loaded assets.
  AssetReloader noAssets;
  const SceneReadResult result = readSceneFile(path, *read, noAssets);
  ASSERT_TRUE(result.complete) << result.error;

  using Field = std::function<float(SceneState&)>;
  // Every getter returns float, so on/off flags and numbers are compared alike with exact
  // equality; the file must give back the very bits that were written.
  std::vector<std::pair<std::string, Field>> fields = {
      {"trail on", [](SceneState& s) { return s.effects.motionTrailOn; }},
      {"trail fade", [](SceneState& s) { return s.effects.trailFade; }},
      {"trail rate", [](SceneState& s) { return s.effects.trailRate; }},
      {"trail scroll", [](SceneState& s) { return s.effects.trailScroll; }},
      {"radial on", [](SceneState& s) { return s.effects.radialBlurOn; }},
      {"radial passes", [](SceneState& s) { return s.effects.radialBlurPasses; }},
      {"radial zoom", [](SceneState& s) { return s.effects.radialBlurZoom; }},
      {"radial strength", [](SceneState& s) { return s.effects.radialBlurStrength; }},
      {"radial green", [](SceneState& s) { return s.effects.radialBlurColour[1]; }},
      {"fire on", [](SceneState& s) { return s.effects.fireOn; }},
      {"fire fog", [](SceneState& s) { return s.lighting.fireFogOn; }},
      {"fire fog start", [](SceneState& s) { return s.lighting.fireFogNear; }},
      {"fire fog end", [](SceneState& s) { return s.lighting.fireFogFar; }},
      {"fire green", [](SceneState& s) { return s.effects.fireColour[1]; }},
      {"fire height", [](SceneState& s) { return s.effects.firePosition[1]; }},
      {"fire size", [](SceneState& s) { return s.effects.fireSize; }},
      {"fire gravity", [](SceneState& s) { return s.effects.fireGravity[1]; }},
      {"fire speed", [](SceneState& s) { return s.effects.fireSpeed; }},
  };
  for (int k = 0; k < kModelSlotCount; ++k) {
    const std::string n = std::to_string(k + 1);
    fields.push_back({"fire on model " + n, [k](SceneState& s) { return s.slots[k].slotFireOn; }});
    fields.push_back({"star " + n, [k](SceneState& s) { return s.slots[k].starMode; }});
  }
  for (int sys = 0; sys < 2; ++sys) {
    const std::string n = " of system " + std::to_string(sys + 1);
    auto p = [sys](SceneState& s) -> ParticleSettings& { return s.effects.particles[sys]; };
    fields.push_back({"on" + n, [p](SceneState& s) { return p(s).on; }});
    fields.push_back({"simple" + n, [p](SceneState& s) { return p(s).simple; }});
    fields.push_back({"count" + n, [p](SceneState& s) { return p(s).count; }});
    fields.push_back({"fog" + n, [p](SceneState& s) { return p(s).particleFogOn; }});
    fields.push_back({"clamp model" + n, [p](SceneState& s) { return p(s).clampModel; }});
    // The file holds the model, and the switch follows it.
    fields.push_back({"clamp switch" + n, [p](SceneState& s) { return p(s).clampOn; }});
  }
  // The keyed settings: particle systems 1 and 2, the fire, the trail switches, the radial blur
  // and the particle reset values, at frame 0 and at the last key.
  std::vector<int> keyed;
  // Channels are numbered from 1 and tracks indexed from 0, hence c - 1. These four ranges hold 90
  // channels, each checked for its starting value and its value at the last key.
  for (int c = 85; c <= 92; ++c) keyed.push_back(c);
  for (int c = 124; c <= 185; ++c) keyed.push_back(c);
  for (int c = 217; c <= 227; ++c) keyed.push_back(c);
  for (int c = 266; c <= 274; ++c) keyed.push_back(c);
  for (int c : keyed) {
    fields.push_back({"channel " + std::to_string(c),
                      [c](SceneState& s) { return s.keyframes.tracks[c - 1].initial; }});
    fields.push_back({"key of channel " + std::to_string(c),
                      [c](SceneState& s) { return s.keyframes.tracks[c - 1].keyValue[kLastKey]; }});
  }
  // SCOPED_TRACE labels any mismatch with the field's name, so one failing setting among many is
  // easy to find.
  for (auto& [name, value] : fields) {
    SCOPED_TRACE(name);
    EXPECT_EQ(value(*read), value(*written));
  }
  // After the load, playing the timeline brings the keyed settings back as they were keyed.
  ApplyTimelineFrame(*read, kLastKey - 1, true);
  EXPECT_EQ(read->effects.particles[0].colour[2], 200.0f);
  EXPECT_EQ(read->effects.particles[1].rotation[2], 30.0f);
  EXPECT_EQ(read->effects.fireColour[2], 255.0f);
  // The trail switch is a keyed setting, so after playing the timeline it must again be on for
  // slot 2.
  EXPECT_EQ(read->slots[1].trailModelOn, kFlagOn);
}

TEST(EffectsSceneFile, RendersIntoAVideoAndTheSameSeedGivesTheSameFrames) {
  ScratchFolder folder;
  const std::string scene = writeEffectsScene(folder);
  const std::string first = folder.file("first.avi");
  const std::string again = folder.file("again.avi");
  const std::string other = folder.file("other.avi");
  // A small 64x48 picture at 25 fps keeps the three renders quick; only the output file and the
  // seed vary between runs.
  const std::vector<std::string> common = {scene, "--size", "64x48", "--fps", "25"};
  auto run = [&](const std::string& video, const std::string& seed) {
    std::vector<std::string> arguments = common;
    arguments.insert(arguments.end(), {"-o", video, "--seed", seed});
    return render(arguments);
  };
  // Seed 3 is rendered twice and seed 4 once; every run must first be a well-formed video before
  // the frame contents are compared.
  for (const auto& [video, seed] : {std::pair{first, "3"}, {again, "3"}, {other, "4"}}) {
    SCOPED_TRACE(video);
    const RunResult r = run(video, seed);
    ASSERT_EQ(r.code, 0) << r.err;
    const testing::ProbedVideo v = testing::probeVideo(video);
    EXPECT_EQ(v.streams, 1);
    EXPECT_EQ(v.codec, "rawvideo");
    EXPECT_EQ(v.width, 64);
    EXPECT_EQ(v.height, 48);
    EXPECT_EQ(v.frameRate, "25/1");
    EXPECT_EQ(v.frames, kLastKey);
  }
  // The non-empty check comes first, so two failed decodes, which would both be empty, cannot pass
  // as equal.
  const std::string firstFrames = frameChecksums(first);
  ASSERT_FALSE(firstFrames.empty());
  EXPECT_EQ(firstFrames, frameChecksums(again));
  // Particles are the random part of these effects, so a different seed must change at least one
  // frame.
  EXPECT_NE(firstFrames, frameChecksums(other)) << "another seed draws other particles";
}

TEST(EffectsSceneFile, SeedOptionWantsAWholeNumber) {
  RenderOptions options;
  bool listOnly = false;
  std::ostringstream err;
  EXPECT_TRUE(
      parseRenderArguments({"s.vtrx", "-o", "o.avi", "--seed", "42"}, options, listOnly, err));
  EXPECT_EQ(options.seed, 42u);
  // Rejected inputs: a negative number, a non-number, an empty string, and 4294967296, which is
  // 2^32 and one past the largest 32-bit unsigned value.
  for (const char* wrong : {"-1", "x", "", "4294967296"}) {
    SCOPED_TRACE(wrong);
    RenderOptions rejected;
    std::ostringstream why;
    EXPECT_FALSE(
        parseRenderArguments({"s.vtrx", "-o", "o.avi", "--seed", wrong}, rejected, listOnly, why));
    // The error message must name the offending option, so the user can tell which argument was
    // refused.
    EXPECT_NE(why.str().find("--seed"), std::string::npos);
  }
}

}  // namespace
}  // namespace vantorix
