// The ready-made scenes. Each runs 10 to 40 seconds at 50 frames per second and ends on a
// key, so the demonstration chains on from the end of its timeline. Craft are a few tens of
// units long; planets are hundreds of thousands of units away; the built-in terrains lie
// with their floor 10000 units below the origin.
#include "Scenes.h"

#include <cmath>

#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace sequences {

namespace {

using vantorix::SceneReader;
namespace sky = vantorix::skyBoxTypes;
namespace ground = vantorix::terrainChoices;

constexpr int kStep = 25;  // frames between keys: half a second

enum Planet { kEarth, kMoon, kMars, kJupiter, kSaturn, kVenus };

// Catalogue craft with the skins they are made for.
struct Craft {
  const char* model;
  const char* skin;
};
const Craft kEnterprise{"Models/Enterprise.3ds", "Textures/EnterpriseTexture.jpg"};
const Craft kEnterpriseD{"Models/EnterpriseD.3ds", "Textures/EnterpriseDTexture.jpg"};
const Craft kEnterpriseE{"Models/EnterpriseE.3ds", "Textures/EnterpriseETexture.jpg"};
const Craft kSpitfire{"Models/Spitfire.3ds", "Textures/SpitfireTexture.jpg"};
const Craft kXWing{"Models/X-wing.3ds", "Textures/XWDOWN.jpg"};
const Craft kTie{"Models/TieFighterMk1.3ds", "Textures/coolshine.jpg"};
const Craft kTieBomber{"Models/TieBomberMk1.3ds", "Textures/coolshine.jpg"};
const Craft kStarDestroyer{"Models/StarDestroyer.3ds", "Textures/White.jpg"};
const Craft kViper{"Models/Viper.3ds", "Textures/vipertail.jpg"};
const Craft kRaptor{"Models/RaptorMK1.3ds", "Textures/raptorHull.jpg"};
const Craft kColonialOne{"Models/Colonial-One.3ds", "Textures/Col-One-Tex.jpg"};
const Craft kGalacticaHead{"Models/BSG-Head.3ds", "Textures/BSG-Head.jpg"};
const Craft kGalacticaBase{"Models/BSG-Base.3ds", "Textures/BSG-Base.jpg"};
const Craft kGalacticaEngine{"Models/BSG-Engine.3ds", "Textures/BSG-Engine.jpg"};
const Craft kShuttle{"Models/Shuttle.3ds", "Textures/White.jpg"};
const Craft kStation{"Models/SpaceStation.3ds", "Textures/SpaceStationTexture.jpg"};
const Craft kTardis{"Models/Tardis.3ds", "Textures/TardisImage.jpg"};
const Craft kDalek{"Models/Dalek.3ds", "Textures/BSG-Base.jpg"};
const Craft kEmperorDalek{"Models/EmpDalek.3ds", "Textures/raptorHull.jpg"};
const Craft kAsteroids{"Models/Asteroids.3ds", "Textures/Moon.jpg"};
const Craft kCanyon{"Models/GrandCanyon.3ds", "Textures/Terrain.jpg"};
const Craft kTorpedo{"Models/PhotonTorpedo.3ds", "Textures/Yellow.jpg"};

void cast(Composer& c, int slot, const Craft& craft) {
  c.cast(slot, craft.model, craft.skin);
}

// A point on a horizontal circle about `centre`.
Vec3 onCircle(Vec3 centre, double radius, double degrees) {
  const double a = degrees * kPi / 180.0;
  return {centre.x + radius * std::cos(a), centre.y, centre.z + radius * std::sin(a)};
}

// Flies `slot` along `path` at parameter t, nose along the path, banked by `bank`.
void alongPath(Composer& c, int slot, const std::function<Vec3(double)>& path, double t,
               double bank = 0) {
  const double dt = 0.002;
  c.fly(slot, path(t), path(t + dt) - path(t - dt), bank);
}

// `count` slots from `first` in a vee behind a leader flying `path`: each rank a little
// further back along the path, out to alternate sides.
void formation(Composer& c, int first, int count, const std::function<Vec3(double)>& path, double t,
               double spacing, double bank) {
  for (int k = 0; k < count; ++k) {
    const int rank = (k + 1) / 2;
    const double side = (k % 2 ? -1.0 : 1.0) * rank;
    const double u = t - 0.012 * rank;
    const Vec3 ahead = path(u + 0.002) - path(u - 0.002);
    const Vec3 across = Vec3{-ahead.z, 0, ahead.x} * (1.0 / length(Vec3{ahead.x, 0, ahead.z}));
    c.fly(first + k, path(u) + across * (spacing * side) + Vec3{0, -3.0 * rank, 0}, ahead, bank);
  }
}

// Recorded pilots never hold a formation exactly: each slot from `first` rises and falls and
// rocks its wings a little, at its own pace.
void pilotsSwell(Composer& c, int first, int count, double t) {
  for (int k = 0; k < count; ++k) {
    vantorix::ModelSlot& m = c.scene.slots[first - 1 + k];
    const double phase = 1.7 * k;
    m.position[1] += static_cast<float>(1.5 * std::sin(t * (9 + k) * kPi + phase));
    m.rotation[2] += static_cast<float>(4 * std::sin(t * (7 + k) * kPi + phase));
  }
}

// ---- the start-up demo --------------------------------------------------------------------

// The Enterprise drifts past the Earth while a flight of Spitfires crosses in front of it.
void demo(Composer& c) {
  constexpr int kFrames = 800;
  cast(c, 1, kEnterprise);
  for (int slot = 2; slot <= 4; ++slot) cast(c, slot, kSpitfire);
  c.sky(sky::kUniverseOfStars);
  c.planet(kEarth, {60000, -40000, 0}, 2);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    c.fly(1, {mix({-120, 10, -320}, {140, -10, -300}, t)}, {1, 0, -0.15}, 10 * std::sin(t * kPi));
    for (int k = 0; k < 3; ++k) {
      const Vec3 lead = mix({110, -25, -130}, {-130, -15, -150}, t);
      const Vec3 offset{k * 16.0, k * 4.0, k * 14.0};
      c.fly(2 + k, lead + offset, {-1, 0.05, -0.1}, -15);
    }
    c.turnPlanet(kEarth, {90, 0, 20 * t});
    c.camera(mix({0, 30, 20}, {-30, 20, 0}, t), mix({0, 0, -250}, {20, 0, -260}, t));
  });
}

