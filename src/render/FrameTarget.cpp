/*
 * Manages an off-screen frame target: a multisampled draw framebuffer that stages render into, a
 * single-sample RGBA8 resolve texture, and an RGBA32F accumulation texture for anti-aliasing
 * passes. createFrameTarget tries 4 and then 2 samples, each first with a shader resolve reading a
 * multisampled texture and then with a blit from a renderbuffer, and finally falls back to no
 * multisampling. Passes are summed by resolving the draw buffer and adding a weighted quad of the
 * resolve texture into the accumulation texture, which returnAccumulation draws back. The
 * whole-view and quad draws save and restore the GL state they change.
 */
#include "render/FrameTarget.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace vantorix {

namespace {

// Checks whichever framebuffer is bound to GL_FRAMEBUFFER, so callers bind before asking.
bool framebufferComplete() {
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The colour attachment is a multisampled texture exactly when a resolve program exists, so the
// delete call is chosen by resolveProgram. Programs must therefore go only after the draw buffers.
// Ids are zeroed, so a second call deletes nothing.
void deleteDrawBuffers(FrameTarget& t) {
  if (t.drawFramebuffer) glDeleteFramebuffers(1, &t.drawFramebuffer);
  if (t.drawColour) {
    if (t.resolveProgram) {
      glDeleteTextures(1, &t.drawColour);
    } else {
      glDeleteRenderbuffers(1, &t.drawColour);
    }
  }
  if (t.drawDepthStencil) glDeleteRenderbuffers(1, &t.drawDepthStencil);
  t.drawFramebuffer = t.drawColour = t.drawDepthStencil = 0;
}

void deletePrograms(FrameTarget& t) {
  if (t.resolveProgram) glDeleteProgram(t.resolveProgram);
  if (t.copyProgram) glDeleteProgram(t.copyProgram);
  if (t.resolveVertexArray) glDeleteVertexArrays(1, &t.resolveVertexArray);
  t.resolveProgram = t.copyProgram = t.resolveVertexArray = 0;
}

// Everything but the programs.
void deleteBuffers(FrameTarget& t) {
  // Draw buffers go first, while resolveProgram still tells which kind of colour buffer to delete.
  deleteDrawBuffers(t);
  if (t.resolveFramebuffer) glDeleteFramebuffers(1, &t.resolveFramebuffer);
  if (t.resolveTexture) glDeleteTextures(1, &t.resolveTexture);
  if (t.accumFramebuffer) glDeleteFramebuffers(1, &t.accumFramebuffer);
  if (t.accumTexture) glDeleteTextures(1, &t.accumTexture);
  t.resolveFramebuffer = t.resolveTexture = 0;
  t.accumFramebuffer = t.accumTexture = 0;
}

// Returns 0 when compilation fails, after deleting the shader, so callers test the result for
// zero.
GLuint compiledShader(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled) return shader;
  glDeleteShader(shader);
  return 0;
}

// One triangle over the viewport; its corners come from the vertex number.
constexpr const char* kWholeViewVertexShader =
    "#version 150 compatibility\n"
    "const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));\n"
    "void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }\n";

// 0 where the context has no GLSL 1.50; the blits do the work then. The programs read
// through unit 0, where a sampler uniform points unless told otherwise.
GLuint makeWholeViewProgram(const std::string& fragment) {
  // Both shaders are compiled even if one fails. They are deleted after linking in every case,
  // since a linked program does not need them kept.
  const GLuint vertexShader = compiledShader(GL_VERTEX_SHADER, kWholeViewVertexShader);
  const GLuint fragmentShader = compiledShader(GL_FRAGMENT_SHADER, fragment);
  GLuint program = 0;
  if (vertexShader && fragmentShader) {
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A failed link deletes the program and yields 0, which callers take as no shader path.
    if (!linked) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (vertexShader) glDeleteShader(vertexShader);
  if (fragmentShader) glDeleteShader(fragmentShader);
  // Errors of a context without the shaders must not reach the completeness checks.
  while (glGetError() != GL_NO_ERROR) {
  }
  return program;
}

// The sum runs from sample 0 up and is then scaled, as Mesa's resolve computes it.
GLuint makeResolveProgram(int samples) {
  // The text is built from the sample count. For example, with samples 4 it fetches sample 0, adds
  // samples 1 to 3 in the loop and multiplies by 1.0 / 4.0. Every fetch reads the fragment's own
  // pixel, so the output is that pixel's mean.
  return makeWholeViewProgram(
      "#version 150 compatibility\n"
      "uniform sampler2DMS frame;\n"
      "out vec4 colour;\n"
      "void main() {\n"
      "  ivec2 at = ivec2(gl_FragCoord.xy);\n"
      "  vec4 sum = texelFetch(frame, at, 0);\n"
      "  for (int i = 1; i < " +
      std::to_string(samples) +
      "; ++i) sum += texelFetch(frame, at, i);\n"
      "  colour = sum * (1.0 / " +
      std::to_string(samples) +
      ".0);\n"
      "}\n");
}

// Copies texel for texel at the fragment's own position, so the picture is right only when source
// and destination have the same size, which copyFinishedFrame checks.
GLuint makeCopyProgram() {
  return makeWholeViewProgram(
      "#version 150 compatibility\n"
      "uniform sampler2D frame;\n"
      "out vec4 colour;\n"
      "void main() { colour = texelFetch(frame, ivec2(gl_FragCoord.xy), 0); }\n");
}

// The programs for `samples`, kept from the target's previous buffers where they were made
// for as many samples: they depend on the context and the sample count alone, and making
// them again on every size a window is dragged through would cost a compile each time.
void usePrograms(FrameTarget& t, int samples, int programSamples) {
  // Keeps the existing resolve program, copy program and vertex array. For example, a resize from
  // 800x600 to 801x600 with 4 samples before and after compiles nothing.
  if (t.resolveProgram && programSamples == samples) return;
  deletePrograms(t);
  t.resolveProgram = makeResolveProgram(samples);
  // Without a resolve program no copy program or vertex array is made, so resolveArea and
  // copyFinishedFrame take their blit paths.
  if (!t.resolveProgram) return;
  t.copyProgram = makeCopyProgram();
  glGenVertexArrays(1, &t.resolveVertexArray);
}

// The colour buffer: a multisampled texture for the resolve program to read, or a
// renderbuffer the blit resolves.
void createDrawColour(FrameTarget& t, int samples, bool byProgram, int programSamples) {
  // The blit path deletes any programs so that resolveProgram is 0. This keeps the
  // texture-or-renderbuffer rule that deleteDrawBuffers depends on. A failed usePrograms also
  // leaves 0 and lands on the renderbuffer below.
  if (byProgram) {
    usePrograms(t, samples, programSamples);
  } else {
    deletePrograms(t);
  }
  if (t.resolveProgram) {
    glGenTextures(1, &t.drawColour);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, t.drawColour);
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, t.width, t.height,
                            GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                           t.drawColour, 0);
    return;
  }
  glGenRenderbuffers(1, &t.drawColour);
  glBindRenderbuffer(GL_RENDERBUFFER, t.drawColour);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, t.width, t.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.drawColour);
}

