// The picture reloads of a scene load, in the headless GL context: every texture field is
// refilled from its stored path cut to its stored length, with the picture loader and the
// scene's pictureAbsolutePath as it stands; a picture that does not load keeps the field.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>

#include "assets/ImageFixtures.h"
#include "assets/ModelData.h"
#include "assets/PictureTexture.h"
#include "persistence/RichScene.h"
#include "persistence/SceneCommands.h"
#include "platform/HeadlessShell.h"
#include "scene/ValueConventions.h"
#include "support/HeadlessGl.h"

namespace vantorix {
namespace {

using namespace vantorix::testing;

constexpr TextureName kOldName = 4242;  // never generated in these tests

// One picture per texture field; the colour says which field it belongs to.
enum class Role { Bullet = 1, SlotSkin, StaticSkin, Map, Detail };

std::array<uint8_t, 3> colourOf(Role role, int index) {
  return {static_cast<uint8_t>(40 * static_cast<int>(role)), static_cast<uint8_t>(20 * (index + 1)),
          200};
}

std::string pictureName(Role role, int index) {
  return "Pictures/p" + std::to_string(static_cast<int>(role)) + "_" + std::to_string(index) +
         ".bmp";
}

struct TextureSeen {
  GLint width = 0, height = 0;
  std::array<uint8_t, 3> colour{};
};

// As a frame sees it: the bind gives a picture loaded for its first use its texels.
TextureSeen inspect(TextureName name) {
  TextureSeen seen;
  bindPictureTexture(name);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &seen.width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &seen.height);
  if (seen.width <= 0 || seen.height <= 0) return seen;
  std::vector<uint8_t> texels(static_cast<size_t>(seen.width) * seen.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  seen.colour = {texels[0], texels[1], texels[2]};
  return seen;
}

struct Field {
  Role role;
  int index;
  TextureName* name;
};

std::vector<Field> textureFields(SceneState& s) {
  std::vector<Field> fields;
  for (int k = 0; k < kModelSlotCount; ++k) {
    fields.push_back({Role::Bullet, k, &s.slots[k].bulletTexture});
    fields.push_back({Role::SlotSkin, k, &s.slots[k].skinTexture});
  }
  for (int k = 0; k < kStaticSetCount; ++k) {
    fields.push_back({Role::StaticSkin, k, &s.staticSets[k].skinTexture});
  }
  fields.push_back({Role::Map, 0, &s.environment.mapTexture});
  fields.push_back({Role::Detail, 0, &s.environment.detailTexture});
  return fields;
}

// The stored text runs on past the stored length, as a reused path buffer does.
void storePath(std::string& text, float& length, const std::string& path) {
  text = path + "-stale";
  length = static_cast<float>(path.size());
}

class SceneReload : public HeadlessGlTest {
 protected:
  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (noUsableGl()) return;
    std::filesystem::create_directories(folder.path() / "Pictures");
    for (Role role : {Role::Bullet, Role::SlotSkin, Role::StaticSkin, Role::Map, Role::Detail}) {
      for (int index = 0; index < kModelSlotCount; ++index) {
        const auto c = colourOf(role, index);
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 5 * 3; ++i) rgb.insert(rgb.end(), c.begin(), c.end());
        // 5 x 3 pixels: 8 x 4 with the picture loader, 4 x 4 with its nearest-size variant.
        testimage::writeFile(folder.file(pictureName(role, index)), testimage::bmp(5, 3, rgb));
      }
    }
  }

  // A scene naming one picture per field, `prefix` in front of every name, terrain textures
  // marked as the user's when `terrainFromUser`.
  std::string writeScene(const std::string& prefix, bool terrainFromUser) {
    auto written = makeSceneState();
    SceneState& s = *written;
    for (int k = 0; k < kModelSlotCount; ++k) {
      ModelSlot& m = s.slots[k];
      storePath(m.bulletTexturePath, m.bulletTexturePathLength,
                prefix + pictureName(Role::Bullet, k));
      storePath(m.skinPath, m.skinPathLength, prefix + pictureName(Role::SlotSkin, k));
    }
    for (int k = 0; k < kStaticSetCount; ++k) {
      StaticModelSet& set = s.staticSets[k];
      storePath(set.skinPath, set.skinPathLength, prefix + pictureName(Role::StaticSkin, k));
    }
    Environment& env = s.environment;
    env.mapTextureUserSet = terrainFromUser ? kFlagOn : kFlagOff;
    env.detailTextureUserSet = terrainFromUser ? kFlagOn : kFlagOff;
    storePath(env.mapTexturePath.path, env.mapTexturePath.length,
              prefix + pictureName(Role::Map, 0));
    storePath(env.detailTexturePath.path, env.detailTexturePath.length,
              prefix + pictureName(Role::Detail, 0));
    const std::string path = folder.file("scene.vtrx");
    std::string error;
    EXPECT_TRUE(writeSceneFile(path, s, error)) << error;
    return path;
  }