// ---- the numbered sequences ---------------------------------------------------------------

// The Enterprise in orbit over the Earth, the camera circling with it.
void orbiter(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kEnterprise);
  c.sky(sky::kUniverseOfStars);
  c.planet(kEarth, {0, -150000, 150000}, 3);
  c.earthClouds();
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 ship{0, 0, -200};
    c.fly(1, ship, {std::cos(t * 0.6), 0, std::sin(t * 0.6) - 0.3}, 5);
    const Vec3 eye = onCircle(ship, 120, 60 + 120 * t) + Vec3{0, 25 - 20 * t, 0};
    c.camera(eye, ship);
  });
}

// Colonial Vipers dive on a Raptor, the Earth below.
void viperAttack(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kRaptor);
  for (int slot = 2; slot <= 5; ++slot) cast(c, slot, kViper);
  c.sky(sky::kUniverseOfStars);
  c.planet(kEarth, {0, -200000, 200000}, 2);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 raptor = mix({-80, 0, -260}, {120, 10, -300}, t);
    c.fly(1, raptor, {1, 0.03, -0.2});
    for (int k = 0; k < 4; ++k) {
      const double start = 0.1 * k;
      const double u = smooth((t - start) / 0.7);
      const Vec3 from{-120.0 + 50 * k, 110.0 + 15 * k, -420.0};
      const Vec3 to = raptor + Vec3{-30.0 + 20 * k, 8.0 - 6.0 * k, 22.0 + 6.0 * k};
      const Vec3 at = mix(from, to, u);
      c.fly(2 + k, at, (to - from) * (u < 1 ? 1.0 : 0.0) + Vec3{1, 0, 0}, 30 - 20 * k);
    }
    c.camera(raptor + mix({-55, 22, 75}, {40, 15, 60}, t), raptor + Vec3{0, 10, -20});
  });
}

