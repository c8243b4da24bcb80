// The GL state at the seams between stages: what one stage leaves behind must not change how
// the next one looks. Model slot 1 is drawn alone, then with each other element of the scene,
// and its pixels must stay the same.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/ModelData.h"
#include "scene/SceneState.h"
#include "scene/ValueConventions.h"
#include "support/FrameFixture.h"
#include "support/ModelFixtures.h"

namespace vantorix {
namespace {

constexpr float kDepth = 150.0f;

// Half painted by its material, half textured.
void makeShip(ModelData& model) {
  ModelObject painted = rectangle(0, 40, -30, 30);
  painted.materialIndex = 0;
  ModelObject textured = rectangle(-40, 0, -30, 30);
  textured.materialIndex = 1;
  textured.hasTexture = 1;
  textured.texCoords = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  textured.texCoordCount = 4;
  model.objects = {painted, textured};
  model.objectCount = 2;
  ModelMaterial paint;
  paint.name = "rust";
  paint.diffuse[0] = 200;
  paint.diffuse[1] = 90;
  paint.diffuse[2] = 40;
  ModelMaterial hull;
  hull.name = "hull";
  model.materials = {paint, hull};
  model.materialCount = 2;
}

struct Element {
  const char* name;
  std::function<void(SceneState&)> show;
};

class FrameSeamsTest : public FrameFixture {
 protected:
  void SetUp() override {
    FrameFixture::SetUp();
    if (noUsableGl()) return;
    store = std::make_unique<ModelStore>();
    frame->store = store.get();
    makeShip(store->record(store::kFirstSlot));
    // Models for the other elements, drawn with material colours of their own.
    makeShip(store->record(2));
    makeShip(store->record(store::kFirstStaticSet));
    skin = solidTexture(60, 160, 220);
  }

  // A fresh scene with slot 1 in front of the camera and nothing else.
  void freshScene(float internalColoursOff) {
    replaceScene();
    SceneState& s = *scene;
    s.view.keyframesDialogCreated = kFlagOn;
    s.view.startupFrameCounter = 6.0f;
    s.environment.skyBoxOn = kFlagOff;
    ModelSlot& ship = s.slots[0];
    ship.slotShown = kFlagOn;
    ship.position[0] = 0.0f;
    ship.position[1] = 0.0f;
    ship.position[2] = -kDepth;
    ship.skinTexture = skin;
    ship.internalColoursOff = internalColoursOff;
    for (int c = 0; c < 3; ++c) ship.ambientLight[c] = 200.0f;
  }

  // The painted and the textured half of the ship after two frames (state left by the first
  // frame's later stages reaches the second frame's ship).
  std::vector<Rgb> shipPixels() {
    runFrame();
    runFrame();
    return {pixel(kWidth / 2 + 6, kHeight / 2), pixel(kWidth / 2 - 6, kHeight / 2)};
  }

  static bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  }

  static std::string describe(const Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
  }

  std::unique_ptr<ModelStore> store;
  TextureName skin = 0;
};

// Far away or out of sight, so that only the state they leave can touch the ship.
const Element kElements[] = {
    {"the sky box", [](SceneState& s) { s.environment.skyBoxOn = kFlagOn; }},
    {"all planets",
     [](SceneState& s) {
       for (float& shown : s.environment.planetShown) shown = kFlagOn;
       s.environment.earthCloudsOn = kFlagOn;
       s.lighting.planetFogOn = kFlagOn;
     }},
    // (Its fog is the scene's fog, which fogs the ship too.)
    {"the terrain", [](SceneState& s) { s.environment.terrainShown = kFlagOn; }},
    {"a static set with colour tracking",
     [](SceneState& s) {
       StaticModelSet& set = s.staticSets[0];
       set.setShown = kFlagOn;
       set.setCount = 1.0f;
       set.internalColoursOff = kFlagOff;
       set.setPosition[0] = 5000.0f;
     }},
    {"slot 2 with its overlays and colour tracking",
     [](SceneState& s) {
       ModelSlot& other = s.slots[1];
       other.slotShown = kFlagOn;
       other.internalColoursOff = kFlagOff;
       other.shiny = kFlagOn;
       other.lightsOverlay = kFlagOn;
       other.reflect = kFlagOn;
       other.position[0] = 5000.0f;
     }},
};

TEST_F(FrameSeamsTest, OtherElementsDoNotChangeHowTheShipLooks) {
  for (const float internalColoursOff : {kFlagOn, kFlagOff}) {
    SCOPED_TRACE(flagOn(internalColoursOff) ? "internal colours off" : "internal colours on");
    freshScene(internalColoursOff);
    const std::vector<Rgb> alone = shipPixels();
    for (const Element& element : kElements) {
      SCOPED_TRACE(element.name);
      freshScene(internalColoursOff);
      element.show(*scene);
      const std::vector<Rgb> with = shipPixels();
      for (size_t half = 0; half < alone.size(); ++half) {
        EXPECT_TRUE(near(alone[half], with[half]))
            << (half == 0 ? "painted half" : "textured half") << ": alone " << describe(alone[half])
            << ", with it " << describe(with[half]);
      }
    }
  }
}

// Internal colours on: the painted half shows its material's colour; off, material colours do
// not reach the surface, which keeps the slot's own (white) colour. The skin is white, so
// it does not tint the untextured half.
TEST_F(FrameSeamsTest, InternalColoursDecideTheShipsLook) {
  const TextureName white = solidTexture(255, 255, 255);
  freshScene(kFlagOff);
  scene->slots[0].skinTexture = white;
  const std::vector<Rgb> tracked = shipPixels();
  EXPECT_GT(tracked[0].r, tracked[0].g + 40) << "rust paint: " << describe(tracked[0]);
  EXPECT_GT(tracked[0].g, tracked[0].b) << "rust paint: " << describe(tracked[0]);

  freshScene(kFlagOn);
  scene->slots[0].skinTexture = white;
  const std::vector<Rgb> plain = shipPixels();
  EXPECT_TRUE(std::abs(plain[0].r - plain[0].g) <= 4 && std::abs(plain[0].g - plain[0].b) <= 4 &&
              plain[0].r > 60)
      << "an unpainted surface: " << describe(plain[0]);
}

}  // namespace
}  // namespace vantorix