  // Reads `path` into a scene whose texture fields all hold kOldName.
  void load(const std::string& path, bool absoluteSwitch) {
    for (const Field& field : textureFields(*scene)) *field.name = kOldName;
    scene->view.pictureAbsolutePath = absoluteSwitch ? kFlagOn : kFlagOff;
    StoreAssetReloader reloader(*scene, *store, shell);
    const SceneReadResult result = readSceneFile(path, *scene, reloader);
    ASSERT_TRUE(result.complete) << result.error;
  }

  void expectLoaded(const Field& field) {
    SCOPED_TRACE("role " + std::to_string(static_cast<int>(field.role)) + " index " +
                 std::to_string(field.index));
    ASSERT_NE(*field.name, kOldName);
    const TextureSeen seen = inspect(*field.name);
    EXPECT_EQ(seen.width, 8);
    EXPECT_EQ(seen.height, 4);
    EXPECT_EQ(seen.colour, colourOf(field.role, field.index));
  }

  TempFolder folder;
  std::unique_ptr<SceneState> scene = makeSceneState();
  std::unique_ptr<ModelStore> store = std::make_unique<ModelStore>();
  HeadlessShell shell;
};

TEST_F(SceneReload, EveryPictureComesBackFromItsCutAbsolutePath) {
  const std::string path = writeScene(folder.path().string() + "/", true);
  glColor3f(1.0f, 0.0f, 0.0f);
  GLint depthBefore = 0, depthAfter = 0;
  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthBefore);
  load(path, true);
  for (const Field& field : textureFields(*scene)) expectLoaded(field);

  glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depthAfter);
  EXPECT_EQ(depthAfter, depthBefore);
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[1], 1.0f);
  EXPECT_EQ(colour[2], 1.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// pictureAbsolutePath is the switch of whoever loaded last; a scene load leaves it alone, so
// relative names load against the current directory while it is off, and absolute names only
// while it is on.
TEST_F(SceneReload, TheAbsolutePathSwitchDecidesHowNamesAreResolved) {
  const std::filesystem::path previous = std::filesystem::current_path();
  struct Restore {
    std::filesystem::path folder;
    ~Restore() { std::filesystem::current_path(folder); }
  } restore{previous};
  std::filesystem::current_path(folder.path());

  load(writeScene("", true), false);
  for (const Field& field : textureFields(*scene)) expectLoaded(field);
  EXPECT_FALSE(flagOn(scene->view.pictureAbsolutePath));

  load(writeScene(folder.path().string() + "/", true), false);
  for (const Field& field : textureFields(*scene)) EXPECT_EQ(*field.name, kOldName);
}

TEST_F(SceneReload, MissingPicturesAndTerrainNotFromTheUserKeepTheirTextures) {
  std::filesystem::remove(folder.file(pictureName(Role::SlotSkin, 3)));
  std::filesystem::remove(folder.file(pictureName(Role::StaticSkin, 0)));
  load(writeScene(folder.path().string() + "/", false), true);
  for (const Field& field : textureFields(*scene)) {
    const bool kept = (field.role == Role::SlotSkin && field.index == 3) ||
                      (field.role == Role::StaticSkin && field.index == 0) ||
                      field.role == Role::Map || field.role == Role::Detail;
    if (kept) {
      EXPECT_EQ(*field.name, kOldName);
    } else {
      expectLoaded(field);
    }
  }
}

// An open decodes none of the scene's pictures: each is read when a frame first binds its
// texture. One found damaged by then leaves its texture without texels, not the last scene's.
TEST_F(SceneReload, PicturesAreReadAtTheirFirstBind) {
  const std::string path = writeScene(folder.path().string() + "/", true);
  const size_t waitingBefore = picturesWaitingForFirstUse();
  load(path, true);
  const std::vector<Field> fields = textureFields(*scene);
  EXPECT_EQ(picturesWaitingForFirstUse(), waitingBefore + fields.size());

  testimage::writeFile(folder.file(pictureName(Role::SlotSkin, 5)), {'B', 'M', 0, 1, 2});
  for (const Field& field : fields) {
    if (field.role == Role::SlotSkin && field.index == 5) {
      EXPECT_NE(*field.name, kOldName);
      EXPECT_EQ(inspect(*field.name).width, 0);
    } else {
      expectLoaded(field);
    }
  }
  EXPECT_EQ(picturesWaitingForFirstUse(), waitingBefore);
}

}  // namespace
}  // namespace vantorix