// The Battlestar's three sections in formation, a Viper patrol sweeping past.
void galactica(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kGalacticaHead);
  cast(c, 2, kGalacticaBase);
  cast(c, 3, kGalacticaEngine);
  cast(c, 4, kColonialOne);
  for (int slot = 5; slot <= 7; ++slot) cast(c, slot, kViper);
  c.sky(sky::kUniverseOfStars);
  c.planet(kMoon, {20000, 0, 0}, 1);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 base = mix({0, 0, -500}, {-40, 0, -520}, t);
    const Vec3 heading{-1, 0, 0.05};
    c.fly(1, base + Vec3{-70, 0, 0}, heading);
    c.fly(2, base, heading);
    c.fly(3, base + Vec3{70, 0, 0}, heading);
    c.fly(4, base + Vec3{60, 60, 120}, heading, 5);
    for (int k = 0; k < 3; ++k) {
      const Vec3 lead = mix({400, 30, -250}, {-400, 40, -300}, t);
      c.fly(5 + k, lead + Vec3{k * 18.0, k * 6.0, k * 14.0}, {-1, 0, -0.1}, -10);
    }
    c.camera(mix({180, 90, 0}, {-120, 60, -40}, smooth(t)), base);
  });
}

// A squadron of Spitfires in a vee, turning together over the fields: seven recorded flights,
// each pilot riding his own small swells, and a recorded camera path flying with them.
void squadron(Composer& c) {
  constexpr int kFrames = 1000;
  for (int slot = 1; slot <= 7; ++slot) {
    cast(c, slot, kSpitfire);
    c.flown(slot);
  }
  c.sky(sky::kSky1);
  const auto path = [](double t) {
    return onCircle({0, 0, -400}, 260, 200 + 140 * t) + Vec3{0, 20 * std::sin(t * kPi), 0};
  };
  c.record(kFrames, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    formation(c, 1, 7, path, t, 16, 20);
    pilotsSwell(c, 1, 7, t);
    const Vec3 outward = onCircle({0, 0, 0}, 1, 200 + 140 * t);
    c.camera(path(t - 0.06) + outward * 48 + Vec3{0, 16, 0}, path(t - 0.025));
  });
}

// The camera closes in on the Enterprise-E from afar until its hull fills the view.
void closeUp(Composer& c) {
  constexpr int kFrames = 800;
  cast(c, 1, kEnterpriseE);
  c.sky(sky::kUniverseOfStars);
  c.planet(kMars, {-30000, 10000, 0}, 2);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = smooth(static_cast<double>(f) / kFrames);
    const Vec3 ship{0, 0, -300};
    c.fly(1, ship, {0.3, 0, 1});
    c.camera(mix({-300, 120, 200}, {-40, 12, -230}, t), mix(ship, ship + Vec3{10, 0, 20}, t));
  });
}

// Through the star tunnel: craft race along it, then out into open space.
void intro(Composer& c) {
  constexpr int kFrames = 800;
  cast(c, 1, kEnterpriseD);
  cast(c, 2, kXWing);
  cast(c, 3, kViper);
  c.sky(sky::kUniverseOfStars);
  c.tunnel(6);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const double sway = std::sin(t * 4 * kPi);
    c.fly(1, {10 * sway, -5, -220 + 60 * t}, {0.05 * sway, 0, -1}, 8 * sway);
    c.fly(2, {-50 + 5 * sway, 20, -160 - 40 * t}, {0, 0, -1}, -20 * sway);
    c.fly(3, {45, 15 - 5 * sway, -140 - 60 * t}, {0, 0, -1}, 15 * sway);
    c.camera({0, 10, 0}, {0, 0, -200});
  });
}

// The Enterprise fires photon torpedoes: glowing torpedoes streak away from it.
void firePhoton(Composer& c) {
  constexpr int kFrames = 700;
  cast(c, 1, kEnterprise);
  for (int slot = 2; slot <= 4; ++slot) cast(c, slot, kTorpedo);
  c.sky(sky::kUniverseOfStars);
  c.planet(kJupiter, {0, 0, 0}, 1);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 ship{0, 0, -200};
    c.fly(1, ship, {0, 0, -1});
    for (int k = 0; k < 3; ++k) {
      const double u = t * 3 - k + 0.5;  // one torpedo each third, half-way out at its middle
      const double run = u < 0 ? 0 : (u > 1 ? 1 : u);
      c.fly(2 + k, ship + Vec3{0, -5, -30 - 700 * run}, {0, 0, -1});
      c.scale(2 + k, run > 0 && run < 1 ? 8 : 0.01);
    }
    c.camera(mix({70, 30, -60}, {-60, 25, -50}, t), ship + Vec3{0, 0, -250});
  });
}

