// EglContext: an OpenGL compatibility context with no window and no display server.
//
// Uses Mesa's surfaceless platform; everything is drawn into framebuffer objects (see
// render/FrameTarget.h). Serves the tests, the batch renderer and video export without a
// window. create() leaves the new context current; on failure it returns null and says why.
#pragma once

#include <memory>
#include <string>

namespace vantorix {

class EglContext {
 public:
  static std::unique_ptr<EglContext> create(std::string& error);
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  bool makeCurrent();

 private:
  EglContext() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace vantorix