// Builds the framebuffer, colour storage and combined depth-stencil storage, bound to
// GL_FRAMEBUFFER as it goes. Samples 0 gives single-sample renderbuffers.
bool createDrawBuffers(FrameTarget& t, int samples, bool resolveByProgram, int programSamples) {
  glGenFramebuffers(1, &t.drawFramebuffer);
  glGenRenderbuffers(1, &t.drawDepthStencil);
  glBindFramebuffer(GL_FRAMEBUFFER, t.drawFramebuffer);
  createDrawColour(t, samples, resolveByProgram, programSamples);
  glBindRenderbuffer(GL_RENDERBUFFER, t.drawDepthStencil);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, t.width,
                                   t.height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            t.drawDepthStencil);
  // Relies on an empty error queue on entry, which createFrameTarget ensures by draining it and
  // makeWholeViewProgram by draining after shader work. Failure removes only the draw buffers;
  // programs are left for the next attempt to reuse or delete, and target.samples is set only on
  // success.
  if (glGetError() != GL_NO_ERROR || !framebufferComplete()) {
    deleteDrawBuffers(t);
    return false;
  }
  t.samples = samples;
  return true;
}

// The texture starts with undefined contents (null data). Nearest filtering and edge clamping keep
// the quad's sampling texel-exact. The new framebuffer is left bound. Returns false on any GL
// error or incomplete framebuffer, leaving cleanup to the caller.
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
  // Everything changed below is undone by the pops at the end; the active texture unit is read
  // here and restored explicitly.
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
  // GL_MODULATE multiplies every texel channel by the colour, so weight 0.25 scales the texture to
  // a quarter, alpha included.
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glColor4f(weight, weight, weight, weight);
  // With identity matrices, corners at ±1 cover the whole viewport, and texture coordinates 0 to 1
  // map the texture onto it exactly once.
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

