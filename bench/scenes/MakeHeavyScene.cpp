// vantorix-heavy-scene: writes the benchmark scenes into one folder:
//   Heavy.vtrx       everything the program draws at once: eight craft in all eight slots, both
//                    static sets as grids of 10 x 10 x 10 copies (a field of blocks and one of
//                    asteroids that the camera flies into), all six planets with the Earth's
//                    clouds, a terrain, the three particle systems and fire, under the star
//                    sky box, for 200 frames;
//   SetSpread.vtrx   one static set of 25 x 25 x 25 blocks spread wide around the camera;
//   SetOverlap.vtrx  the same set with no spacing: every copy on the same spot;
//   Effects.vtrx     every effect at once around three craft: the three particle systems, fire,
//                    the motion-blur trail of two slots and slot 1's radial blur.
// Each is read with `--reader sequence`.
//   vantorix-heavy-scene <program directory> <output folder>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Composer.h"
#include "app/StartUpScene.h"
#include "assets/CollisionShapes.h"
#include "assets/ModelData.h"
#include "persistence/Archive.h"
#include "persistence/SceneFile.h"
#include "platform/EglContext.h"
#include "platform/HeadlessShell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"

namespace {

using namespace vantorix;
using sequences::Composer;
using sequences::Vec3;

constexpr int kFrames = 200;

void heavy(Composer& c) {
  const char* craft[8][2] = {
      {"Models/Enterprise.3ds", "Textures/EnterpriseTexture.jpg"},
      {"Models/EnterpriseD.3ds", "Textures/EnterpriseDTexture.jpg"},
      {"Models/Spitfire.3ds", "Textures/SpitfireTexture.jpg"},
      {"Models/X-wing.3ds", "Textures/XWDOWN.jpg"},
      {"Models/TieFighterMk1.3ds", "Textures/coolshine.jpg"},
      {"Models/Viper.3ds", "Textures/vipertail.jpg"},
      {"Models/RaptorMK1.3ds", "Textures/raptorHull.jpg"},
      {"Models/StarDestroyer.3ds", "Textures/White.jpg"},
  };
  for (int slot = 1; slot <= 8; ++slot) c.cast(slot, craft[slot - 1][0], craft[slot - 1][1]);
  c.sky(skyBoxTypes::kUniverseOfStars);
  c.terrain(terrainChoices::kMountains, true);
  const Vec3 planets[6] = {{0, -150000, 150000},       {90000, 30000, -200000},
                           {-120000, 40000, -250000},  {200000, 90000, -400000},
                           {-250000, -60000, -300000}, {60000, 120000, -180000}};
  for (int p = 0; p < 6; ++p) c.planet(p, planets[p], 2);
  c.earthClouds();
  // The camera flies into both fields: part of each is in view, part beside and behind it.
  // A grid runs from where its position puts copy (0, 0, 0) (200 to the right and 600 ahead
  // of it) towards -x, -y and -z.
  c.staticSet(1, "Models/Blocks.3ds", "Textures/coolshine.jpg", {600, 240, 800}, {200, 60, 200}, 10,
              1);
  c.staticSet(2, "Models/Asteroids.3ds", "Textures/Moon.jpg", {800, -100, 500}, {220, 40, 220}, 10,
              1);
  c.fireOnSlot1({0, 0, 40}, 120, {255, 140, 40});
  c.particles(1, {0, 0, -200}, {255, 200, 120}, 2000);
  c.particles(2, {-80, 20, -260}, {120, 180, 255}, 2000);
  c.particles(3, {80, -20, -240}, {200, 255, 160}, 2000);
  c.animate(kFrames, 25, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    for (int k = 0; k < 8; ++k) {
      const double a = (k * 45.0 + 90.0 * t) * sequences::kPi / 180.0;
      c.fly(k + 1, {140 * std::cos(a), 10.0 * (k - 4), -320 + 140 * std::sin(a)},
            {-std::sin(a), 0, std::cos(a)}, 20);
    }
    c.camera({-60 + 120 * t, 40, 60 - 80 * t}, {0, 0, -320});
  });
}

