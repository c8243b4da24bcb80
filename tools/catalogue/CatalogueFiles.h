// The files of the built-in catalogue: every name the program opens by a relative path from
// its own directory. The generator must write each of them and the catalogue test checks each.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

enum class FileKind {
  Jpeg,       // picture read by the picture loader
  Tga,        // particle sprite, uncompressed true-colour TGA
  HeightMap,  // 256 x 256 unsigned bytes
  Model,      // 3DS mesh
  Rtf,        // help document
  Tips,       // tip-of-the-day text
  Bitmap,     // 24-bit BMP: dialog pictures and the pictures of owner-drawn buttons
};

struct CatalogueFile {
  std::string path;  // relative to the program directory, '/' separated, case as opened
  FileKind kind;
};

// An owner-drawn button of a page: the picture it shows while up and the one while pressed,
// both bitmap resources of the program, kept in the catalogue under their resource numbers.
struct ButtonBitmaps {
  const char* page;     // the page or dialog it sits on
  const char* caption;  // the button's text on its page
  int control;          // the button's control id
  int up, pressed;      // bitmap resource numbers
};

// The Model page's five pairs take the numbers of the resource block 178 to 199 that the
// Keyframes dialog's pairs leave free, in the order the page lists its buttons.
inline std::vector<ButtonBitmaps> buttonBitmaps() {
  return {{"Model page", "Load Model", 1038, 178, 179},
          {"Model page", "Load Texture", 1039, 180, 181},
          {"Model page", "Fly Model", 1036, 192, 193},
          {"Model page", "Camera", 1009, 194, 195},
          {"Model page", "Add On Model", 1010, 196, 197},
          {"Keyframes dialog", "+ Add Key", 1001, 182, 183},
          {"Keyframes dialog", "Play >", 1007, 184, 185},
          {"Keyframes dialog", "Stop", 1008, 186, 187},
          {"Keyframes dialog", "Clear All", 1011, 188, 189},
          {"Keyframes dialog", "Export Video", 32771, 190, 191},
          {"Keyframes dialog", "Play Next Sequence", 1003, 198, 199}};
}

inline std::string bitmapResourcePath(int resource) {
  return "Pictures/Buttons/Bitmap" + std::to_string(resource) + ".bmp";
}

// The pictures that stand on the Fire (204), Bullets (213) and Motion Blur (215) pages.
inline std::vector<int> pagePictures() {
  return {204, 213, 215};
}

inline std::string pagePicturePath(int resource) {
  return "Pictures/Bitmap" + std::to_string(resource) + ".bmp";
}

