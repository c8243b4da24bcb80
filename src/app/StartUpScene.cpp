#include "app/StartUpScene.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "animation/Timeline.h"
#include "assets/BlankTexture.h"
#include "assets/Loader3ds.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "environment/Planets.h"
#include "environment/SkyBox.h"
#include "persistence/SceneCommands.h"
#include "persistence/SceneFile.h"
#include "persistence/Sequences.h"
#include "platform/ProgramDirectory.h"
#include "platform/Shell.h"
#include "scene/SceneState.h"
#include "scene/Selectors.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

const char* const kEnterpriseModel = "Models/Enterprise.3ds";
const char* const kSpitfireModel = "Models/Spitfire.3ds";
const char* const kEnterpriseSkin = "Textures/EnterpriseTexture.jpg";
const char* const kSpitfireSkin = "Textures/SpitfireTexture.jpg";
const char* const kBlocksModel = "Models/Blocks.3ds";
const char* const kCoolShine = "Textures/coolshine.jpg";
const char* const kStar = "Textures/Star.jpg";
const char* const kBulletModel = "Models/Bullet.3ds";
const char* const kBulletTexture = "Textures/Yellow.jpg";
// What a scene saved right after start-up names as every slot's bullet; the meshes drawn
// until then are kBulletModel.
const char* const kStoredBulletModel = "Models/PhotonTorpedo.3ds";

// Planets in the order of the planet arrays: Earth, Moon, Mars, Jupiter, Saturn, Venus.
const char* const kPlanetPictures[kPlanetCount] = {
    "Textures/DetailedEarth.jpg", "Textures/Moon.jpg",      "Textures/MarsImage.jpg",
    "Textures/jupiter.jpg",       "Textures/saturnmap.jpg", "Textures/venus.jpg",
};

// The sky sets loaded with the ordinary picture loader, in load order; "Plane Stars" has one
// picture for all faces, and "Sky 2" (set 3) is loaded last on its own.
struct SkySetPictures {
  int set;                           // index into skyBoxTextures
  const char* faces[kSkyFaceCount];  // front, back, bottom, top, left, right; null: unused
};

const SkySetPictures kSkySets[] = {
    {0,
     {"SkyBox/Front.jpg", "SkyBox/Back.jpg", "SkyBox/Left.jpg", "SkyBox/Right.jpg",
      "SkyBox/Top.jpg", "SkyBox/Bottom.jpg"}},
    {1, {"SkyBox/stars1.jpg", nullptr, nullptr, nullptr, nullptr, nullptr}},
    {2,
     {"SkyBox/SkyBoxFront.jpg", "SkyBox/SkyBoxBack.jpg", "SkyBox/SkyBoxGround.jpg",
      "SkyBox/SkyBoxSky.jpg", "SkyBox/SkyBoxLeft.jpg", "SkyBox/SkyBoxRight.jpg"}},
    {4,
     {"SkyBox/FrontDesert.jpg", "SkyBox/BackDesert.jpg", "SkyBox/SkyBoxGround.jpg",
      "SkyBox/TopDesert.jpg", "SkyBox/LeftDesert.jpg", "SkyBox/RightDesert.jpg"}},
    {5,
     {"SkyBox/FrontSun.jpg", "SkyBox/BackSun.jpg", "SkyBox/SkyBoxGround.jpg", "SkyBox/TopSun.jpg",
      "SkyBox/LeftSun.jpg", "SkyBox/RightSun.jpg"}},
    {6,
     {"SkyBox/FrontSnow.jpg", "SkyBox/BackSnow.jpg", "SkyBox/SkyBoxGround.jpg",
      "SkyBox/TopSnow.jpg", "SkyBox/LeftSnow.jpg", "SkyBox/RightSnow.jpg"}},
};
constexpr int kSky2Set = 3;

// Catalogue names are always relative to the program folder, whatever the scene's
// pictureAbsolutePath says. A picture is read when a frame first shows it.
void loadPicture(const std::string& path, TextureName& name) {
  LoadPictureTextureOnFirstUse(path, name, false);
}

bool loadModel(ModelData& record, const std::string& path, Shell& shell) {
  record.objectCount = 0;
  record.materialCount = 0;
  const LoadResult loaded = Load3ds(record, path);
  showLoadMessages(shell, loaded);
  return loaded.ok;
}

void storePath(std::string& path, float& length, const std::string& text) {
  path = text;
  length = static_cast<float>(text.size());
}

void set3(float (&v)[3], float x, float y, float z) {
  v[0] = x;
  v[1] = y;
  v[2] = z;
}

// A folder that cannot be entered leaves the current one; the loaders then report what they
// do not find there.
bool enterCatalogueFolder(const StartUpOptions& options) {
  if (options.programDirectory.empty()) return enterProgramDirectory();
  return chdir(options.programDirectory.c_str()) == 0;
}