// A Star Destroyer glides overhead while TIE fighters stream out past the camera.
void starDestroyer(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kStarDestroyer);
  for (int slot = 2; slot <= 5; ++slot) cast(c, slot, kTie);
  c.sky(sky::kUniverseOfStars);
  c.planet(kVenus, {0, 0, 0}, 1);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    c.fly(1, mix({0, 60, 100}, {0, 60, -500}, t), {0, 0, -1});
    c.scale(1, 4);
    for (int k = 0; k < 4; ++k) {
      const double u = t * 1.6 - 0.15 * k;
      c.fly(2 + k, mix({-30.0 + 20 * k, 40, -500}, {30.0 - 15 * k, -20, 200}, u), {0, -0.1, 1});
    }
    c.camera({0, -10, 40}, {0, 30, -150});
  });
}

// From planet to planet: the camera sweeps from Mars past the Moon to the Earth.
void planetHop(Composer& c) {
  constexpr int kFrames = 1200;
  cast(c, 1, kEnterpriseD);
  c.sky(sky::kUniverseOfStars);
  c.planet(kEarth, {0, 0, 0}, 2);
  c.planet(kMoon, {0, 0, 0}, 2);
  c.planet(kMars, {0, 0, 0}, 2);
  c.earthClouds();
  c.animate(kFrames, kStep, [&](int f) {
    const double t = smooth(static_cast<double>(f) / kFrames);
    // The look points: Mars (50000, 0, -50000), the Moon (-50000, 0, -50000), the Earth ahead.
    Vec3 target;
    if (t < 0.4) {
      target = mix({50000, 0, -50000}, {-50000, 0, -50000}, smooth(t / 0.4));
    } else {
      target = mix({-50000, 0, -50000}, {0, 0, -400000}, smooth((t - 0.4) / 0.6));
    }
    const Vec3 eye{0, 0, 0};
    const Vec3 ahead = (target - eye) * (1.0 / length(target - eye));
    c.fly(1, eye + ahead * 150 + Vec3{20, -15, 0}, ahead);
    c.camera(eye, target);
  });
}

// ---- the listed sequences -----------------------------------------------------------------

// The terrain's floor is 10000 units down; its hills rise up to some 25000 units above it.
constexpr double kGround = -10000;

// Low over the snowy mountains, a Viper and a Raptor leading the camera.
void mountainFly(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kViper);
  cast(c, 2, kRaptor);
  c.terrain(ground::kSnow, false);
  c.sky(sky::kSky5);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 eye{-20000 + 40000 * t, kGround + 23000 + 1500 * std::sin(t * 2 * kPi), 10000};
    const Vec3 ahead{1, -0.05, -0.1};
    c.fly(1, eye + Vec3{80, -14, -16}, ahead, 20 * std::sin(t * 6 * kPi));
    c.fly(2, eye + Vec3{125, -4, 18}, ahead, -15 * std::sin(t * 6 * kPi));
    c.camera(eye, eye + ahead * 400);
  });
}

// A Viper patrol over the detailed Earth with its clouds.
void patrol(Composer& c) {
  constexpr int kFrames = 1000;
  for (int slot = 1; slot <= 3; ++slot) cast(c, slot, kViper);
  c.sky(sky::kUniverseOfStars);
  c.planet(kEarth, {0, -110000, 200000}, 4);
  c.earthClouds();
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 lead = mix({-200, 0, -250}, {200, -20, -300}, t);
    for (int k = 0; k < 3; ++k) {
      c.fly(1 + k, lead + Vec3{-25.0 * k, 4.0 * k, 20.0 * k}, {1, -0.05, -0.1}, 10);
    }
    c.camera(lead + Vec3{-120 + 60 * t, 30, 110}, lead);
  });
}

// Fast and low over the desert dunes.
void desertRun(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kXWing);
  cast(c, 2, kXWing);
  c.terrain(ground::kDesert, true);
  c.sky(sky::kSky3);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 eye{0, kGround + 2500, 40000 - 70000 * t};
    const Vec3 ahead{0.1 * std::sin(t * 3 * kPi), -0.04, -1};
    c.fly(1, eye + Vec3{-30, -25, -160}, ahead, 25 * std::sin(t * 3 * kPi));
    c.fly(2, eye + Vec3{35, -15, -210}, ahead, 25 * std::sin(t * 3 * kPi + 0.5));
    c.camera(eye, eye + ahead * 400);
  });
}