inline std::vector<CatalogueFile> catalogueFiles() {
  std::vector<CatalogueFile> files;
  auto add = [&](FileKind kind, std::initializer_list<const char*> paths) {
    for (const char* p : paths) files.push_back({p, kind});
  };
  add(FileKind::Tips, {"tips.txt"});
  add(FileKind::Rtf, {"CameraSequence.rtf", "Keyframe1.rtf", "LightDialog.rtf", "ModelDialog.rtf",
                      "ParticleDialog.rtf", "StaticHelp.rtf"});
  add(FileKind::Model, {"Models/1701D3DS.3ds",
                        "Models/Asteroids.3ds",
                        "Models/BSG-Base.3ds",
                        "Models/BSG-Engine.3ds",
                        "Models/BSG-Head-Bottom.3ds",
                        "Models/BSG-Head.3ds",
                        "Models/Blocks.3ds",
                        "Models/Bullet.3ds",
                        "Models/Bullet2.3ds",
                        "Models/Castle.3ds",
                        "Models/Colonial-One.3ds",
                        "Models/Dalek.3ds",
                        "Models/DalekMK1.3ds",
                        "Models/EmpDalek.3ds",
                        "Models/Enterprise-D-Lights2.3ds",
                        "Models/Enterprise.3ds",
                        "Models/EnterpriseBaseD2.3ds",
                        "Models/EnterpriseD.3ds",
                        "Models/EnterpriseDeflectD.3ds",
                        "Models/EnterpriseE.3ds",
                        "Models/GrandCanyon.3ds",
                        "Models/LaserBeam.3ds",
                        "Models/PhotonTorpedo.3ds",
                        "Models/RaptorMK1.3ds",
                        "Models/Rectangle.3ds",
                        "Models/Shuttle.3ds",
                        "Models/SkyScraper.3ds",
                        "Models/SpaceStation.3ds",
                        "Models/Spitfire.3ds",
                        "Models/SportsCar.3ds",
                        "Models/Square.3ds",
                        "Models/StarDestroyer.3ds",
                        "Models/Tardis.3ds",
                        "Models/TieBomberMk1.3ds",
                        "Models/TieFighterMk1.3ds",
                        "Models/Tree.3ds",
                        "Models/Tubes.3ds",
                        "Models/Viper.3ds",
                        "Models/Window.3ds",
                        "Models/X-wing.3ds",
                        "Models/x-wing.3ds"});
  add(FileKind::Tga, {"Particles/particle.tga"});
  add(FileKind::HeightMap, {"Textures/Terrain.raw", "Textures/Roundmap.raw"});
  add(FileKind::Jpeg, {"SkyBox/Front.jpg",
                       "SkyBox/Back.jpg",
                       "SkyBox/Left.jpg",
                       "SkyBox/Right.jpg",
                       "SkyBox/Top.jpg",
                       "SkyBox/Bottom.jpg",
                       "SkyBox/stars1.jpg",
                       "SkyBox/SkyBoxFront.jpg",
                       "SkyBox/SkyBoxBack.jpg",
                       "SkyBox/SkyBoxGround.jpg",
                       "SkyBox/SkyBoxSky.jpg",
                       "SkyBox/SkyBoxLeft.jpg",
                       "SkyBox/SkyBoxRight.jpg",
                       "SkyBox/Image32.jpg",
                       "SkyBox/FrontDesert.jpg",
                       "SkyBox/BackDesert.jpg",
                       "SkyBox/TopDesert.jpg",
                       "SkyBox/LeftDesert.jpg",
                       "SkyBox/RightDesert.jpg",
                       "SkyBox/FrontSun.jpg",
                       "SkyBox/BackSun.jpg",
                       "SkyBox/TopSun.jpg",
                       "SkyBox/LeftSun.jpg",
                       "SkyBox/RightSun.jpg",
                       "SkyBox/FrontSnow.jpg",
                       "SkyBox/BackSnow.jpg",
                       "SkyBox/TopSnow.jpg",
                       "SkyBox/LeftSnow.jpg",
                       "SkyBox/RightSnow.jpg",
                       "SkyBox/DesertGround.jpg",
                       "Textures/DetailedEarth.jpg",
                       "Textures/Earth.jpg",
                       "Textures/EarthCloud1.jpg",
                       "Textures/Corona.jpg",
                       "Textures/Moon.jpg",
                       "Textures/MarsImage.jpg",
                       "Textures/jupiter.jpg",
                       "Textures/saturnmap.jpg",
                       "Textures/venus.jpg",
                       "Textures/Detail.jpg",
                       "Textures/Terrain.jpg",
                       "Textures/Fields.jpg",
                       "Textures/London1.jpg",
                       "Textures/EndRecTemplate.jpg",
                       "Textures/Particle.jpg",
                       "Textures/LightWindows.jpg",
                       "Textures/coolshine.jpg",
                       "Textures/Star.jpg",
                       "Textures/White.jpg",
                       "Textures/white.jpg",
                       "Textures/Yellow.jpg",
                       "Textures/Multicolour.jpg",
                       "Textures/ResetLogo.jpg",
                       "Textures/ControlLogo.jpg",
                       "Textures/KeysLogo.jpg",
                       "Textures/Deflector.jpg",
                       "Textures/XWDOWN.jpg",
                       "Textures/TardisImage.jpg",
                       "Textures/BSG-Base.jpg",
                       "Textures/BSG-Engine.jpg",
                       "Textures/BSG-Head.jpg",
                       "Textures/BSG-Head-Bottom.jpg",
                       "Textures/Col-One-Tex.jpg",
                       "Textures/raptorHull.jpg",
                       "Textures/vipertail.jpg",
                       "Textures/Bricks.jpg",
                       "Textures/CarTexture.jpg",
                       "Textures/EnterpriseTexture.jpg",
                       "Textures/EnterpriseDTexture.jpg",
                       "Textures/EnterpriseETexture.jpg",
                       "Textures/Saucer-UpEnterprise.jpg",
                       "Textures/SpaceStationTexture.jpg",
                       "Textures/SpitfireTexture.jpg"});
  add(FileKind::Bitmap, {"Pictures/Splash.bmp", "Pictures/Tip.bmp"});
  for (int resource : pagePictures())
    files.push_back({pagePicturePath(resource), FileKind::Bitmap});
  for (const ButtonBitmaps& b : buttonBitmaps()) {
    files.push_back({bitmapResourcePath(b.up), FileKind::Bitmap});
    files.push_back({bitmapResourcePath(b.pressed), FileKind::Bitmap});
  }
  for (int i = 1; i <= 15; ++i)
    files.push_back({"Textures/Explode" + std::to_string(i) + ".jpg", FileKind::Jpeg});
  for (int i = 1; i <= 15; ++i)
    files.push_back({"Explosions/Exp" + std::to_string(i) + ".jpg", FileKind::Jpeg});
  return files;
}

}  // namespace catalogue
