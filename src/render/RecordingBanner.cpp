#include "render/RecordingBanner.h"

#include <GL/gl.h>

#include "assets/PictureTexture.h"

namespace vantorix {

namespace {

// A strip twenty units ahead, below the middle of the view, ten times as wide as high.
constexpr float kBannerOffset[3] = {0.0f, -7.0f, -21.0f};
constexpr float kBannerWidth = 10.0f;

}  // namespace

void drawRecordingBanner(TextureName texture, BannerDepth depth) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  if (depth == BannerDepth::Tested) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  bindPictureTexture(texture);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTranslatef(kBannerOffset[0], kBannerOffset[1], kBannerOffset[2]);
  glScalef(kBannerWidth, 1.0f, 1.0f);
  glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
  glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  // The two half turns mirror the square left to right; the coordinates mirror it back so
  // the picture reads as it was drawn.
  glBegin(GL_QUADS);
  glNormal3f(0.0f, 0.0f, 1.0f);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(-1.0f, -1.0f, -1.0f);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(1.0f, -1.0f, -1.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(1.0f, 1.0f, -1.0f);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(-1.0f, 1.0f, -1.0f);
  glEnd();
  glLoadIdentity();
}

}  // namespace vantorix
