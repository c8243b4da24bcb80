// Selectors: the codes the FloatSelector fields of SceneState hold, one namespace per field,
// named as the field in the plural (sliderModes for sliderMode; fields with the same codes
// share one). Pages store them, stages test them with selectorIs() (ValueConventions.h).
// Scene files carry the same numbers, so a code never changes; a value no code names
// selects nothing.
#pragma once

#include "scene/SceneState.h"

namespace vantorix {

// ModelSlot::sliderMode: what the model page's three sliders edit.
namespace sliderModes {
constexpr float kRotation = 0.0f;          // "Rotate X,Y,Z"
constexpr float kPosition = 2.0f;          // "Pan and Zoom X,Y,Z"
constexpr float kScale = 4.0f;             // "Scale"
constexpr float kRadialBlur = 6.0f;        // "Select Blur": passes, strength, zoom
constexpr float kFade = 8.0f;              // "Fade Model": slider 1 only, 0..255
constexpr float kSpindleRotation = 10.0f;  // "Spindle Model Rotate"
constexpr float kSpindlePan = 12.0f;       // "Spindle Pan"
constexpr float kColourLight = 14.0f;      // "Color Light"
constexpr float kAmbientLight = 16.0f;     // "Ambiant Light"
}  // namespace sliderModes

// ModelSlot::flipFamily: which flip button was pressed last.
namespace flipFamilies {
constexpr float kRight = 0.0f;  // "Flip Model Right": flipRightState turns about Y
constexpr float kUp = 2.0f;     // "Flip Model Up": flipUpState turns about X
}  // namespace flipFamilies

// ModelSlot::flipRightState and flipUpState: quarter turns, stepped 2, 4, 6, 0 by a press.
namespace flipStates {
constexpr float kNoTurn = 0.0f;
constexpr float kOneQuarter = 2.0f;
constexpr float kTwoQuarters = 4.0f;
constexpr float kThreeQuarters = 6.0f;
}  // namespace flipStates

// ModelSlot::bulletChoiceRequest: the built-in bullet type to load (0: none pending).
namespace bulletChoices {
constexpr float kBullet1 = 2.0f;
constexpr float kBullet2 = 4.0f;
constexpr float kBullet3 = 6.0f;
constexpr float kLasers = 8.0f;
constexpr float kPhotons = 10.0f;
}  // namespace bulletChoices

// StaticSetsShared::selectedSet: the set the "Static Models" page edits.
namespace selectedSets {
constexpr float kSet1 = 4.0f;
constexpr float kSet2 = 2.0f;
}  // namespace selectedSets

// StaticSetsShared::setSliderMode: what that page's sliders edit.
namespace setSliderModes {
constexpr float kRotation = 0.0f;  // "Rotate X Y Z"
constexpr float kPosition = 2.0f;  // "Pan and Zoom X Y Z"
constexpr float kSpacing = 3.0f;   // "Spacing"
constexpr float kScale = 4.0f;     // "Scale"
}  // namespace setSliderModes

// AddOnParts::selectedPart: the part the "Add Model Part" settings edit.
namespace selectedParts {
constexpr float kPart1 = 0.0f;
constexpr float kPart2 = 2.0f;
}  // namespace selectedParts

// Environment::skyBoxType: the sky box set; 1 or less also means "Universe Of Stars".
namespace skyBoxTypes {
constexpr float kUniverseOfStars = 0.0f;
constexpr float kPlaneStars = 2.0f;
constexpr float kSky1 = 3.0f;
constexpr float kSky2 = 4.0f;
constexpr float kSky3 = 5.0f;
constexpr float kSky4 = 6.0f;
constexpr float kSky5 = 7.0f;
// The code of each set, in the order of `skyBoxTextures` and of the page's combo.
constexpr float kTypeOfSet[kSkySetCount] = {
    kUniverseOfStars, kPlaneStars, kSky1, kSky2, kSky3, kSky4, kSky5};
}  // namespace skyBoxTypes

// Environment::earthDetailRequest: the Earth texture to load next frame (0: none pending).
namespace earthDetails {
constexpr float kDetailed = 2.0f;  // "Textures/DetailedEarth.jpg" with the clouds
constexpr float kPlain = 4.0f;     // "Textures/Earth.jpg"
}  // namespace earthDetails

// Environment::selectedPlanet: the planet the Background page edits (0: none).
namespace selectedPlanets {
constexpr float kNone = 0.0f;
constexpr float kEarth = 2.0f;
constexpr float kMoon = 4.0f;
constexpr float kMars = 6.0f;
constexpr float kJupiter = 8.0f;
constexpr float kSaturn = 10.0f;
constexpr float kVenus = 12.0f;
}  // namespace selectedPlanets

// Environment::planetSliderMode: what the Background page's sliders edit for the planets.
namespace planetSliderModes {
constexpr float kRotation = 0.0f;
constexpr float kVelocity = 2.0f;
constexpr float kFade = 4.0f;
constexpr float kColour = 6.0f;
constexpr float kFog = 8.0f;
constexpr float kFogColour = 10.0f;
}  // namespace planetSliderModes

// Environment::terrainChoice and terrainSelection: the built-in terrains (0: none).
namespace terrainChoices {
constexpr float kNone = 0.0f;
constexpr float kMountains = 2.0f;
constexpr float kSunset = 4.0f;
constexpr float kPlanetEdge = 6.0f;
constexpr float kFields = 8.0f;
constexpr float kSnow = 10.0f;
constexpr float kDesert = 12.0f;
}  // namespace terrainChoices

// Environment::terrainPlacement: how far below the eye the terrain's floor lies.
namespace terrainPlacements {
constexpr float kDeep = 0.0f;     // 10000 units down; 1 or less means the same
constexpr float kRaised = 2.0f;   // 4000 units ("Fields")
constexpr float kHighest = 3.0f;  // 1000 units ("Sunset")
}  // namespace terrainPlacements

// Environment::tunnelTypeRequest: the tunnel preset to apply next frame (0: none pending).
namespace tunnelTypes {
constexpr float kStarfield1 = 2.0f;
constexpr float kWarp = 4.0f;
}  // namespace tunnelTypes

// Environment::tunnelSliderMode: the item of the Tunnel page's slider combo.
namespace tunnelSliderModes {
constexpr float kSpeedTwistRotate = 0.0f;
constexpr float kPosition = 1.0f;
constexpr float kScale = 2.0f;
constexpr float kWrap = 3.0f;
}  // namespace tunnelSliderModes

// Effects::particleControlled: the particle system the "Particles" page edits.
namespace particleSystems {
constexpr float kSystem1 = 0.0f;
constexpr float kSystem2 = 2.0f;
constexpr float kSystem3 = 4.0f;
}  // namespace particleSystems

// Effects::trailMode: what the "Motion Blur" page's sliders edit.
namespace trailModes {
constexpr float kSettings = 2.0f;  // "Motion Blur Settings": fade, rate, scroll
constexpr float kColour = 4.0f;    // "Colour Motion Blur": the tint
}  // namespace trailModes

// LightingFog::lightMode: what the Settings page's light sliders edit; 2 or less is the
// environment light.
namespace lightModes {
constexpr float kEnvironment = 2.0f;  // "Environment Light"
constexpr float kSpot = 4.0f;         // "Spot Light Top" / "Spot Light Bottom"
constexpr float kModel = 6.0f;        // the model light selector
constexpr float kSingleModel = 8.0f;  // "Single Model Light"
constexpr float kEarth = 10.0f;       // "Seperate Easrth Light"
}  // namespace lightModes

// LightingFog::spotFromBelow: which way the spot light points.
namespace spotDirections {
constexpr float kTop = 2.0f;     // along +z, "Spot Light Top"; 2 or less
constexpr float kBottom = 4.0f;  // along -z, "Spot Light Bottom"; 4 or more
}  // namespace spotDirections

// CameraNavigation::rollQuadrant: the part of a turn the camera's roll is in, degrees.
namespace rollQuadrants {
constexpr float kUpright = 0.0f;  // -90 .. 90; 1 or less means the same
constexpr float k90To180 = 2.0f;
constexpr float k180To270 = 3.0f;
constexpr float k270To360 = 4.0f;
constexpr float kMinus90ToMinus180 = 5.0f;
constexpr float kMinus180ToMinus270 = 6.0f;
constexpr float kMinus270ToMinus360 = 7.0f;  // down to -359; -359 and beyond wrap to 0
}  // namespace rollQuadrants

}  // namespace vantorix