// ---- catalogue groups, in load order -----------------------------------------------------

void loadPlanetTextures(Environment& env) {
  for (int p = 0; p < kPlanetCount; ++p) loadPicture(kPlanetPictures[p], env.planetTexture[p]);
  loadPicture("Textures/Detail.jpg", env.saturnRingTexture);
  loadPicture("Textures/EarthCloud1.jpg", env.earthCloudTexture);
  loadPicture("Textures/Corona.jpg", env.earthGlowTexture);
}

void loadSkySets(Environment& env) {
  for (const SkySetPictures& set : kSkySets) {
    for (int face = 0; face < kSkyFaceCount; ++face) {
      if (set.faces[face]) loadPicture(set.faces[face], env.skyBoxTextures[set.set][face]);
    }
  }
  LoadPictureTextureNearestOnFirstUse("SkyBox/Image32.jpg", env.skyBoxTextures[kSky2Set][0], false);
}

void loadSlotOverlays(SceneState& scene) {
  for (ModelSlot& slot : scene.slots) loadPicture("Textures/Particle.jpg", slot.shinyTexture);
  for (ModelSlot& slot : scene.slots) loadPicture("Textures/LightWindows.jpg", slot.lightsTexture);
}

void loadFirstCatalogueGroups(SceneState& scene) {
  loadPlanetTextures(scene.environment);
  loadSkySets(scene.environment);
  LoadPictureTextureNearestOnFirstUse("Textures/EndRecTemplate.jpg",
                                      scene.slotsShared.bannerTexture, false);
  loadSlotOverlays(scene);
}

void setInitialGlState() {
  const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
  const GLfloat position[] = {0.0f, 0.0f, 2.0f, 1.0f};
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT1, GL_POSITION, position);
  glEnable(GL_LIGHT1);
  // Colour material itself stays off until a stage wants it.
  glColorMaterial(GL_FRONT, GL_SPECULAR);
}

void setStartUpSwitches(SceneState& scene) {
  // The frame's warm-up turns these off and on again in its first frames.
  for (ModelSlot& slot : scene.slots) slot.internalColoursOff = kFlagOn;
  for (StaticModelSet& set : scene.staticSets) set.internalColoursOff = kFlagOn;
  // The other slots are switched on when their model pages are first created.
  scene.slots[0].slotShown = kFlagOn;
}

void setCameraStartUp(SceneCamera& camera) {
  camera.maxPitchStep = 5.0f;
  camera.maxHeadingStep = 5.0f;
  camera.headingDegrees = 0.0f;
  camera.pitchDegrees = 0.0f;
}

float readShowDemo(Shell& shell) {
  return static_cast<float>(shell.profileInt("ShowDemo", "Value", 1));
}

void loadDefaultSlotSkins(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& slot = scene.slots[k];
    storePath(slot.skinPath, slot.skinPathLength, k == 0 ? kEnterpriseSkin : kSpitfireSkin);
    loadPicture(slot.skinPath, slot.skinTexture);
  }
}

void loadPartBulletAndWindowTextures(SceneState& scene) {
  for (AddOnPart& part : scene.addOnParts.parts) {
    loadPicture("Textures/CarTexture.jpg", part.partTexture);
  }
  for (ModelSlot& slot : scene.slots) loadPicture(kBulletTexture, slot.bulletTexture);
  loadPicture(kCoolShine, scene.slotsShared.flightWindowTexture);
}

void loadDefaultSlotModels(SceneState& scene, ModelStore& store, Shell& shell) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelData& record = store.record(store::kFirstSlot + k);
    if (loadModel(record, k == 0 ? kEnterpriseModel : kSpitfireModel, shell)) {
      scene.slots[k].modelLoaded = kFlagOn;
    }
  }
}

void setDefaultSlotPlacement(SceneState& scene) {
  for (int k = 0; k < kModelSlotCount; ++k) {
    ModelSlot& slot = scene.slots[k];
    storePath(slot.modelPath, slot.modelPathLength, k == 0 ? kEnterpriseModel : kSpitfireModel);
  }
  set3(scene.slots[0].position, 0.0f, 0.0f, -240.0f);
  set3(scene.slots[0].rotation, 0.0f, 120.0f, -10.0f);
}

void loadStaticSets(SceneState& scene, ModelStore& store, Shell& shell) {
  for (int k = 0; k < kStaticSetCount; ++k) {
    StaticModelSet& set = scene.staticSets[k];
    loadModel(store.record(store::kFirstStaticSet + k), kBlocksModel, shell);
    storePath(set.modelPath, set.modelPathLength, kBlocksModel);
    storePath(set.skinPath, set.skinPathLength, kCoolShine);
  }
}