// The switches that could cut into or alter the whole-view programs' fragments.
constexpr GLenum kWholeViewSwitches[] = {GL_BLEND,          GL_ALPHA_TEST,      GL_DEPTH_TEST,
                                         GL_STENCIL_TEST,   GL_SCISSOR_TEST,    GL_CULL_FACE,
                                         GL_COLOR_LOGIC_OP, GL_POLYGON_STIPPLE, GL_DITHER};
// Only the first eight clip planes are saved and disabled; any further planes a context offers
// keep their state.
constexpr int kMaxSavedClipPlanes = 8;

// The state a whole-view draw changes, taken before it and put back after. Taking it makes
// unit 0 active, as the programs read through it.
struct WholeViewState {
  GLboolean switches[std::size(kWholeViewSwitches)] = {};
  GLboolean clipPlanes[kMaxSavedClipPlanes] = {};
  GLint clipPlaneCount = 0;
  GLboolean colourMask[4] = {};
  GLint polygonMode[2] = {};
  GLint viewport[4] = {};
  GLint program = 0;
  GLint activeTexture = GL_TEXTURE0;
  GLint boundSamples = 0;
  GLint boundTexture = 0;
  GLint vertexArray = 0;

  void take() {
    // Read before drawWholeView turns any switch off.
    for (size_t i = 0; i < std::size(kWholeViewSwitches); ++i) {
      switches[i] = glIsEnabled(kWholeViewSwitches[i]);
    }
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clipPlaneCount);
    clipPlaneCount = std::min(clipPlaneCount, kMaxSavedClipPlanes);
    for (GLint plane = 0; plane < clipPlaneCount; ++plane) {
      clipPlanes[plane] = glIsEnabled(GL_CLIP_PLANE0 + plane);
    }
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // Unit 0 is made active before the bindings are read, so the saved texture bindings are unit
    // 0's, the unit the draw binds into.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D_MULTISAMPLE, &boundSamples);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  }

  void putBack() const {
    // Bindings are restored before the active unit, so they return to unit 0.
    glBindVertexArray(static_cast<GLuint>(vertexArray));
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, static_cast<GLuint>(boundSamples));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    glUseProgram(static_cast<GLuint>(program));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glPolygonMode(GL_FRONT, static_cast<GLenum>(polygonMode[0]));
    glPolygonMode(GL_BACK, static_cast<GLenum>(polygonMode[1]));
    glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
    // Only re-enables: drawWholeView turned every saved switch and plane off, so those that were
    // off stay off.
    for (GLint plane = 0; plane < clipPlaneCount; ++plane) {
      if (clipPlanes[plane]) glEnable(GL_CLIP_PLANE0 + plane);
    }
    for (size_t i = 0; i < std::size(kWholeViewSwitches); ++i) {
      if (switches[i]) glEnable(kWholeViewSwitches[i]);
    }
  }
};

