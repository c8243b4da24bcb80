// A headless frame with a model store and a scratch folder of model and picture files made
// current for the test (the old current folder comes back afterwards), and the slots placed
// so that a model drawn at rest faces the camera from kDepth away.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/ChunkBuilder.h"
#include "assets/ImageFixtures.h"
#include "assets/ModelData.h"
#include "render/Projection.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"

namespace vantorix {

struct Colour {
  int r, g, b;
};

constexpr Colour kBackground = {0, 0, 255};

class ModelFileFrame : public FrameFixture {
 protected:
  static constexpr float kDepth = 150.0f;

  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    // The GL context is shared by the whole suite: put back what earlier tests changed.
    glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 0.0f);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_COLOR_MATERIAL);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    scene->environment.skyBoxOn = kFlagOff;
    scene->view.keyframesDialogCreated = kFlagOn;
    scene->view.startupFrameCounter = 6.0f;  // no warm-up switching internal colours
    scene->lighting.terrainFogOn = kFlagOff;
    for (ModelSlot& s : scene->slots) {
      s.slotShown = kFlagOff;
      s.disableLighting = kFlagOn;  // colours exactly as sent
      s.fade = 100.0f;
      s.position[0] = 0.0f;
      s.position[1] = 0.0f;
      s.position[2] = -kDepth;
    }
    for (StaticModelSet& s : scene->staticSets) s.setShown = kFlagOff;

    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    previous_ = old;
    folder_ = std::filesystem::temp_directory_path() /
              ("vantorix-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
    std::filesystem::create_directories(folder_ / "Models");
    std::filesystem::create_directories(folder_ / "Textures");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
  }

  void TearDown() override {
    if (!previous_.empty()) {
      EXPECT_EQ(chdir(previous_.c_str()), 0);
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
    FrameFixture::TearDown();
  }

  // A square 2 x half wide, centred on the model's origin, facing the camera at rest; with
  // `material`, its faces use a material of that name whose map is `map` (if any).
  static test3ds::Chunk squareFile(float half, const std::string& material = "",
                                   const std::string& map = "") {
    using namespace test3ds;
    std::vector<Chunk> faceChunks;
    std::vector<Chunk> mesh;
    if (!material.empty()) {
      faceChunks.push_back(faceMaterial(material, {0, 1}));
      std::vector<Chunk> parts = {materialName(material), diffuse(0, 255, 0)};
      if (!map.empty()) parts.push_back(textureMap1(map));
      mesh.push_back(test3ds::material(parts));
    }
    mesh.push_back(object(
        "Square",
        {triMesh(
            {vertices({{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}}),
             faces({{0, 1, 2}, {0, 2, 3}}, faceChunks),
             texCoords({{0, 0}, {1, 0}, {1, 1}, {0, 1}})})}));
    return mainChunk({meshData(mesh)});
  }

  static void writeModel(const std::string& name, const test3ds::Chunk& file) {
    testimage::writeFile(name, file.bytes());
  }

  // A 2 x 2 picture of one colour (a BMP, whatever the name says).
  static void writePicture(const std::string& name, Colour c) {
    std::vector<uint8_t> rgb;
    for (int i = 0; i < 4; ++i) {
      rgb.push_back(static_cast<uint8_t>(c.r));
      rgb.push_back(static_cast<uint8_t>(c.g));
      rgb.push_back(static_cast<uint8_t>(c.b));
    }
    testimage::writeFile(name, testimage::bmp(2, 2, rgb));
  }

  // The pixel showing the point (x, y) of the plane kDepth away, in scene units from the
  // centre of the view.
  Colour at(float x, float y) {
    constexpr double kPi = 3.14159265358979323846;
    const double pixelsPerUnit =
        (kHeight / 2.0) / (kDepth * std::tan(kFieldOfViewDegrees / 2.0 * kPi / 180.0));
    const Rgb p = pixel(static_cast<int>(std::floor(kWidth / 2.0 + x * pixelsPerUnit)),
                        static_cast<int>(std::floor(kHeight / 2.0 + y * pixelsPerUnit)));
    return {p.r, p.g, p.b};
  }

  static bool near(Colour got, Colour want, int tolerance = 6) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
  }

  static std::string describe(Colour c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
  }

  std::string folder() const { return folder_.string(); }

  std::unique_ptr<ModelStore> store;

 private:
  std::string previous_;
  std::filesystem::path folder_;
};

}  // namespace vantorix
