#include "render/FrameTarget.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace vantorix {

namespace {

bool framebufferComplete() {
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void deleteDrawBuffers(FrameTarget& t) {
  if (t.drawFramebuffer) glDeleteFramebuffers(1, &t.drawFramebuffer);
  if (t.drawColour) glDeleteRenderbuffers(1, &t.drawColour);
  if (t.drawDepthStencil) glDeleteRenderbuffers(1, &t.drawDepthStencil);
  t.drawFramebuffer = t.drawColour = t.drawDepthStencil = 0;
}

bool createDrawBuffers(FrameTarget& t, int samples) {
  glGenFramebuffers(1, &t.drawFramebuffer);
  glGenRenderbuffers(1, &t.drawColour);
  glGenRenderbuffers(1, &t.drawDepthStencil);
  glBindFramebuffer(GL_FRAMEBUFFER, t.drawFramebuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, t.drawColour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, t.width, t.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.drawColour);
  glBindRenderbuffer(GL_RENDERBUFFER, t.drawDepthStencil);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, t.width,
                                   t.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            t.drawDepthStencil);
  if (glGetError() != GL_NO_ERROR || !framebufferComplete()) {
    deleteDrawBuffers(t);
    return false;
  }
  t.samples = samples;
  return true;
}

bool createTextureTarget(int width, int height, GLint format, GLenum type, uint32_t& framebuffer,
                         uint32_t& texture) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, type, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return glGetError() == GL_NO_ERROR && framebufferComplete();
}

// Draws a texture over the whole bound target as one quad, leaving every GL state as found.
void drawFullTargetQuad(uint32_t texture, float weight) {
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  GLint activeTexture = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
  glActiveTexture(GL_TEXTURE0);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  glDisable(GL_COLOR_MATERIAL);
  glDepthMask(GL_FALSE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4f(weight, weight, weight, weight);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(-1, -1);
  glTexCoord2f(1, 0);
  glVertex2f(1, -1);
  glTexCoord2f(1, 1);
  glVertex2f(1, 1);
  glTexCoord2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();

  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glActiveTexture(static_cast<GLenum>(activeTexture));
  glPopAttrib();
}

void blitDrawToResolve(const FrameTarget& t) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.drawFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFramebuffer);
  glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

}  // namespace

bool createFrameTarget(FrameTarget& target, int width, int height) {
  destroyFrameTarget(target);
  target.width = width > 0 ? width : 1;
  target.height = height > 0 ? height : 1;
  while (glGetError() != GL_NO_ERROR) {
  }

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  bool drawn = false;
  for (int samples : {4, 2}) {
    if (samples <= maxSamples && createDrawBuffers(target, samples)) {
      drawn = true;
      break;
    }
  }
  if (!drawn) drawn = createDrawBuffers(target, 0);
  bool ok = drawn &&
            createTextureTarget(target.width, target.height, GL_RGBA8, GL_UNSIGNED_BYTE,
                                target.resolveFramebuffer, target.resolveTexture) &&
            createTextureTarget(target.width, target.height, GL_RGBA32F, GL_FLOAT,
                                target.accumFramebuffer, target.accumTexture);
  if (!ok) {
    destroyFrameTarget(target);
    return false;
  }
  bindFrameTarget(target);
  return true;
}

void destroyFrameTarget(FrameTarget& target) {
  deleteDrawBuffers(target);
  if (target.resolveFramebuffer) glDeleteFramebuffers(1, &target.resolveFramebuffer);
  if (target.resolveTexture) glDeleteTextures(1, &target.resolveTexture);
  if (target.accumFramebuffer) glDeleteFramebuffers(1, &target.accumFramebuffer);
  if (target.accumTexture) glDeleteTextures(1, &target.accumTexture);
  target.resolveFramebuffer = target.resolveTexture = 0;
  target.accumFramebuffer = target.accumTexture = 0;
  target.samples = 0;
}

void bindFrameTarget(const FrameTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

void resolveFrameTarget(const FrameTarget& target) {
  blitDrawToResolve(target);
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

std::vector<uint8_t> readFrameBgr(const FrameTarget& target) {
  std::vector<uint8_t> pixels(static_cast<size_t>(target.width) * target.height * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolveFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
  return pixels;
}

void clearAccumulation(const FrameTarget& target) {
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, target.accumFramebuffer);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
  glPopAttrib();
}

void accumulatePass(const FrameTarget& target, float weight) {
  blitDrawToResolve(target);
  glBindFramebuffer(GL_FRAMEBUFFER, target.accumFramebuffer);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT);
  glViewport(0, 0, target.width, target.height);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  // Float targets must not clamp the weighted sum on its way in.
  glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
  drawFullTargetQuad(target.resolveTexture, weight);
  glPopAttrib();
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

void returnAccumulation(const FrameTarget& target, float factor) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT);
  glViewport(0, 0, target.width, target.height);
  glDisable(GL_BLEND);
  drawFullTargetQuad(target.accumTexture, factor);
  glPopAttrib();
}

}  // namespace vantorix