// The static model grids: two walls of blocks the camera flies between and over.
void flyingBlocks(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kSpitfire);
  c.sky(sky::kSky1);
  c.staticSet(1, "Models/Blocks.3ds", "Textures/coolshine.jpg", {-300, -150, -600}, {120, 120, 120},
              5, 2);
  c.staticSet(2, "Models/Blocks.3ds", "Textures/Bricks.jpg", {300, -150, -600}, {120, 120, 120}, 5,
              2);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 plane{40 * std::sin(t * 2 * kPi), 20 * std::cos(t * 2 * kPi), 200 - 900 * t};
    c.fly(1, plane, {0.1 * std::cos(t * 2 * kPi), 0, -1}, 30 * std::sin(t * 2 * kPi));
    c.camera(plane + Vec3{0, 30, 120}, plane);
  });
}

// Down the Grand Canyon between its walls.
void canyon(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kCanyon);
  cast(c, 2, kSpitfire);
  c.sky(sky::kSky4);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    c.place(1, {0, -20, -500}, {-90, 0, 0});
    c.scale(1, 6);
    const Vec3 plane{30 * std::sin(t * 2 * kPi), -150, -330 - 720 * t};
    c.fly(2, plane, {0.15 * std::cos(t * 2 * kPi), 0, -1}, 35 * std::sin(t * 2 * kPi));
    c.camera(plane + Vec3{0, 16, 60}, plane + Vec3{0, -4, -60});
  });
}

// Out of the warp tunnel and down to the Earth and its clouds.
void warpIn(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kEnterpriseE);
  c.sky(sky::kUniverseOfStars);
  c.tunnel(12);
  c.planet(kEarth, {0, -60000, 250000}, 3);
  c.earthClouds();
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const double arrive = smooth((t - 0.3) / 0.5);
    c.scene.environment.tunnelPosition[2] = static_cast<float>(360 - 2000 * arrive);
    c.fly(1, mix({0, -10, -150}, {60, -30, -600}, arrive), {0.1, -0.05, -1});
    c.camera(mix({0, 10, 0}, {-40, 30, 0}, arrive),
             mix({0, 0, -200}, {0, -40000, -400000}, arrive));
  });
}

// A squadron of Spitfires in a wide turn over the mountains: eight recorded flights and a
// recorded camera path beside the leader.
void spitfires(Composer& c) {
  constexpr int kFrames = 1200;
  for (int slot = 1; slot <= 8; ++slot) {
    cast(c, slot, kSpitfire);
    c.flown(slot);
  }
  c.terrain(ground::kMountains, true);
  c.sky(sky::kSky1);
  const Vec3 centre{0, kGround + 22000, -2000};
  const auto path = [centre](double t) { return onCircle(centre, 1600, 180 + 120 * t); };
  c.record(kFrames, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    formation(c, 1, 8, path, t, 20, 25);
    pilotsSwell(c, 1, 8, t);
    const Vec3 outward = onCircle({0, 0, 0}, 1, 180 + 120 * t);
    c.camera(path(t - 0.012) + outward * 75 + Vec3{0, 22, 0}, path(t - 0.004));
  });
}

// Chasing a TIE fighter through the stars, an X-wing on its tail and the chase camera on the
// X-wing: both flights and the camera path are recordings.
void chase(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kTie);
  cast(c, 2, kXWing);
  c.flown(1);
  c.flown(2);
  c.sky(sky::kPlaneStars);
  const auto path = [](double t) {
    return Vec3{120 * std::sin(t * 3 * kPi), 50 * std::sin(t * 5 * kPi), -4000 * t};
  };
  c.record(kFrames, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    alongPath(c, 1, path, t + 0.012, 40 * std::cos(t * 3 * kPi));
    alongPath(c, 2, path, t, 40 * std::cos(t * 3 * kPi - 0.3));
    c.chase(2, {0, 7, 42}, path(t + 0.014));
  });
}

