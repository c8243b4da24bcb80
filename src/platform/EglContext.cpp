/*
 * Creates an OpenGL 3.0 compatibility-profile context on a surfaceless EGL display and makes it
 * current with no draw or read surface. create() steps through display lookup, initialise, API
 * bind, config choice, context creation and make-current in that order. On a failure it undoes the
 * steps already done and fills `error`. The destructor releases and destroys the context but
 * leaves the display initialised, and makeCurrent() rebinds the same pair later.
 */
#include "platform/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace vantorix {

namespace {

std::string eglFailure(const char* step) {
  char text[128];
  // eglGetError is read here, so this must be called right after the failing EGL call, before
  // another call replaces the error. snprintf cuts the text at 127 characters.
  std::snprintf(text, sizeof text, "%s failed (EGL error 0x%04x)", step, eglGetError());
  return text;
}

EGLDisplay openSurfacelessDisplay() {
  // The extension entry point is looked up at run time. A null result is reported by create() as a
  // missing surfaceless platform.
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error) {
  EGLDisplay display = openSurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    error = "no surfaceless EGL display (Mesa's EGL_MESA_platform_surfaceless is missing)";
    return nullptr;
  }
  if (!eglInitialize(display, nullptr, nullptr)) {
    error = eglFailure("eglInitialize");
    return nullptr;
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error = eglFailure("eglBindAPI(OpenGL)");
    eglTerminate(display);
    return nullptr;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configCount) || configCount < 1) {
    // Surfaceless contexts need no config at all where EGL_KHR_no_config_context exists.
    config = EGL_NO_CONFIG_KHR;
  }
  // The fixed-function pipeline needs the compatibility profile.
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      0,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                      EGL_NONE};
  EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
  if (context == EGL_NO_CONTEXT) {
    error = eglFailure("eglCreateContext");
    eglTerminate(display);
    return nullptr;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
    error = eglFailure("eglMakeCurrent");
    // Teardown runs in reverse order of creation: the context is destroyed before the display is
    // terminated.
    eglDestroyContext(display, context);
    eglTerminate(display);
    return nullptr;
  }
  // The constructor is private, so create() is the only way to get an instance. The handles are
  // stored only after every step has succeeded.
  std::unique_ptr<EglContext> result(new EglContext());
  result->display_ = display;
  result->context_ = context;
  return result;
}

EglContext::~EglContext() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display_, context_);
  // The display stays initialised: terminating it unloads the driver, and a later context
  // in the same process would have to load it again.
}

bool EglContext::makeCurrent() {
  // Failure is reported as false, compared against EGL_TRUE.
  return eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

}  // namespace vantorix