void setOfBlocks(Composer& c, Vec3 position, double spacing) {
  c.sky(skyBoxTypes::kUniverseOfStars);
  c.staticSet(1, "Models/Blocks.3ds", "Textures/coolshine.jpg", position,
              {spacing, spacing, spacing}, 25, 1);
  c.camera({0, 0, 0}, {0, 0, -300});
}

// The camera in the middle of the grid.
void setSpread(Composer& c) {
  setOfBlocks(c, {1000, 1200, 1800}, 100);
}

// Every copy 250 ahead of the camera.
void setOverlap(Composer& c) {
  setOfBlocks(c, {-200, -10, 350}, 0);
}

void effects(Composer& c) {
  c.cast(1, "Models/X-wing.3ds", "Textures/XWDOWN.jpg");
  c.cast(2, "Models/TieFighterMk1.3ds", "Textures/coolshine.jpg");
  c.cast(3, "Models/Viper.3ds", "Textures/vipertail.jpg");
  c.sky(skyBoxTypes::kUniverseOfStars);
  c.planet(0, {0, -150000, 150000}, 2);
  c.fireOnSlot1({0, 0, 30}, 80, {255, 140, 40});
  // A system stands at a fifth of its position.
  c.particles(1, {-300, 0, -1300}, {255, 200, 120}, 1500);
  c.particles(2, {300, 120, -1400}, {120, 180, 255}, 1500);
  c.particles(3, {0, -200, -1500}, {200, 255, 160}, 1500);
  c.motionTrail(2);
  c.motionTrail(3);
  c.radialBlur(4);
  c.animate(kFrames, 25, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const double a = 2 * sequences::kPi * t;
    c.fly(1, {30 * std::sin(a), 8 * std::cos(a), -150}, {0.3 * std::cos(a), 0, -1}, 20);
    c.fly(2, {-90 + 180 * t, 20, -170}, {1, 0, 0}, -15);
    c.fly(3, {80 - 160 * t, -25, -160}, {-1, 0.1, 0}, 25);
    c.camera({0, 10, -60}, {0, 0, -170});
  });
}

struct BenchScene {
  const char* file;
  void (*compose)(Composer&);
};

const BenchScene kScenes[] = {
    {"Heavy.vtrx", heavy},
    {"SetSpread.vtrx", setSpread},
    {"SetOverlap.vtrx", setOverlap},
    {"Effects.vtrx", effects},
};

bool writeScene(const std::string& path, SceneState& scene) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  ArchiveWriter out(file);
  // In the built-in sequences' shape: their reader shows every slot, where a scene file does
  // not say which slots were shown.
  WriteSceneStreamAs(out, scene, kSceneFileVersion, SceneReader::Sequence);
  const bool written = out.finish();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: vantorix-heavy-scene <program directory> <output folder>\n");
    return 2;
  }
  const std::string folder = std::filesystem::absolute(argv[1]).string();
  const std::string output = std::filesystem::absolute(argv[2]).string();
  std::string error;
  auto context = EglContext::create(error);
  if (!context) {
    std::fprintf(stderr, "vantorix-heavy-scene: no OpenGL context (%s)\n", error.c_str());
    return 1;
  }
  HeadlessShell shell;
  auto base = makeSceneState();
  auto store = std::make_unique<ModelStore>();
  CollisionShapes shapes;
  StartUpOptions options;
  options.programDirectory = folder;
  startUpDefaultComposition(*base, *store, shell, shapes, options);
  if (!shell.messages.empty()) {
    std::fprintf(stderr, "vantorix-heavy-scene: %s\n", shell.messages.front().text.c_str());
    return 1;
  }
  auto scene = makeSceneState();
  for (const BenchScene& made : kScenes) {
    *scene = *base;
    Composer composer(*scene);
    made.compose(composer);
    const std::string path = output + "/" + made.file;
    if (!writeScene(path, *scene)) {
      std::fprintf(stderr, "vantorix-heavy-scene: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