// The Shuttle falls through the upper air, flames licking round its nose.
void shuttle(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kShuttle);
  c.sky(sky::kSky2);
  c.planet(kEarth, {0, -130000, 150000}, 3);
  c.fireOnSlot1({0, -40, 160}, 150, {255, 120, 40});
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 ship{0, -40 * t, -220};
    c.fly(1, ship, {0, -0.35, -1}, 8 * std::sin(t * 3 * kPi));
    c.camera(mix({90, 50, -80}, {-70, 20, -90}, t), ship);
  });
}

// Through a field of tumbling asteroids.
void lostInStone(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kRaptor);
  for (int slot = 2; slot <= 8; ++slot) cast(c, slot, kAsteroids);
  c.sky(sky::kUniverseOfStars);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    const Vec3 ship{20 * std::sin(t * 2 * kPi), 10 * std::cos(t * 3 * kPi), -200 - 1400 * t};
    c.fly(1, ship, {0.1 * std::cos(t * 2 * kPi), 0, -1}, 20 * std::sin(t * 2 * kPi));
    for (int k = 0; k < 7; ++k) {
      const Vec3 rock{(k % 2 ? 1 : -1) * (50.0 + 12 * k), -40.0 + 12 * k, -320.0 - 210 * k};
      c.place(2 + k, rock, {t * 200 + 40 * k, t * 150 + 70 * k, t * 90});
      c.scale(2 + k, 3.5 + 1.5 * (k % 3));
    }
    c.camera(ship + Vec3{8, 12, 65}, ship + Vec3{0, 0, -40});
  });
}

// ---- the dogfight ----------------------------------------------------------------------

// A closed course: two straights joined by half turns, both turning left. `s` runs along its
// centre line; a lane lies `outward` of it and `up` above it.
struct Course {
  Vec3 start;       // the first straight begins here, heading along -z
  double straight;  // length of each straight
  double radius;    // of the half turns

  double length() const { return 2 * straight + 2 * kPi * radius; }

  // The point `outward` and `up` of the centre line at `s`, with the way ahead there.
  Vec3 at(double s, double outward, double up, Vec3* ahead = nullptr) const {
    const double lap = length();
    s = std::fmod(s, lap);
    if (s < 0) s += lap;
    const double turn = kPi * radius;
    Vec3 centre, out, forward;
    if (s < straight) {
      centre = start + Vec3{0, 0, -s};
      out = {1, 0, 0};
      forward = {0, 0, -1};
    } else if (s < straight + turn) {
      const double a = (s - straight) / radius;  // 0 .. pi round the far end
      const Vec3 hub = start + Vec3{-radius, 0, -straight};
      out = {std::cos(a), 0, -std::sin(a)};
      centre = hub + out * radius;
      forward = {-std::sin(a), 0, -std::cos(a)};
    } else if (s < 2 * straight + turn) {
      centre = start + Vec3{-2 * radius, 0, -straight + (s - straight - turn)};
      out = {-1, 0, 0};
      forward = {0, 0, 1};
    } else {
      const double a = (s - 2 * straight - turn) / radius;  // 0 .. pi round the near end
      const Vec3 hub = start + Vec3{-radius, 0, 0};
      out = {-std::cos(a), 0, std::sin(a)};
      centre = hub + out * radius;
      forward = {std::sin(a), 0, std::cos(a)};
    }
    if (ahead) *ahead = forward;
    return centre + out * outward + Vec3{0, up, 0};
  }

  // How far into a half turn `s` is: 0 on the straights, up to 1 in the middle of a turn.
  double turning(double s) const {
    const double lap = length();
    s = std::fmod(s, lap);
    if (s < 0) s += lap;
    const double turn = kPi * radius;
    const double into = s < straight + turn ? s - straight : s - 2 * straight - turn;
    if (into < 0 || into > turn) return 0;
    return std::sin(kPi * into / turn);
  }
};

