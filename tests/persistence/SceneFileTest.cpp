/*
 * Checks the scene file format end to end. Scenes are written with writeSceneFile through saved()
 * or with writeAs, then read back with readSceneFile or ReadSceneStream and compared by value,
 * byte offset and size. exact() turns off the load steps so a read only restores stored values;
 * plain reads also reload assets, rebuild and start replays, and RecordingReloader logs those
 * reloads in order. offsetOf gives the byte offset of a stream position, so tests can read or
 * corrupt single values. The last tests drive OpenScene, SaveScene and the info and convert
 * commands through a scripted HeadlessShell.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <sstream>

#include "persistence/RichScene.h"
#include "persistence/SceneCommands.h"
#include "platform/HeadlessShell.h"
#include "scene/ValueConventions.h"

namespace vantorix {
namespace {

using namespace vantorix::testing;

// Options for reading value for value: the chosen reader variant and no load steps, so nothing is
// reloaded, rebuilt or started after the read.
SceneReadOptions exact(SceneReader variant = SceneReader::Full) {
  SceneReadOptions options;
  options.variant = variant;
  options.loadSteps = false;
  return options;
}

// Every reload the reader asks for, as "kind:index:path".
class RecordingReloader : public AssetReloader {
 public:
  // Calls in the order the reader made them; begin and end are recorded bare, so a test can see
  // which reloads fall between them.
  std::vector<std::string> calls;
  void reloadBulletModel(int slot, const std::string& path) override { add("bullet", slot, path); }
  void reloadBulletTexture(int slot, const std::string& path) override {
    add("bulletTexture", slot, path);
  }
  void beginAssetReload() override { calls.push_back("begin"); }
  void endAssetReload() override { calls.push_back("end"); }
  void reloadSlotModel(int slot, const std::string& path) override { add("model", slot, path); }
  void reloadSlotSkin(int slot, const std::string& path) override { add("skin", slot, path); }
  void reloadStaticModel(int set, const std::string& path) override { add("static", set, path); }
  void reloadStaticSkin(int set, const std::string& path) override { add("staticSkin", set, path); }
  // The three terrain reloads have no slot or set and record index 0.
  void reloadMapTexture(const std::string& path) override { add("map", 0, path); }
  void reloadDetailTexture(const std::string& path) override { add("detail", 0, path); }
  void reloadHeightMap(const std::string& path) override { add("height", 0, path); }

 private:
  void add(const char* kind, int index, const std::string& path) {
    calls.push_back(std::string(kind) + ":" + std::to_string(index) + ":" + path);
  }
};

class SceneFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  AssetReloader none;

  // Saves through the real writer into the fixture's folder; a failure is only an EXPECT, so the
  // test goes on with the returned path.
  std::string saved(SceneState& scene, const std::string& name = "scene.vtrx") {
    std::string error;
    const std::string path = folder.file(name);
    EXPECT_TRUE(writeSceneFile(path, scene, error)) << error;
    return path;
  }
};

// Offset of stream position p (up to the motion tracks) in a version 13 file whose strings
// are all empty (one byte each), without shot entries or terrain paths: each string before p
// is 3 bytes shorter than a 4-byte value; the shot loop (positions 137-200) and the terrain
// paths (361-366) are absent.
size_t offsetOf(int position) {
  // Example: for position 233, slot 1's first position value, the 16 strings at 202 to 232 lie
  // before it and the shot loop is absent, so (233 - 64) * 4 - 16 * 3 = 628.
  int strings = 0;
  // Strings sit at every even position in these two runs: 16 from 202 to 232 and 20 from 540 to
  // 578. Those are the 36 one-byte strings that the size check counts.
  for (int p = 202; p <= 232 && p < position; p += 2) ++strings;
  for (int p = 540; p <= 578 && p < position; p += 2) ++strings;
  // With every shot count zero, the 64 positions 137 to 200 are not written, so later positions
  // move back 64 values; the six terrain-path positions 361 to 366 are absent in the same way.
  const int shotLoop = position > 200 ? 64 : 0;
  const int terrainPaths = position > 366 ? 6 : 0;
  return static_cast<size_t>(position - shotLoop - terrainPaths) * 4 -
         static_cast<size_t>(strings) * 3;
}

// Write, read with exact(), write again: identical bytes show that every group is read and written
// with the same layout and width.
TEST_F(SceneFileTest, RichVersion13SceneRoundTripsBitForBit) {
  auto rich = makeRichScene();
  const std::string first = saved(*rich, "first.vtrx");
  auto copy = makeSceneState();
  ASSERT_TRUE(readSceneFile(first, *copy, none, exact()).complete);
  const std::string second = saved(*copy, "second.vtrx");
  EXPECT_EQ(fileBytes(first), fileBytes(second));

  // Spot checks that the values themselves came back, not just the same bytes.
  EXPECT_EQ(copy->keyframes.keyCount, 3);
  // keyFrames is used from index 1 here: [2] holds 250 and [3] the last key frame.
  EXPECT_EQ(copy->keyframes.keyFrames[3], kLastKeyFrame);
  // Channels spread over the whole table are each compared at frame 250, where the second key was
  // set.
  for (int channel : {1, 92, 97, 123, 153, 185, 227, 277, 313}) {
    EXPECT_EQ(copy->keyframes.tracks[channel - 1].keyValue[250],
              rich->keyframes.tracks[channel - 1].keyValue[250])
        << channel;
  }
  EXPECT_EQ(copy->flightPaths[7].channels[8][1], rich->flightPaths[7].channels[8][1]);
  EXPECT_EQ(copy->motionTracks[8].samples[5][2], rich->motionTracks[8].samples[5][2]);
  EXPECT_EQ(copy->environment.detailTexturePath.path, "Maps/detail.jpgXX");
  EXPECT_EQ(copy->slots[3].ambientLight[2], rich->slots[3].ambientLight[2]);
}

// Each marker goes into one field so its stream position can be checked; position 0 holds the
// version, 13.
TEST_F(SceneFileTest, ValuesSitAtTheirStreamPositions) {
  auto scene = makeSceneState();
  scene->slots[0].ambientLight[0] = 11.0f;
  scene->slots[0].lightsOverlay = 12.0f;
  scene->environment.planetKeyRotate = 13.0f;
  scene->effects.bulletsOn = 14.0f;
  scene->slots[0].position[0] = 15.0f;
  scene->slots[7].position[2] = 16.0f;
  scene->effects.motionTrailOn = 17.0f;
  scene->environment.skyBoxType = 18.0f;
  scene->navigation.cameraSliderHeading = 19.0f;
  scene->keyframes.tracks[312].initial = 20.0f;
  scene->slots[0].slotFireOn = 21.0f;
  scene->keyframes.builtLength = 7;
  const std::vector<uint8_t> bytes = fileBytes(saved(*scene));

  const struct {
    int position;
    float value;
  } floats[] = {{0, 13.0f},   {1, 11.0f},   {57, 12.0f},  {65, 13.0f},  {128, 14.0f}, {233, 15.0f},
                {256, 16.0f}, {320, 17.0f}, {539, 18.0f}, {726, 19.0f}, {836, 21.0f}, {930, 20.0f}};
  // Example: position 836 lies after all 36 strings and both absent runs, so it sits at (836 - 70)
  // * 4 - 108 = 2956.
  for (const auto& f : floats) {
    EXPECT_EQ(floatAt(bytes, offsetOf(f.position)), f.value) << "position " << f.position;
  }
  // Positions 629 and 630 both hold the built length 7 as 32-bit ints, so they are read with
  // intAt. The expected size below works out to 3372 bytes.
  EXPECT_EQ(intAt(bytes, offsetOf(629)), 7);
  EXPECT_EQ(intAt(bytes, offsetOf(630)), 7);
  // 825 four-byte values, 36 one-byte empty strings, nine replay lengths.
  EXPECT_EQ(bytes.size(), 825u * 4 + 36 + 9 * 4);
}

// A shot adds 56 bytes (14 values), a motion-track sample 48 (12 values) and a key 1144 (286
// values); here five shots, four camera samples and two keys are added.
TEST_F(SceneFileTest, SizeGrowsByTheDocumentedAmountsPerRecord) {
  auto scene = makeSceneState();
  const size_t empty = fileBytes(saved(*scene)).size();
  scene->flightPaths[2].shotCount = 5;
  cameraTrack(*scene).replayLength = 4;
  AddKey(*scene, 10);
  AddKey(*scene, 20);
  EXPECT_EQ(fileBytes(saved(*scene)).size(), empty + 5 * 56 + 4 * 48 + 2 * 1144);
}

// Which groups each version brings: a group absent from the version keeps the reader's
// value (zero here).
TEST_F(SceneFileTest, VersionGatesDecideWhichGroupsAreRead) {
  // since is the first version whose files hold the probed group.
  struct Probe {
    const char* name;
    float since;
    float (*value)(SceneState&);
  };
  const Probe probes[] = {
      {"slot positions", 2, [](SceneState& s) { return s.slots[2].position[1]; }},
      {"background spin", 3, [](SceneState& s) { return s.environment.terrainRotation[2]; }},
      {"planet initials", 4, [](SceneState& s) { return s.keyframes.tracks[300].initial; }},
      {"flights", 5, [](SceneState& s) { return float(s.flightPaths[4].channels[6][1]); }},
      {"camera slider initials", 5, [](SceneState& s) { return s.keyframes.tracks[96].initial; }},
      {"particle 154 initial", 5, [](SceneState& s) { return s.keyframes.tracks[153].initial; }},
      {"particle 154 keys", 5, [](SceneState& s) { return s.keyframes.tracks[153].keyValue[100]; }},
      {"scale initials", 6, [](SceneState& s) { return s.keyframes.tracks[4].initial; }},
      {"scale keys", 6, [](SceneState& s) { return s.keyframes.tracks[4].keyValue[250]; }},
      {"particle fog", 7, [](SceneState& s) { return s.effects.particles[0].particleFogOn; }},
      {"planet rotation mode", 8, [](SceneState& s) { return s.environment.planetKeyRotate; }},
      {"planet rotation initials", 8,
       [](SceneState& s) { return s.keyframes.tracks[285].initial; }},
      {"planet keys", 8, [](SceneState& s) { return s.keyframes.tracks[290].keyValue[100]; }},
      {"fire", 9, [](SceneState& s) { return s.effects.fireColour[1]; }},
      {"fire keys", 9, [](SceneState& s) { return s.keyframes.tracks[220].keyValue[100]; }},
      {"lights on/off", 10, [](SceneState& s) { return s.slots[4].lightsOverlay; }},
      {"ambient light", 11, [](SceneState& s) { return s.slots[6].ambientLight[0]; }},
      {"stars", 12, [](SceneState& s) { return s.slots[3].starMode; }},
      {"camera sliders", 13, [](SceneState& s) { return s.navigation.cameraOffset[1]; }},
      {"camera slider keys", 13,
       [](SceneState& s) { return s.keyframes.tracks[95].keyValue[250]; }},
  };
  auto rich = makeRichScene();
  for (int whole = 1; whole <= 13; ++whole) {  // every gate between its two neighbours
    const float version = static_cast<float>(whole);
    const std::string path = folder.file("v.vtrx");
    writeAs(path, *rich, version);
    auto read = makeSceneState();
    ASSERT_TRUE(readSceneFile(path, *read, none, exact()).complete) << version;
    // The version read back is the one the file was written with, not 13.
    EXPECT_EQ(read->sceneVersion, version);
    for (const Probe& probe : probes) {
      // A group newer than the file must not be read, so its field keeps the fresh state's zero;
      // for example, "stars" (since 12) reads 0 from version 11 and the rich value from 12 and 13.
      const float expected = version >= probe.since ? probe.value(*rich) : 0.0f;
      EXPECT_EQ(probe.value(*read), expected) << probe.name << " in version " << version;
    }
    // Groups of every version, after the gated ones, still land where they belong.
    EXPECT_EQ(read->keyframes.keyFrames[2], 250) << version;
    EXPECT_EQ(read->slots[7].skinPath, rich->slots[7].skinPath) << version;
    EXPECT_EQ(read->keyframes.tracks[230].keyValue[kLastKeyFrame],
              rich->keyframes.tracks[230].keyValue[kLastKeyFrame])
        << version;
  }
}

// Each variant writes its own layout and reads it back with the matching reader; in the table,
// every group the sequence reader skips is skipped by the demo reader too.
TEST_F(SceneFileTest, SequenceAndDemoReadersSkipTheirGroups) {
  struct Probe {
    const char* name;
    bool sequenceReads, demoReads;
    float (*value)(SceneState&);
  };
  const Probe probes[] = {
      {"ambient light", false, false, [](SceneState& s) { return s.slots[1].colourLight[2]; }},
      {"camera slider live", false, false,
       [](SceneState& s) { return s.navigation.cameraSliderPitch; }},
      {"camera initials 96", false, false,
       [](SceneState& s) { return s.keyframes.tracks[95].initial; }},
      {"camera keys 97", false, false,
       [](SceneState& s) { return s.keyframes.tracks[96].keyValue[100]; }},
      {"fire on slot 2", false, false, [](SceneState& s) { return s.slots[1].slotFireOn; }},
      {"lights on/off", true, false, [](SceneState& s) { return s.slots[0].lightsOverlay; }},
      {"scale initials", true, false, [](SceneState& s) { return s.keyframes.tracks[0].initial; }},
      {"particles 2", true, false, [](SceneState& s) { return s.effects.particles[1].simple; }},
      {"fire on slot 1", true, false, [](SceneState& s) { return s.slots[0].slotFireOn; }},
      {"fire initials", true, false, [](SceneState& s) { return s.keyframes.tracks[218].initial; }},
      {"particle 2 keys", true, false,
       [](SceneState& s) { return s.keyframes.tracks[170].keyValue[250]; }},
      {"camera keys 93", true, true,
       [](SceneState& s) { return s.keyframes.tracks[92].keyValue[250]; }},
      {"scale keys", true, true, [](SceneState& s) { return s.keyframes.tracks[3].keyValue[250]; }},
      {"planet keys", true, true,
       [](SceneState& s) { return s.keyframes.tracks[300].keyValue[250]; }},
      {"particle fog", true, true,
       [](SceneState& s) { return s.effects.particles[0].particleFogOn; }},
  };
  auto rich = makeRichScene();
  for (SceneReader variant : {SceneReader::Sequence, SceneReader::Demo}) {
    const bool demo = variant == SceneReader::Demo;
    const std::string path = folder.file("variant.vtrx");
    writeAs(path, *rich, 13.0f, variant);
    auto read = makeSceneState();
    ASSERT_TRUE(readSceneFile(path, *read, none, exact(variant)).complete);
    for (const Probe& probe : probes) {
      // A skipped group keeps the fresh state's zero, and a group that is read matches the rich
      // scene.
      const bool reads = demo ? probe.demoReads : probe.sequenceReads;
      EXPECT_EQ(probe.value(*read), reads ? probe.value(*rich) : 0.0f)
          << probe.name << (demo ? " (demo)" : " (sequence)");
    }
    // The motion tracks at the end still line up in both layouts, which shows each skipped group
    // was skipped whole.
    EXPECT_EQ(read->motionTracks[8].samples[0][2], rich->motionTracks[8].samples[0][2]);
  }
}

// The cuts fall inside the version (2 bytes), early in the slot data (200), mid-file, and one byte
// short of the end; each one must fail rather than read past the data.
TEST_F(SceneFileTest, ShortFilesStopWithOneMessageAndKeepWhatWasRead) {
  auto rich = makeRichScene();
  const std::vector<uint8_t> whole = fileBytes(saved(*rich));
  const size_t cuts[] = {2, 200, whole.size() / 2, whole.size() - 1};
  for (size_t cut : cuts) {
    const std::string path = folder.file("short.vtrx");
    putBytes(path, std::vector<uint8_t>(whole.begin(), whole.begin() + long(cut)));
    auto read = makeSceneState();
    RecordingReloader reloader;
    // Default options, so the load steps would run on a complete read; after a short read none of
    // them may run.
    const SceneReadResult result = readSceneFile(path, *read, reloader);
    EXPECT_FALSE(result.complete) << cut;
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("ends before"), std::string::npos) << result.error;
    EXPECT_EQ(read->keyframes.builtSegments, 0) << "no rebuild after a short read";
    EXPECT_FALSE(read->timelinePlaying);
    // 200 bytes already cover position 1, slot 1's first ambient value at bytes 4 to 7, so values
    // read before the cut are kept.
    if (cut >= 200) {
      EXPECT_EQ(read->slots[0].ambientLight[0], rich->slots[0].ambientLight[0]);
    }
    // Files cut before their middle never reach the bracketed asset reload, so no "begin" is
    // recorded.
    if (cut < whole.size() / 2) {
      EXPECT_TRUE(std::find(reloader.calls.begin(), reloader.calls.end(), "begin") ==
                  reloader.calls.end());
    }
  }
}

// The in-memory archive (the fuzzer's) reads a block exactly as the file reader reads the
// file, across refills of its buffer, and stops at the block's end the same way.
TEST_F(SceneFileTest, MemoryArchiveReadsLikeTheFile) {
  auto rich = makeRichScene();
  // 70 more keys at 1144 bytes each add about 80 KB, more than one 64 KiB buffer, so the memory
  // reader has to refill at least once.
  for (int frame = 1; frame <= 70; ++frame) AddKey(*rich, frame);  // past one 64 KiB buffer
  const std::vector<uint8_t> whole = fileBytes(saved(*rich, "rich.vtrx"));
  ASSERT_GT(whole.size(), size_t{1} << 16);

  auto fromMemory = makeSceneState();
  ArchiveReader block("block.vtrx", whole.data(), whole.size());
  ASSERT_TRUE(block.opened());
  ASSERT_TRUE(ReadSceneStream(block, *fromMemory, none, exact()).complete);
  // Nothing is left over, so the reader consumed exactly the scene's bytes.
  EXPECT_EQ(block.remaining(), 0u);
  EXPECT_EQ(fileBytes(saved(*fromMemory, "again.vtrx")), whole);

  for (size_t cut : {size_t{0}, size_t{3}, whole.size() / 2, whole.size() - 1}) {
    auto read = makeSceneState();
    // A cut of 0 passes a null pointer with length 0, which is an empty block; every cut must
    // report the block's name, just as a file reports its path.
    ArchiveReader shortBlock("block.vtrx", cut ? whole.data() : nullptr, cut);
    const SceneReadResult result = ReadSceneStream(shortBlock, *read, none);
    EXPECT_FALSE(result.complete) << cut;
    // rfind with position 0 checks that the error starts with the block name and "the file ends
    // before".
    EXPECT_EQ(result.error.rfind("block.vtrx: the file ends before", 0), 0u) << result.error;
  }
}

// Each case patches one count or frame in a valid one-key file and checks that the read stops with
// a message naming both the value and the file.
TEST_F(SceneFileTest, CountsBeyondTheArraysAreRefusedBeforeTheyAreUsed) {
  auto scene = makeSceneState();
  scene->flightPaths[0].shotCount = 0;
  AddKey(*scene, 10);
  const std::vector<uint8_t> good = fileBytes(saved(*scene));
  // offsetOf(628) = (628 - 70) * 4 - 36 * 3 = 2124, and offsetOf(931) = 3336, where the nine
  // 4-byte replay lengths start; the first key's frame follows them at 3372.
  const size_t keyCountAt = offsetOf(628);
  const size_t firstTrackAt = offsetOf(931);
  const size_t firstKeyAt = firstTrackAt + 9 * 4;
  struct Case {
    const char* name;
    size_t offset;
    int32_t value;
    const char* says;
  };
  const Case cases[] = {
      {"key count", keyCountAt, 10001, "the key count is 10001"},
      {"negative key count", keyCountAt, -1, "the key count is -1"},
      {"key frame", firstKeyAt, 10000, "key 1 is at frame 10000"},
      {"key frame zero", firstKeyAt, 0, "key 1 is at frame 0"},
      {"shot count", offsetOf(123), 36551, "a shot count is 36551"},
      {"track length", firstTrackAt + 8 * 4, 16551, "a motion-track length is 16551"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    putIntAt(bad, c.offset, c.value);
    const std::string path = folder.file("bad.vtrx");
    putBytes(path, bad);
    auto read = makeSceneState();
    const SceneReadResult result = readSceneFile(path, *read, none);
    EXPECT_FALSE(result.complete) << c.name;
    EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    // The refusal comes before the bad count or frame is used, so the scene holds at most the one
    // real key.
    EXPECT_LE(read->keyframes.keyCount, 1) << c.name;
  }
}

TEST_F(SceneFileTest, StringLongerThanTheFileIsRefused) {
  auto scene = makeSceneState();
  std::vector<uint8_t> bytes = fileBytes(saved(*scene));
  const size_t stringAt = offsetOf(202);  // slot 1's bullet model path, empty
  bytes[stringAt] = 0xFF;                 // 0xFF 0xFFFF then a 4-byte length
  // Inserted after the first 0xFF, the bytes FF FF select the 4-byte form, whose little-endian
  // value 0x40000000 is about 1 GiB, far more than the few kilobytes of file that remain.
  bytes.insert(bytes.begin() + long(stringAt) + 1, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40});
  const std::string path = folder.file("long.vtrx");
  putBytes(path, bytes);
  const SceneReadResult result = readSceneFile(path, *makeSceneState(), none);
  EXPECT_FALSE(result.complete);
  EXPECT_NE(result.error.find("longer than the rest of the file"), std::string::npos)
      << result.error;
}

TEST_F(SceneFileTest, LongStringsUseTheWiderLengthPrefixes) {
  auto scene = makeSceneState();
  const struct {
    size_t length;
    std::vector<uint8_t> prefix;
  } cases[] = {{254, {254}},
               {255, {0xFF, 0xFF, 0x00}},
               {65533, {0xFF, 0xFD, 0xFF}},
               {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}};
  for (const auto& c : cases) {
    scene->slots[0].bulletModelPath.assign(c.length, 'a');
    const std::string path = saved(*scene);
    const std::vector<uint8_t> bytes = fileBytes(path);
    const size_t at = offsetOf(202);
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin() + long(at))) << c.length;
    auto read = makeSceneState();
    ASSERT_TRUE(readSceneFile(path, *read, none, exact()).complete);
    // The full length comes back, showing each prefix form is decoded as it was written.
    EXPECT_EQ(read->slots[0].bulletModelPath.size(), c.length);
  }
}

TEST_F(SceneFileTest, LoadStepsReloadFromCutPathsRebuildAndStartReplays) {
  auto rich = makeRichScene();
  const std::string path = saved(*rich);
  auto read = makeSceneState();
  read->slots[2].modelLoaded = kFlagOn;
  RecordingReloader reloader;
  ASSERT_TRUE(readSceneFile(path, *read, reloader).complete);

  const std::vector<std::string>& calls = reloader.calls;
  // 16 bullet reloads (model and texture for each of 8 slots), begin, 8 models, 8 skins, 4 static
  // reloads, 3 terrain reloads and end make 41 calls.
  ASSERT_EQ(calls.size(), 16u + 2 + 16 + 4 + 3);
  EXPECT_EQ(calls[0], "bullet:0:Models/Bullet0.3ds");  // cut to its stored length
  EXPECT_EQ(calls[1], "bulletTexture:0:Textures/B0.jpg");
  EXPECT_EQ(calls[16], "begin");
  EXPECT_EQ(calls[17], "model:0:Models/Model0.3ds");
  // The indices follow from that order: models from 17, skins from 25, static from 33, terrain
  // from 37.
  EXPECT_EQ(calls[25], "skin:0:Textures/Skin0.jpg");
  EXPECT_EQ(calls[33], "static:0:Models/Blocks0.3ds");
  EXPECT_EQ(calls[37], "map:0:Maps/map.jpg");
  // Cut to its stored length of 15, which drops the "XX".
  EXPECT_EQ(calls[38], "detail:0:Maps/detail.jpg");
  EXPECT_EQ(calls[39], "height:0:Maps/height.raw");
  EXPECT_EQ(calls[40], "end");

  EXPECT_EQ(read->slots[2].modelLoaded, kFlagOff);
  EXPECT_EQ(read->slots[4].bulletRing.shotsLoaded, kFlagOn);
  EXPECT_EQ(read->flightPaths[4].shotPlaying, kFlagOn);
  EXPECT_EQ(read->navigation.cameraPlaying, kFlagOn);
  EXPECT_EQ(read->navigation.cameraHandedOver, kFlagOn);
  EXPECT_EQ(read->environment.terrainChoice, 0.0f);  // a user height map replaces the choice
  // Three keys give three built segments, ending at the last key's frame.
  EXPECT_EQ(read->keyframes.builtSegments, 3);
  EXPECT_EQ(read->keyframes.builtLength, kLastKeyFrame);
}

TEST_F(SceneFileTest, FlightsTheFileHoldsReplayFromTheirFirstSampleAfterALoad) {
  auto scene = makeSceneState();
  // Slot 3 was flown; slot 4 was flown but handed over nothing; slot 5 holds samples but was
  // never flown (another scene's leftovers).
  scene->slots[2].flightRecorded = kFlagOn;
  // Comments count slots from 1 and the code from 0, so "slot 3" is slots[2].
  scene->motionTracks[2].replayLength = 5;
  scene->slots[3].flightRecorded = kFlagOn;
  scene->motionTracks[4].replayLength = 5;
  const std::string path = saved(*scene);

  auto read = makeSceneState();
  read->slots[5].flying = kFlagOn;  // a flight under way when the file is opened
  // A leftover sample position, which the load must reset to 0.
  read->motionTracks[2].sampleIndex = 3;
  ASSERT_TRUE(readSceneFile(path, *read, none).complete);
  // Only slot 3, which is both recorded and holding samples, replays; it is shown and starts from
  // sample 0.
  EXPECT_EQ(read->slots[2].flightPlaying, kFlagOn);
  EXPECT_EQ(read->slots[2].flightHandedOver, kFlagOn);
  EXPECT_EQ(read->slots[2].slotShown, kFlagOn);
  EXPECT_EQ(read->motionTracks[2].sampleIndex, 0);
  for (int k : {3, 4, 5}) {
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    EXPECT_EQ(read->slots[k].flightPlaying, kFlagOff);
    EXPECT_EQ(read->slots[k].slotShown, kFlagOff);
  }
  EXPECT_EQ(read->slots[5].flying, kFlagOff) << "the flight ended with its scene";

  // Reading a file to inspect it starts nothing.
  auto inspected = makeSceneState();
  ASSERT_TRUE(readSceneFile(path, *inspected, none, exact()).complete);
  EXPECT_EQ(inspected->slots[2].flightPlaying, kFlagOff);
}

TEST_F(SceneFileTest, TimelinePlaysAfterALoadByTheRecordingsItHolds) {
  struct Case {
    const char* name;
    bool keys;
    int32_t slot1, slot2, camera;
    bool plays;
  };
  // Each case gives whether one key at frame 20 exists, the replay lengths of the first two motion
  // tracks and of the camera track, and whether the timeline should play.
  const Case cases[] = {
      {"nothing", false, 0, 0, 0, true},           {"keys only", true, 0, 0, 0, true},
      {"slot 1 flight", true, 2, 0, 0, false},     {"slot 2 flight", false, 0, 5, 0, false},
      {"camera path", false, 0, 0, 2, false},      {"keys and camera", true, 3, 0, 2, true},
      {"one-sample tracks", false, 1, 1, 1, true},
  };
  for (const Case& c : cases) {
    auto scene = makeSceneState();
    if (c.keys) AddKey(*scene, 20);
    scene->motionTracks[0].replayLength = c.slot1;
    scene->motionTracks[1].replayLength = c.slot2;
    cameraTrack(*scene).replayLength = c.camera;
    const std::string path = saved(*scene);
    auto read = makeSceneState();
    ASSERT_TRUE(readSceneFile(path, *read, none).complete);
    EXPECT_EQ(read->timelinePlaying, c.plays) << c.name;
    // The camera path starts whenever its track has at least one sample, whether or not the
    // timeline plays.
    EXPECT_EQ(flagOn(read->navigation.cameraPlaying), c.camera >= 1) << c.name;
  }
}

TEST_F(SceneFileTest, OpenSceneAsksWithTheRightDialogAndLoads) {
  auto rich = makeRichScene();
  const std::string path = saved(*rich);
  auto scene = makeSceneState();
  HeadlessShell shell;
  // Scripted answer, accepted with this path; the shell returns it as the dialog's result and
  // records the request.
  shell.fileAnswers.push_back({true, path});
  OpenScene(*scene, shell, none);
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  EXPECT_EQ(shell.fileRequests[0].title, "Vantorix Files");
  EXPECT_EQ(shell.fileRequests[0].filter, "Vantorix Files(*.vtrx)|*.vtrx||");
  EXPECT_FALSE(shell.fileRequests[0].save);
  EXPECT_TRUE(shell.messages.empty());
  // The rich scene's three keys arrived.
  EXPECT_EQ(scene->keyframes.keyCount, 3);
  EXPECT_TRUE(scene->timelinePlaying);  // keys and a camera path
}

TEST_F(SceneFileTest, CancelledOpenEmptiesTheKeyTableOnly) {
  auto scene = makeRichScene();
  const float live = scene->slots[0].position[0];
  HeadlessShell shell;  // no scripted answer: the dialog is cancelled
  OpenScene(*scene, shell, none);
  // Cancelling still clears the keys and their built timeline, but live values such as slot 1's
  // position stay.
  EXPECT_EQ(scene->keyframes.keyCount, 0);
  EXPECT_EQ(scene->keyframes.builtLength, 0);
  EXPECT_EQ(scene->keyframes.tracks[24].keyValue[100], 0.0f);
  EXPECT_EQ(scene->slots[0].position[0], live);
  EXPECT_TRUE(shell.messages.empty());
  // A key added now is built at once.
  AddKey(*scene, 40);
  // The emptied table takes new keys at once: the first AddKey builds one segment ending at frame
  // 40.
  EXPECT_EQ(scene->keyframes.builtSegments, 1);
  EXPECT_EQ(scene->keyframes.builtLength, 40);
}

TEST_F(SceneFileTest, OpenReportsAMissingFile) {
  auto scene = makeSceneState();
  HeadlessShell shell;
  shell.fileAnswers.push_back({true, folder.file("missing.vtrx")});
  OpenScene(*scene, shell, none);
  ASSERT_EQ(shell.messages.size(), 1u);
  // The message quotes the path and says it could not be opened.
  EXPECT_NE(shell.messages[0].text.find("missing.vtrx\" could not be opened"), std::string::npos);
}

TEST_F(SceneFileTest, SaveSceneUsesTheSaveDialogAndAddsTheExtension) {
  auto scene = makeRichScene();
  HeadlessShell shell;
  // The answer has no extension, so the saved file gets ".vtrx" appended.
  shell.fileAnswers.push_back({true, folder.file("named")});
  SaveScene(*scene, shell);
  ASSERT_EQ(shell.fileRequests.size(), 1u);
  const FileChooserRequest& request = shell.fileRequests[0];
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.title, "Vantorix Files");
  EXPECT_EQ(request.filter, "Vantorix Files (*.vtrx) | *.vtrx | All Files (*.*) | *.*||");
  EXPECT_EQ(request.defaultExtension, "vtrx");
  EXPECT_EQ(request.initialName, "*.vtrx");
  EXPECT_TRUE(std::filesystem::exists(folder.file("named.vtrx")));
  // Saving stamps the scene with the version it writes.
  EXPECT_EQ(scene->sceneVersion, 13.0f);
}

TEST_F(SceneFileTest, FailedSaveKeepsThePreviousFile) {
  auto small = makeSceneState();
  const std::string path = saved(*small);
  const std::vector<uint8_t> before = fileBytes(path);

  // Let the process write no file above 64 KiB; the rich scene needs more.
  rlimit old{};
  // The old limit and SIGXFSZ handler are kept so both can be restored. With SIGXFSZ ignored, a
  // write past the limit fails instead of ending the process.
  getrlimit(RLIMIT_FSIZE, &old);
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  limited.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  auto rich = makeRichScene();
  // Each path's 1000 shots add 56,000 bytes; with at least eight paths (flightPaths[7] exists
  // elsewhere), the scene needs well over 64 KiB.
  for (int k = 0; k < kFlightPathCount; ++k) rich->flightPaths[k].shotCount = 1000;
  std::string error;
  const bool written = writeSceneFile(path, *rich, error);
  // The limit and the handler are restored before any assertion can end the test.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
  EXPECT_EQ(fileBytes(path), before);
  // Only scene.vtrx may remain in the folder.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1) << "the temporary file is removed";
}

TEST_F(SceneFileTest, InfoPrintsOneItemPerLine) {
  auto scene = makeSceneState();
  // The stored length 19 cuts the path to "Models/Spitfire.3ds", as the expected output shows; 28
  // and 17 are the full lengths of the other two paths.
  scene->slots[1].modelPath = "Models/Spitfire.3dsJUNK";
  scene->slots[1].modelPathLength = 19.0f;
  scene->slots[1].skinPath = "Textures/SpitfireTexture.jpg";
  scene->slots[1].skinPathLength = 28.0f;
  scene->staticSets[0].modelPath = "Models/Blocks.3ds";
  scene->staticSets[0].modelPathLength = 17.0f;
  AddKey(*scene, 30);
  AddKey(*scene, 60);
  scene->motionTracks[8].replayLength = 12;
  scene->flightPaths[2].shotCount = 4;
  const std::string path = saved(*scene);

  std::ostringstream out, err;
  // true selects the tab-separated form: one line each for version, key count and built length,
  // then the key frames, eight model lines, two static lines, nine track lengths and eight shot
  // counts.
  ASSERT_EQ(runSceneInfo({path}, true, out, err), 0) << err.str();
  std::string expected =
      "version\t13\nkeys\t2\nbuiltLength\t60\nkeyFrame\t1\t30\nkeyFrame\t2\t60\n"
      "model\t1\t\t\nmodel\t2\tModels/Spitfire.3ds\tTextures/SpitfireTexture.jpg\n";
  for (int k = 3; k <= 8; ++k) expected += "model\t" + std::to_string(k) + "\t\t\n";
  expected += "static\t1\tModels/Blocks.3ds\t\nstatic\t2\t\t\n";
  for (int k = 1; k <= 9; ++k) {
    expected += "track\t" + std::to_string(k) + "\t" + (k == 9 ? "12" : "0") + "\n";
  }
  for (int k = 1; k <= 8; ++k) {
    expected += "shots\t" + std::to_string(k) + "\t" + (k == 3 ? "4" : "0") + "\n";
  }
  EXPECT_EQ(out.str(), expected);

  std::ostringstream text, textErr;
  // Text form with one readable and one missing file: the exit code is 1, yet the readable file is
  // still printed.
  EXPECT_EQ(runSceneInfo({path, folder.file("none.vtrx")}, false, text, textErr), 1);
  EXPECT_NE(text.str().find("Models/Spitfire.3ds   skin Textures/SpitfireTexture.jpg"),
            std::string::npos)
      << text.str();
  EXPECT_NE(textErr.str().find("none.vtrx\" could not be opened"), std::string::npos);
}

TEST_F(SceneFileTest, ConvertWritesVersion13AndKeepsVersion13FilesByteForByte) {
  auto rich = makeRichScene();
  const std::string v13 = saved(*rich, "v13.vtrx");
  std::ostringstream err;
  ASSERT_EQ(runSceneConvert(v13, folder.file("again.vtrx"), err), 0) << err.str();
  // A version 13 file passes through conversion unchanged.
  EXPECT_EQ(fileBytes(v13), fileBytes(folder.file("again.vtrx")));

  const std::string v6 = folder.file("v6.vtrx");
  writeAs(v6, *rich, 6.0f);
  ASSERT_EQ(runSceneConvert(v6, folder.file("from6.vtrx"), err), 0) << err.str();
  auto read = makeSceneState();
  ASSERT_TRUE(readSceneFile(folder.file("from6.vtrx"), *read, none, exact()).complete);
  EXPECT_EQ(read->sceneVersion, 13.0f);
  EXPECT_EQ(read->keyframes.tracks[3].keyValue[250], rich->keyframes.tracks[3].keyValue[250]);
  EXPECT_EQ(read->slots[0].ambientLight[0], 0.0f);  // not in version 6

  // A missing input makes the command return 1.
  EXPECT_EQ(runSceneConvert(folder.file("none.vtrx"), folder.file("x.vtrx"), err), 1);
}

}  // namespace
}  // namespace vantorix