// One triangle over the viewport drawn by one of the target's programs into `framebuffer`,
// which stays bound for drawing, reading `texture`, with every switch that could cut into or
// alter its fragments off. The triangle is drawn from a vertex array of its own: drawn in
// immediate mode, it changed a later frame by a shade in one pixel, most likely by moving
// where Mesa's immediate-mode buffer wraps, so that a later primitive was split at a
// different place.
void drawWholeView(const FrameTarget& t, GLuint program, GLenum textureKind, GLuint texture,
                   GLuint framebuffer, int width, int height) {
  WholeViewState saved;
  saved.take();
  // Runs after take(), so the saved switches are the caller's and not these.
  for (GLenum state : kWholeViewSwitches) glDisable(state);
  for (GLint plane = 0; plane < saved.clipPlaneCount; ++plane) glDisable(GL_CLIP_PLANE0 + plane);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glViewport(0, 0, width, height);
  // Only the draw binding changes; the read binding is left as the caller had it.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glUseProgram(program);
  glBindTexture(textureKind, texture);
  // The vertex array has no attributes; the shader takes the corners from gl_VertexID.
  glBindVertexArray(t.resolveVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  saved.putBack();
}

// The shader path draws each pixel's sample mean into the resolve framebuffer, while the blit
// resolves the samples itself and leaves both bindings on these framebuffers. Either path covers
// width by height from the origin, for example 640x480 covers pixels 0 to 639 and 0 to 479.
void resolveArea(const FrameTarget& t, int width, int height) {
  if (t.resolveProgram) {
    drawWholeView(t, t.resolveProgram, GL_TEXTURE_2D_MULTISAMPLE, t.drawColour,
                  t.resolveFramebuffer, width, height);
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, t.drawFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFramebuffer);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

bool createFrameTarget(FrameTarget& target, int width, int height) {
  // The previous sample count lets usePrograms reuse programs made for the same count.
  const int programSamples = target.samples;
  deleteBuffers(target);
  target.samples = 0;
  // Sizes below 1 become 1, so a 0x0 request gets a 1x1 target.
  target.width = width > 0 ? width : 1;
  target.height = height > 0 ? height : 1;
  // Earlier errors are drained so createDrawBuffers' error check sees only its own calls.
  while (glGetError() != GL_NO_ERROR) {
  }

  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  bool drawn = false;
  // Tries 4 samples by shader, then 4 by blit, then 2 by shader, then 2 by blit; `drawn ||` stops
  // creating once one succeeds. Counts above GL_MAX_SAMPLES are skipped, so a maximum of 2 starts
  // at 2.
  for (int samples : {4, 2}) {
    if (samples > maxSamples) continue;
    for (bool byProgram : {true, false}) {
      drawn = drawn || createDrawBuffers(target, samples, byProgram, programSamples);
    }
  }
  // Last resort: single-sample renderbuffers resolved by blit.
  if (!drawn) drawn = createDrawBuffers(target, 0, false, programSamples);
  // The accumulation target is float, so the weighted sum of many passes keeps fractions that an
  // 8-bit target would round.
  bool ok = drawn &&
            createTextureTarget(target.width, target.height, GL_RGBA8, GL_UNSIGNED_BYTE,
                                target.resolveFramebuffer, target.resolveTexture) &&
            createTextureTarget(target.width, target.height, GL_RGBA32F, GL_FLOAT,
                                target.accumFramebuffer, target.accumTexture);
  if (!ok) {
    // Also deletes the programs and sets samples to 0, leaving no partial target.
    destroyFrameTarget(target);
    return false;
  }
  bindFrameTarget(target);
  return true;
}

// Buffers before programs, so deleteDrawBuffers still picks the right delete call.
void destroyFrameTarget(FrameTarget& target) {
  deleteBuffers(target);
  deletePrograms(target);
  target.samples = 0;
}

void bindFrameTarget(const FrameTarget& target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

void resolveFrameTarget(const FrameTarget& target) {
  resolveArea(target, target.width, target.height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
}

// Restores the caller's read and draw bindings, whereas resolveFrameTarget rebinds the draw
// framebuffer to both.
void resolveFrameTargetArea(const FrameTarget& target, int width, int height) {
  GLint read = 0, draw = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  resolveArea(target, width, height);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(draw));
}

void copyFinishedFrame(const FrameTarget& target, uint32_t framebuffer, int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolveFramebuffer);
  // The shader copy is used only when the destination matches the target's size. Otherwise the
  // blit scales from the target size to width by height with nearest sampling. The read binding
  // stays on the resolve framebuffer.
  if (target.copyProgram && width == target.width && height == target.height) {
    drawWholeView(target, target.copyProgram, GL_TEXTURE_2D, target.resolveTexture, framebuffer,
                  width, height);
    return;
  }
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

std::vector<uint8_t> readFrameBgr(const FrameTarget& target) {
  // Three bytes per pixel, with pack alignment 1 so rows are not padded; for example, width 5
  // gives 15-byte rows, not 16. The first row is the bottom one.
  std::vector<uint8_t> pixels(static_cast<size_t>(target.width) * target.height * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.resolveFramebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
  return pixels;
}

void clearAccumulation(const FrameTarget& target) {
  // The pushed colour-buffer attributes keep the clear colour set here from leaking out.
  glPushAttrib(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, target.accumFramebuffer);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, target.drawFramebuffer);
  glPopAttrib();
}

void accumulatePass(const FrameTarget& target, float weight) {
  // The current pass is resolved first, since the quad reads the single-sample resolve texture.
  resolveArea(target, target.width, target.height);
  glBindFramebuffer(GL_FRAMEBUFFER, target.accumFramebuffer);
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT);
  glViewport(0, 0, target.width, target.height);
  glEnable(GL_BLEND);
  // Additive blending: each call adds weight times the resolved picture, so 4 calls at 0.25 leave
  // the average.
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
  // Blending is off so the quad replaces the draw buffer's colour instead of adding to it; the
  // quad leaves depth untouched.
  glDisable(GL_BLEND);
  drawFullTargetQuad(target.accumTexture, factor);
  glPopAttrib();
}

}  // namespace vantorix