// Three X-wings each hunt a TIE round the course. A pair flies one lane, the X-wing on the
// TIE's own line a little behind it, so that on a straight its shots run down that line into
// the TIE: the replayed shots hit, the TIE explodes, breaks up and fades, and the X-wing pulls
// up. The camera rides with one pair after the other. Everything is a recording: the camera
// path keeps time and each of its loops brings the TIEs back.
void xWingVsTie(Composer& c) {
  constexpr int kFrames = 850;
  for (int slot = 1; slot <= 3; ++slot) cast(c, slot, kXWing);
  cast(c, 4, kTie);
  cast(c, 5, kTie);
  cast(c, 6, kTieBomber);
  c.sky(sky::kUniverseOfStars);
  c.planet(kMoon, {-60000, -30000, -90000}, 1);
  c.staticSet(1, "Models/Blocks.3ds", "Textures/Moon.jpg", {300, -260, -300}, {200, 60, 200}, 4, 3);
  c.bullets(10);
  for (int slot = 1; slot <= 6; ++slot) c.flown(slot);
  for (int slot = 1; slot <= 3; ++slot) c.gun(slot, "Models/LaserBeam.3ds", "Textures/Yellow.jpg");

  const Course course{{130, 0, -150}, 900, 130};
  const double speed = course.length() / kFrames;  // one lap a loop
  const double behind = 15 * speed;                // the hunter's distance, a third of a second

  struct Pair {
    double lead;     // along the course, ahead of the centre of the group
    double outward;  // lane
    double up;
    int fireFrom;  // the fire key is held for these frames
    int fireTo;
    Vec3 view;  // the camera: back, out and up from the pair
  };
  const Pair pairs[3] = {
      {0, 0, 0, 263, 289, {60, 50, 30}},
      {25, 48, 20, 547, 575, {55, 60, 22}},
      {-30, -48, -16, 112, 140, {55, -60, 18}},
  };
  const auto wave = [](double f, double from, double width) { return smooth((f - from) / width); };

  c.record(kFrames, [&](int f) {
    Vec3 focus[3], ahead[3];
    for (int p = 0; p < 3; ++p) {
      const Pair& pair = pairs[p];
      const double s = speed * f + pair.lead;
      const double bankTie = 55 * course.turning(s);
      Vec3 tieAhead;
      const Vec3 tie = course.at(s, pair.outward, pair.up, &tieAhead);
      c.fly(4 + p, tie, tieAhead, bankTie);
      // The hunter flies below the TIE's line and walks its fire up towards it while it
      // shoots: a TIE is hit where a shot crosses a side of its hit shape, a pyramid pointing
      // ahead and open behind, so a shot along the axis would pass through it, and one at a
      // fixed height might step over the crossing every time. After the kill the hunter
      // climbs away, and settles back below its TIE before the loop.
      const double aim = wave(f, pair.fireFrom, pair.fireTo - pair.fireFrom);
      const double below = 12 - 9 * aim * (1 - wave(f, kFrames - 80, 60));
      const double climb = 40 * wave(f, pair.fireTo + 20, 60) * (1 - wave(f, kFrames - 80, 60));
      Vec3 hunterAhead;
      const double h = s - behind;
      const Vec3 hunter = course.at(h, pair.outward, pair.up - below + climb, &hunterAhead);
      c.fly(1 + p, hunter, hunterAhead, 55 * course.turning(h));
      if (f >= pair.fireFrom && f <= pair.fireTo) c.fire(1 + p);
      focus[p] = mix(hunter, tie, 0.5);
      ahead[p] = tieAhead;
    }
    // Which pair the camera rides with: the third, the first, the second, the third again.
    const auto view = [&](int p, Vec3& eye, Vec3& target) {
      const Vec3 out{-ahead[p].z, 0, ahead[p].x};  // the left-turning course's outside
      const Vec3 v = pairs[p].view;
      eye = focus[p] - ahead[p] * v.x + out * v.y + Vec3{0, v.z, 0};
      target = focus[p] + ahead[p] * 12;
    };
    struct Cut {
      int from, to;  // frames of the move
      int pairFrom, pairTo;
    };
    const Cut cuts[] = {{-1, 0, 2, 2}, {170, 220, 2, 0}, {320, 430, 0, 1}, {640, 770, 1, 2}};
    int a = 2, b = 2;
    double u = 0;
    for (const Cut& cut : cuts) {
      if (f < cut.from) break;
      a = cut.pairFrom;
      b = cut.pairTo;
      u = cut.to > cut.from ? smooth(static_cast<double>(f - cut.from) / (cut.to - cut.from)) : 1;
    }
    Vec3 eyeA, targetA, eyeB, targetB;
    view(a, eyeA, targetA);
    view(b, eyeB, targetB);
    c.camera(mix(eyeA, eyeB, u), mix(targetA, targetB, u));
  });
}

