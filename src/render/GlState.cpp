/*
 * Puts the fixed-function GL state back to one seam state between drawing stages and provides the
 * small set-ups the stages share: sphere-map texture generation, additive blending and the lit
 * surface of a model. resetStageState runs the private texture-unit, material and light resets and
 * then sets the matrix, blend, depth, fog, culling, shading and colour state. The other functions
 * change only the state they name, so everything else stays as the reset left it.
 */
#include "render/GlState.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "render/GlSupport.h"
#include "scene/ValueConventions.h"

namespace vantorix {

namespace {

constexpr GLfloat kNoColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kDefaultAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
constexpr GLfloat kDefaultDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};

// Colour tracking writes into the material, so the material goes back to GL's defaults too.
// The tracking mode is GL's own (ambient and diffuse of both faces).
void resetMaterial() {
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glDisable(GL_COLOR_MATERIAL);
  // These are GL's initial material values, so a stage that starts from the seam sees the same
  // material as a fresh context.
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kDefaultAmbient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kDefaultDiffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kNoColour);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kNoColour);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 0.0f);
}

void resetTextureUnits() {
  // Evaluated once, in the first call, against whatever context is current then; every later call
  // reuses that answer.
  static const bool secondUnit = multitextureEntryPointsPresent();
  if (secondUnit) {
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    // Unit 0 is made active again so the calls below, and everything drawn afterwards, address
    // unit 0. Texture environment and generation are per-unit state, so they are reset on unit 0
    // only.
    glActiveTexture(GL_TEXTURE0);
  }
  glDisable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
}

void resetLights() {
  glEnable(GL_LIGHTING);
  for (GLenum light = GL_LIGHT0; light <= GL_LIGHT7; ++light) {
    // GL_LIGHT0 to GL_LIGHT7 are consecutive enum values, so the loop reaches all eight and leaves
    // light 1 as the only one on.
    if (light != GL_LIGHT1) glDisable(light);
  }
  glEnable(GL_LIGHT1);
}

}  // namespace

void resetStageState() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  resetTextureUnits();
  resetMaterial();
  resetLights();
  glDisable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glShadeModel(GL_SMOOTH);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void setSphereMapModes() {
  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}

void enableSphereMap(bool on) {
  if (on) {
    setSphereMapModes();
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
  } else {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }
}

void blendAdditive() {
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

void setUpModelSurface(float internalColoursOff, const float colour[4]) {
  if (flagOff(internalColoursOff)) {
    // Mode first: enabling under another mode would copy the current colour into that one.
    glColorMaterial(GL_FRONT, GL_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  } else if (flagOn(internalColoursOff)) {
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
  }
}

}  // namespace vantorix