void loadStoreModels(SceneState& scene, ModelStore& store, Shell& shell) {
  loadModel(store.record(store::kFirstAddOnPart), "Models/SportsCar.3ds", shell);
  loadModel(store.record(store::kFirstAddOnPart + 1), "Models/x-wing.3ds", shell);
  for (int k = 0; k < kModelSlotCount; ++k) {
    loadModel(store.record(store::kFirstBullet + k), kBulletModel, shell);
  }
  loadModel(store.record(store::kFlightMesh), kSpitfireModel, shell);
  loadModel(store.record(store::kWindowMesh), "Models/Window.3ds", shell);
  loadModel(store.record(store::kStarSquare), "Models/Square.3ds", shell);
  loadPicture(kStar, scene.slotsShared.starTexture);
}

void setBulletPaths(SceneState& scene) {
  for (ModelSlot& slot : scene.slots) {
    storePath(slot.bulletModelPath, slot.bulletModelPathLength, kStoredBulletModel);
    storePath(slot.bulletTexturePath, slot.bulletTexturePathLength, kBulletTexture);
  }
}

void loadTerrainTunnelAndExplosionTextures(SceneState& scene) {
  Environment& env = scene.environment;
  loadPicture("Textures/Terrain.jpg", env.mapTexture);
  loadPicture("Textures/Detail.jpg", env.detailTexture);
  loadPicture("SkyBox/stars1.jpg", env.tunnelTexture);
  Effects& fx = scene.effects;
  for (int i = 0; i < kExplosionPictures; ++i) {
    loadPicture("Textures/Explode" + std::to_string(i + 1) + ".jpg", fx.explosionSequenceA[i]);
  }
  for (int i = 0; i < kExplosionPictures; ++i) {
    loadPicture("Explosions/Exp" + std::to_string(i + 1) + ".jpg", fx.explosionSequenceB[i]);
  }
}

void buildCollision(SceneState& scene, CollisionShapes& shapes) {
  scene.effects.collisionOn = kFlagOn;
  scene.effects.collisionSize = 25.0f;
  buildCollisionShapes(shapes, scene.effects.collisionSize);
}

// ---- start-up values of the effect and environment groups --------------------------------

void setTunnelStartUp(Environment& env) {
  env.tunnelOn = kFlagOff;
  env.tunnelSpeed = 2.0f;
  env.tunnelTwist = 0.0f;
  env.tunnelRotate = 0.0f;
  set3(env.tunnelPosition, 0.0f, 0.0f, 360.0f);
  set3(env.tunnelScale, 100.0f, 100.0f, 9000.0f);
  env.tunnelWrap[0] = env.tunnelWrap[1] = 200.0f;
  env.tunnelRadius[0] = env.tunnelRadius[1] = 6000.0f;
  // White, as "Reset" leaves it; black would hide the texture.
  set3(env.tunnelColour, 255.0f, 255.0f, 255.0f);
}

void setBulletAndExplosionStartUp(Effects& fx) {
  fx.bulletSpeed = 10.0f;
  fx.bulletSpeedCopy = 10.0f;
  fx.hitTestMode = 2.0f;
  fx.explosionSize = 30.0f;
  fx.explosionSpeed = 2.0f;
  fx.breakUpOn = kFlagOn;
  fx.breakUpSpeed = 1.0f;
  fx.explosionType1 = kFlagOn;
  fx.explosionType1Clicks = 1.0f;
}

void setFireStartUp(SceneState& scene) {
  Effects& fx = scene.effects;
  scene.slots[0].slotFireOn = kFlagOn;
  set3(fx.firePosition, -69.0f, -195.0f, 71.0f);
  fx.fireSpeed = 0.0f;
  fx.fireSize = 75.0f;
  set3(fx.fireGravity, 360.0f, 0.0f, 0.0f);
  set3(fx.fireColour, 100.0f, 150.0f, 100.0f);
  scene.lighting.fireFogNear = -227.0f;
  scene.lighting.fireFogFar = 33.0f;
}

void setBlurStartUp(Effects& fx) {
  set3(fx.trailTint, 0.0f, 2.0f, 0.0f);
  set3(fx.radialBlurColour, 1.0f, 0.0f, 0.0f);
}

void setParticleStartUp(Effects& fx) {
  const float heights[kParticleSystemCount] = {0.0f, 100.0f, -100.0f};
  for (int s = 0; s < kParticleSystemCount; ++s) {
    ParticleSettings& p = fx.particles[s];
    p.count = 800.0f;
    set3(p.position, 0.0f, heights[s], -230.0f);
    set3(p.spread, 10.0f, 10.0f, 10.0f);
    set3(p.colour, 0.0f, 200.0f, 0.0f);
    p.ageA = 50.0f;
    p.ageB = 25.0f;
    p.speed = 25.0f;
    p.size = 1.0f;
    p.particleFogNear = -227.0f;
    p.particleFogFar = 33.0f;
  }
}