// The Tardis tumbles towards the vanishing point, the Daleks following it down the tunnel.
void tardisDalek(Composer& c) {
  constexpr int kFrames = 900;
  cast(c, 1, kTardis);
  cast(c, 2, kDalek);
  cast(c, 3, kDalek);
  cast(c, 4, kEmperorDalek);
  c.sky(sky::kUniverseOfStars);
  c.tunnel(8);
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    c.place(1, {15 * std::sin(t * 4 * kPi), 0, -80 - 500 * t}, {t * 720, t * 360, t * 180});
    for (int k = 0; k < 3; ++k) {
      c.place(2 + k,
              {-30.0 + 30 * k, -20.0 + 10 * std::sin(t * 6 * kPi + k), -60 - 380 * t + 30 * k},
              {0, 180 + 20 * std::sin(t * 2 * kPi + k), 0});
    }
    c.camera({0, 10, 40}, {0, 0, -300});
  });
}

// A burning wreck on the mountain side: fire and smoke rise while a rescue Raptor circles.
void crashSite(Composer& c) {
  constexpr int kFrames = 1000;
  cast(c, 1, kViper);
  cast(c, 2, kRaptor);
  c.terrain(ground::kMountains, false);
  c.sky(sky::kSky1);
  c.fireOnSlot1({0, 0, 0}, 200, {255, 140, 40});
  // The smoke rises from the wreck: the system rides on slot 1 (clampModel is 2 x the slot).
  c.particles(1, {0, 40, 0}, {90, 90, 90}, 400);
  c.scene.effects.particles[0].clampOn = vantorix::kFlagOn;
  c.scene.effects.particles[0].clampModel = 2.0f;
  const Vec3 wreck{2000, kGround + 21000, -3000};
  c.animate(kFrames, kStep, [&](int f) {
    const double t = static_cast<double>(f) / kFrames;
    c.place(1, wreck, {20, 30, 60});
    alongPath(
        c, 2,
        [&](double u) {
          return onCircle(wreck + Vec3{0, 70, 0}, 160, 360 * u);
        },
        t, -30);
    c.camera(onCircle(wreck + Vec3{0, 45, 0}, 170, 200 + 60 * t), wreck + Vec3{0, 20, 0});
  });
}

}  // namespace

const std::vector<SceneDescription>& sceneDescriptions() {
  static const std::vector<SceneDescription> scenes = {
      {"Demo1.vtrx", SceneReader::Demo, demo},
      {"Orbiter1.vtrx", SceneReader::Sequence, orbiter},
      {"ViperAttack.vtrx", SceneReader::Sequence, viperAttack},
      {"Galactica.vtrx", SceneReader::Sequence, galactica},
      {"Squadron.vtrx", SceneReader::Sequence, squadron},
      {"CloseUp.vtrx", SceneReader::Sequence, closeUp},
      {"Intro.vtrx", SceneReader::Sequence, intro},
      {"FirePhoton.vtrx", SceneReader::Sequence, firePhoton},
      {"StarDestroy1.vtrx", SceneReader::Sequence, starDestroyer},
      {"PlanetHop.vtrx", SceneReader::Sequence, planetHop},
      {"Sequences/MountainFly.vtrx", SceneReader::Sequence, mountainFly},
      {"Sequences/Patrol.vtrx", SceneReader::Sequence, patrol},
      {"Sequences/DesertRun.vtrx", SceneReader::Sequence, desertRun},
      {"Sequences/FlyingBlocks.vtrx", SceneReader::Sequence, flyingBlocks},
      {"Sequences/Canyon.vtrx", SceneReader::Sequence, canyon},
      {"Sequences/WarpIn.vtrx", SceneReader::Sequence, warpIn},
      {"Sequences/Spitfires.vtrx", SceneReader::Sequence, spitfires},
      {"Sequences/Chase.vtrx", SceneReader::Sequence, chase},
      {"Sequences/Shuttle1.vtrx", SceneReader::Sequence, shuttle},
      {"Sequences/LostInStone.vtrx", SceneReader::Sequence, lostInStone},
      {"Sequences/X-wing_vs_Tie.vtrx", SceneReader::Sequence, xWingVsTie},
      {"Sequences/Tardis-Dalek.vtrx", SceneReader::Sequence, tardisDalek},
      {"Sequences/CrashSite.vtrx", SceneReader::Sequence, crashSite},
  };
  return scenes;
}

}  // namespace sequences
