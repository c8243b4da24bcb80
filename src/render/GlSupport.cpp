/*
 * Answers two questions about the current GL context with string tests on the results of
 * glGetString.
 */
#include "render/GlSupport.h"

#include <GL/gl.h>

#include <cstdio>

namespace vantorix {

bool extensionListed(const std::string& extensions, const std::string& name) {
  if (name.empty()) return false;
  size_t at = 0;
  // The search keeps going past a hit that is part of a longer name. For GL_EXT_a in "GL_EXT_ab
  // GL_EXT_a", the hit at 0 fails the end test and the hit at 10 passes.
  while ((at = extensions.find(name, at)) != std::string::npos) {
    const bool startsWord = at == 0 || extensions[at - 1] == ' ';
    const size_t end = at + name.size();
    const bool endsWord = end == extensions.size() || extensions[end] == ' ';
    if (startsWord && endsWord) return true;
    at = end;
  }
  return false;
}

bool multitextureEntryPointsPresent() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0;
  int minor = 0;
  // Both numbers must parse. If they do not, or the version is below 1.3, the extension list
  // decides.
  if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 &&
      (major > 1 || (major == 1 && minor >= 3))) {
    return true;
  }
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions && extensionListed(extensions, "GL_ARB_multitexture");
}

}  // namespace vantorix