void makeRenderTargetsAndWhite(SceneState& scene, ModelStore& store) {
  // The trail's first texture name lives in entry 0 of slot 1's material table as well.
  TextureName* slot1Table = store.textureTable(store::kFirstSlot)->names;
  MakeBlankTexture(slot1Table, 512, 3, GL_RGB, 0);
  scene.effects.trailTexture = slot1Table[0];
  MakeBlankTexture(&scene.effects.radialBlurTexture, 256, 4, GL_RGBA, 0);
  loadPicture("Textures/white.jpg", scene.slotsShared.whiteTexture);
  // The point emitters bind the same white picture.
  scene.effects.particlePointTexture = scene.slotsShared.whiteTexture;
}

void setGroupStartUpValues(SceneState& scene, ModelStore& store) {
  setTunnelStartUp(scene.environment);
  scene.exportSettings.videoManualFps = 25;
  setBulletAndExplosionStartUp(scene.effects);
  setFireStartUp(scene);
  setBlurStartUp(scene.effects);
  setParticleStartUp(scene.effects);
  makeRenderTargetsAndWhite(scene, store);
}

void setRenderingCoreValues(SceneState& scene) {
  for (ModelSlot& slot : scene.slots) set3(slot.ambientLight, 255.0f, 255.0f, 255.0f);
  scene.lighting.lightMode = lightModes::kEnvironment;
  scene.lighting.spotTarget = 2.0f;
  scene.view.antiAliasSamples = 8;
  scene.navigation.playModelsWithCamera = kFlagOn;
}

// Taken before the program folder is made current, so a name typed in a shell means the file
// the user sees there.
std::string absoluteSceneFile(const std::string& name) {
  if (name.empty()) return name;
  std::error_code ignored;
  const std::filesystem::path full = std::filesystem::absolute(name, ignored);
  return full.empty() ? name : full.string();
}

// True when the file was opened; a file that would not read completely is reported and left
// alone, so the scene stays as the start-up made it.
bool openStartUpSceneFile(SceneState& scene, ModelStore& store, Shell& shell,
                          const std::string& path) {
  StoreAssetReloader reloader(scene, store, shell);
  return OpenSceneFile(scene, shell, reloader, path);
}

}  // namespace

void startUpScene(SceneState& scene, ModelStore& store, Shell& shell, CollisionShapes& shapes,
                  const StartUpOptions& options) {
  const std::string sceneFile = absoluteSceneFile(options.sceneFile);
  enterCatalogueFolder(options);
  loadFirstCatalogueGroups(scene);
  setInitialGlState();
  setStartUpSwitches(scene);
  setCameraStartUp(scene.camera);

  loadPicture(kCoolShine, scene.staticSets[0].skinTexture);
  loadPicture(kCoolShine, scene.staticSets[1].skinTexture);
  scene.showDemo = readShowDemo(shell);
  const bool defaultComposition = flagOn(scene.showDemo);
  if (defaultComposition) loadDefaultSlotSkins(scene);
  loadPartBulletAndWindowTextures(scene);
  if (defaultComposition) loadDefaultSlotModels(scene, store, shell);
  setDefaultSlotPlacement(scene);
  loadStaticSets(scene, store, shell);
  loadStoreModels(scene, store, shell);
  setBulletPaths(scene);

  motionScale(scene) = 1.0f;
  turnScale(scene) = 1.0f;
  scene.staticSetsShared.selectedSet = selectedSets::kSet1;

  loadTerrainTunnelAndExplosionTextures(scene);
  buildCollision(scene, shapes);
  loadPicture(kStar, scene.effects.fireTexture);
  setGroupStartUpValues(scene, store);
  setRenderingCoreValues(scene);

  std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (sceneFile.empty() || !openStartUpSceneFile(scene, store, shell, sceneFile)) {
    LoadDemo(scene, store, shell, options.demoFile);
  }
  // The first frame shows these at once; decoding them on the other core meanwhile brings it
  // sooner. The planets go first: every shown planet is drawn, where a frame shows one to
  // three of the sky's six faces, and a face the frame needs before the other core reaches it
  // is decoded by the frame's own thread meanwhile.
  std::vector<TextureName> firstPictures = planetPicturesShown(scene.environment);
  for (TextureName name : skyBoxPicturesShown(scene.environment)) firstPictures.push_back(name);
  readAheadForFirstUse(firstPictures);
  dropPreparedSceneStates();
}

void startUpDefaultComposition(SceneState& scene, ModelStore& store, Shell& shell,
                               CollisionShapes& shapes, const StartUpOptions& options) {
  constexpr int kShowDefaultComposition = 2;  // "ShowDemo" above 1: no demo
  shell.writeProfileInt("ShowDemo", "Value", kShowDefaultComposition);
  startUpScene(scene, store, shell, shapes, options);
}

}  // namespace vantorix
